// List rows as the user meets them: names from fav.csv in Japanese, real clicks on a row, and
// time-stamp names made on a clock in another zone.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>
#include <cstdlib>
#include <ctime>

#include "tests/ui/test_fav_support.h"
#include "text/cp932.h"
#include "ui/config/config.h"
#include "ui/controls/color_list_view.h"

namespace {

using pigmix::ColorPair;
using pigmix::FavItem;

// fav.csv written by the program on Windows: CP932 names, one of them with a byte 0x5C ("ソ")
// as its second byte.
class JapaneseNames : public FavFixture {
  protected:
    std::vector<FavItem> initialFavourites() const override {
        return {{{"#ffffff", "#000000"}, pigmix::encodeCp932("夕焼け空")},
                {{"#ff0000", "#0000ff"}, pigmix::encodeCp932("ソース表示")},
                {{"#00ff00", "#123456"}, pigmix::encodeCp932("～波ダッシュ～")}};
    }
};

TEST_F(JapaneseNames, AreShownInTheListCellsAndOnThePanel) {
    const char* shown[] = {"夕焼け空", "ソース表示", "～波ダッシュ～"};
    QAbstractItemModel* model = child<pigmix::ColorListView>(fav(), "colorsListView")->model();
    ASSERT_EQ(model->rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(model->index(row, 2).data().toString(), QString::fromUtf8(shown[row])) << row;
        fav()->selectFavItem(row);
        EXPECT_EQ(child<QLabel>(main(), "coloredPanel")->text(), QString::fromUtf8(shown[row]))
            << row;
    }
    EXPECT_TRUE(prompts.records.empty());
}

class RowClicks : public FavFixture {
  protected:
    // What the window system sends for a double click: press, release, press, double click,
    // release, on a row nothing selected before.
    static void doubleClickRow(pigmix::ColorListView* view, int row) {
        const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
};

TEST_F(RowClicks, ADoubleClickOnATemporaryRowAddsThatRowOnce) {
    clock.set(QDateTime(QDate(2004, 3, 5), QTime(14, 7, 9, 45)));
    main()->show();
    main()->tempList()->append(
        std::vector<ColorPair>{{"#111111", "#222222"}, {"#333333", "#444444"}});
    main()->markTempListSaved();
    QApplication::processEvents();
    ASSERT_EQ(main()->selectedTempIndex(), -1);

    doubleClickRow(child<pigmix::ColorListView>(main(), "colorsListView"), 1);
    EXPECT_EQ(main()->selectedTempIndex(), 1);
    EXPECT_EQ(panelPair(), (ColorPair{"#333333", "#444444"}));  // the first click selected it
    ASSERT_EQ(favourites().size(), 4u);
    EXPECT_EQ(favourites().back(), (FavItem{{"#333333", "#444444"}, "20040305_1407090045"}));
}

TEST_F(RowClicks, ADoubleClickOnAFavouriteAsksForItsNameOnce) {
    fav()->show();
    QApplication::processEvents();
    prompts.texts.push_back(QStringLiteral("新しい名前"));
    doubleClickRow(child<pigmix::ColorListView>(fav(), "colorsListView"), 2);
    ASSERT_EQ(prompts.records.size(), 1u);
    EXPECT_EQ(prompts.records[0].what, QStringLiteral("input"));
    EXPECT_EQ(favourites()[2].name, pigmix::encodeCp932("新しい名前"));
    EXPECT_EQ(favourites()[2].colors, threeFavourites()[2].colors);
}

// The process runs in Tokyo while the clock says 14:07:09.045 UTC: names carry the local time.
class InTokyo : public FavFixture {
  protected:
    std::vector<FavItem> initialFavourites() const override { return {}; }
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        hadTz_ = tz != nullptr;
        if (hadTz_) savedTz_ = tz;
        ::setenv("TZ", "JST-9", 1);  // POSIX form: no time-zone data needed
        ::tzset();
        FavFixture::SetUp();
        clock.set(QDateTime(QDate(2004, 3, 5), QTime(14, 7, 9, 45), QTimeZone::utc()));
    }
    void TearDown() override {
        FavFixture::TearDown();
        if (hadTz_) {
            ::setenv("TZ", savedTz_.c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

  private:
    bool hadTz_ = false;
    std::string savedTz_;
};

TEST_F(InTokyo, TimeStampNamesAreLocalTime) {
    main()->show();
    child<QPushButton>(main(), "registToFavButton")->click();
    ASSERT_EQ(favourites().size(), 1u);
    EXPECT_EQ(favourites()[0].name, "20040305_2307090045");

    // The automatic save at close, across midnight of the local date.
    clock.set(QDateTime(QDate(2004, 3, 5), QTime(15, 30, 0, 7), QTimeZone::utc()));
    applySettings([](pigmix::AppSettings& values) { values.autoSaveTempDataRadioGroup = 1; });
    child<QPushButton>(main(), "registToTempButton")->click();
    child<QAction>(main(), "ExitMainMenuItem")->trigger();
    EXPECT_FALSE(main()->isVisible());
    EXPECT_TRUE(QFile::exists(QDir(workingFolder.path()).filePath("20040306_0030000007")));
}

}  // namespace
