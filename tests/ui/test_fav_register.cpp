// Registering favourites from the main window: the panel's pair, a temporary-list entry by
// pop-up, key or double click, and amending the selected favourite.
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "tests/ui/test_fav_support.h"
#include "tests/ui/ui_test_support.h"
#include "ui/config/config.h"
#include "ui/controls/color_list_view.h"

namespace {

using pigmix::ColorPair;
using pigmix::FavItem;

// Fires the registration commands of the main window through its button, pop-up item, key and
// mouse, then checks the favourites list and the favourites window. The clock stands still at a
// known moment, so the name given to a new favourite can be written down in advance. A test puts a
// pair on the panel or fills the temporary list, acts, and reads back `favourites()` and
// `favCaption()`. The caption stands in for the list's modified state, so a test that fills a list
// directly marks it saved before acting.
const QString kModified = QStringLiteral("お気に入り - [変更あり]");

class Registering : public FavFixture {
  protected:
    // With nothing returned, the base fixture writes no fav.csv and the program starts with an
    // empty list.
    std::vector<FavItem> initialFavourites() const override { return {}; }
    void SetUp() override {
        FavFixture::SetUp();
        // Names are made from the local time.
        clock.set(QDateTime(QDate(2004, 3, 5), QTime(14, 7, 9, 45)));
    }
    // Appending is followed by the saved mark, so a list found modified later was changed by the
    // command under test.
    void fillTempList(const std::vector<ColorPair>& pairs) const {
        main()->tempList()->append(pairs);
        main()->markTempListSaved();
    }
};

// The third entry is deliberately not in the program's own form: no "#" in one text, a blank and a
// quote in the other. A copy that went through colour values would change it.
const std::vector<ColorPair> kTempEntries = {
    {"#111111", "#222222"}, {"#333333", "#444444"}, {"abc", " #ff00ff\""}};

TEST_F(Registering, RegisterAddsThePanelPairNamedByTheTime) {
    struct Case {
        bool showOnAdd;
        bool shownAfter;
    };
    // The clock and panel do not move between the passes, so the second one adds the same pair
    // under the same name: duplicates are accepted, not merged.
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        // Hidden first, so that a visible window afterwards was opened by the registration.
        fav()->hide();
        applySettings(
            [&](pigmix::AppSettings& values) { values.showFavFormAddItem = c.showOnAdd; });
        const std::size_t before = favourites().size();
        child<QPushButton>(main(), "registToFavButton")->click();
        ASSERT_EQ(favourites().size(), before + 1);
        EXPECT_EQ(favourites().back(), (FavItem{{"#ffffff", "#000000"}, "20040305_1407090045"}));
        EXPECT_EQ(favCaption(), kModified);
        EXPECT_TRUE(child<QToolButton>(fav(), "saveToolButton")->isEnabled());
        EXPECT_EQ(fav()->isVisible(), c.shownAfter) << c.showOnAdd;
        if (c.shownAfter) {
            const QRect frame = main()->frameGeometry();
            // The window docks to the right of the main window: its left edge at the main frame's
            // right, tops level.
            EXPECT_EQ(fav()->pos(), QPoint(frame.x() + frame.width(), frame.y()));
        }
        // The menu is not really opened, so the signal is sent by hand before its item's state is
        // read.
        emit child<QMenu>(main(), "FileMainMenu")->aboutToShow();
        EXPECT_TRUE(child<QAction>(main(), "favSaveMainMenuItem")->isEnabled());
    }
    // A later moment, another pair.
    clock.set(QDateTime(QDate(2010, 12, 31), QTime(23, 59, 58, 7)));
    putOnPanel({"#123456", "#abcdef"});
    child<QPushButton>(main(), "registToFavButton")->click();
    // 23:59:58.007 becomes 235958 followed by the milliseconds in four digits, 0007.
    EXPECT_EQ(favourites().back(), (FavItem{{"#123456", "#abcdef"}, "20101231_2359580007"}));
    EXPECT_TRUE(prompts.records.empty());
}

TEST_F(Registering, TempEntriesAreCopiedAsTheyStand) {
    struct Case {
        const char* what;
        int selected;
        std::function<void()> add;
        bool added;
    };
    const Case cases[] = {
        {"pop-up item", 2, [this] { child<QAction>(main(), "AddFavPopupItem")->trigger(); }, true},
        {"Shift+Ins", 1,
         [this] {
             pressKeyIn(child<pigmix::ColorListView>(main(), "colorsListView"), Qt::Key_Insert,
                        Qt::ShiftModifier);
         },
         true},
        {"double click", 0,
         [this] {
             pigmix::ColorListView* view = child<pigmix::ColorListView>(main(), "colorsListView");
             QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                                view->visualRect(main()->tempList()->index(0, 0)).center());
         },
         true},
        {"pop-up item, nothing selected", -1, [this] { child<QAction>(main(), "AddFavPopupItem")->trigger(); }, false},
        {"double click below the rows, nothing selected", -1,
         [this] {
             pigmix::ColorListView* view = child<pigmix::ColorListView>(main(), "colorsListView");
             QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                                QPoint(10, view->viewport()->height() - 5));
         },
         false},
    };
    main()->show();
    fillTempList(kTempEntries);
    QApplication::processEvents();
    for (const Case& c : cases) {
        fav()->favList()->clear();
        fav()->markFavListSaved();
        main()->selectTempItem(c.selected);
        c.add();
        if (c.added) {
            ASSERT_EQ(favourites().size(), 1u) << c.what;
            EXPECT_EQ(favourites()[0].colors, kTempEntries[static_cast<std::size_t>(c.selected)])
                << c.what;
            EXPECT_EQ(favourites()[0].name, "20040305_1407090045");
            EXPECT_EQ(favCaption(), kModified);
        } else {
            EXPECT_TRUE(favourites().empty()) << c.what;
            EXPECT_EQ(favCaption(), QStringLiteral("お気に入り"));
        }
        // The temporary list itself is not touched.
        EXPECT_EQ(main()->tempList()->entries().toVector(), kTempEntries) << c.what;
        EXPECT_FALSE(main()->isTempListModified()) << c.what;
    }
}

TEST_F(Registering, DoubleClickOnAnEmptyTemporaryListDoesNothing) {
    main()->show();
    QApplication::processEvents();
    QTest::mouseDClick(child<pigmix::ColorListView>(main(), "colorsListView")->viewport(),
                       Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(favourites().empty());
    EXPECT_FALSE(fav()->isVisible());
}

TEST_F(Registering, AmendReplacesTheSelectedFavouritesColoursOnly) {
    const std::vector<FavItem> three = threeFavourites();
    fav()->favList()->append(three);
    // The append above must not count as a change, or the caption checks would prove nothing.
    fav()->markFavListSaved();

    // Nothing selected: nothing happens.
    putOnPanel({"#0a0b0c", "#0d0e0f"});
    child<QPushButton>(main(), "amendmentToFavButton")->click();
    EXPECT_EQ(favourites(), three);
    EXPECT_EQ(favCaption(), QStringLiteral("お気に入り"));

    fav()->selectFavItem(1);  // puts the second favourite on the panel
    // Selecting has just overwritten the panel, so the new pair has to be put there again.
    putOnPanel({"#0a0b0c", "#0d0e0f"});
    child<QPushButton>(main(), "amendmentToFavButton")->click();
    std::vector<FavItem> expected = three;
    // The name stays "20040305_1407100000": amending makes no new time stamp.
    expected[1].colors = {"#0a0b0c", "#0d0e0f"};
    EXPECT_EQ(favourites(), expected);
    EXPECT_EQ(fav()->selectedFavIndex(), 1);
    // Changed colours are unsaved like an added favourite, and the window stays as it was.
    EXPECT_EQ(favCaption(), kModified);
    EXPECT_FALSE(fav()->isVisible());
    EXPECT_TRUE(prompts.records.empty());
}

}  // namespace
