// ファイル → スタイルシートを調べる: a sheet's rules listed, sorted, shown on the panel, fixed and
// saved as a copy.
#include <QAbstractItemModel>
#include <QFile>
#include <QPushButton>
#include <QTableView>

#include "core/contrast.h"
#include "core/random.h"
#include "tests/ui/ui_test_support.h"
#include "tests/ui/window_set_fixture.h"
#include "ui/main_gui/main_gui.h"
#include "ui/stylesheet/stylesheet_rules_model.h"
#include "ui/stylesheet/stylesheet_window.h"

namespace {

using pigmix::StylesheetRulesModel;
using pigmix::StylesheetWindow;

constexpr char kSheet[] =
    "body { color: #222; background: #fff }\n"
    ".faint { color: #bbbbbb; background-color: #ffffff }\n"
    "@media print { .grey { color: #777; background-color: #fff } }\n"
    ".image { color: #000; background: url(x.png) }\n";

class StylesheetCheck : public WindowSetFixture {
  protected:
    void SetUp() override {
        WindowSetFixture::SetUp();
        sheetPath = workingFolder.filePath(QStringLiteral("site.css"));
        QFile file(sheetPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kSheet);
    }

    StylesheetWindow* openFromMenu() {
        prompts.texts.push_back(sheetPath);
        child<QAction>(mainForm(), "checkStylesheetMainMenuItem")->trigger();
        return mainForm()->findChild<StylesheetWindow*>();
    }

    QTableView* view(StylesheetWindow* window) { return child<QTableView>(window, "stylesheetRulesView"); }
    QString cell(StylesheetWindow* window, int row, int column) {
        return view(window)->model()->index(row, column).data().toString();
    }
    void select(StylesheetWindow* window, int row) {
        view(window)->setCurrentIndex(view(window)->model()->index(row, 0));
    }

    QString sheetPath;
};

TEST_F(StylesheetCheck, ListsTheRulesSortsByRatioAndShowsTheSelectedPair) {
    StylesheetWindow* window = openFromMenu();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(view(window)->model()->rowCount(), 4);
    EXPECT_EQ(cell(window, 2, StylesheetRulesModel::ConditionColumn), QStringLiteral("@media print"));
    EXPECT_EQ(cell(window, 3, StylesheetRulesModel::RatioColumn), QString());  // unknown

    view(window)->sortByColumn(StylesheetRulesModel::RatioColumn, Qt::AscendingOrder);
    EXPECT_EQ(cell(window, 0, StylesheetRulesModel::SelectorsColumn), QStringLiteral(".faint"));
    EXPECT_EQ(cell(window, 0, StylesheetRulesModel::RatioColumn), QStringLiteral("1.91:1"));
    EXPECT_EQ(cell(window, 3, StylesheetRulesModel::SelectorsColumn), QStringLiteral(".image"));

    select(window, 0);
    EXPECT_EQ(session().background(), pigmix::makeColor(255, 255, 255));
    EXPECT_EQ(session().textColor(), pigmix::makeColor(0xbb, 0xbb, 0xbb));
}

TEST_F(StylesheetCheck, AFixedRulePassesWithTheNearestColourAndTheCopyKeepsEveryOtherByte) {
    StylesheetWindow* window = openFromMenu();
    auto* fix = child<QPushButton>(window, "stylesheetFixButton");
    auto* save = child<QPushButton>(window, "stylesheetSaveButton");
    EXPECT_FALSE(save->isEnabled());  // nothing fixed yet

    select(window, 0);  // body passes: the fix is not offered
    EXPECT_FALSE(fix->isEnabled());
    select(window, 1);  // .faint
    ASSERT_TRUE(fix->isEnabled());
    fix->click();
    pigmix::ChannelLimits free;
    free.enabled = false;
    const auto nearest = pigmix::nearestColorWithContrast(pigmix::makeColor(0xbb, 0xbb, 0xbb),
                                                          pigmix::makeColor(255, 255, 255), 4.5, free);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(session().textColor(), *nearest);
    EXPECT_FALSE(window->rules().failsAt(1));
    EXPECT_FALSE(fix->isEnabled());
    ASSERT_TRUE(save->isEnabled());

    const QString copy = workingFolder.filePath(QStringLiteral("site-fixed.css"));
    prompts.texts.push_back(copy);
    save->click();
    ASSERT_EQ(prompts.records.back().what, QStringLiteral("message"));
    QFile written(copy);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    QByteArray expected(kSheet);
    expected.replace("#bbbbbb", "#" + QByteArray::fromStdString(pigmix::colorToHex(*nearest)));
    EXPECT_EQ(written.readAll(), expected);

    // Over the original only when the user says so: a No leaves it as it was.
    prompts.texts.push_back(sheetPath);
    prompts.answers.push_back(pigmix::Answer::No);
    save->click();
    QFile original(sheetPath);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), QByteArray(kSheet));
}

TEST_F(StylesheetCheck, ASheetThatCannotBeReadIsReportedAndACancelOpensNothing) {
    prompts.texts.push_back(std::nullopt);
    child<QAction>(mainForm(), "checkStylesheetMainMenuItem")->trigger();
    StylesheetWindow* window = mainForm()->findChild<StylesheetWindow*>();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());

    prompts.texts.push_back(workingFolder.filePath(QStringLiteral("missing.css")));
    child<QAction>(mainForm(), "checkStylesheetMainMenuItem")->trigger();
    EXPECT_FALSE(window->isVisible());
    ASSERT_FALSE(prompts.messages().isEmpty());
    EXPECT_TRUE(prompts.messages().back().contains(QStringLiteral("missing.css")))
        << prompts.messages().back().toStdString();
}

}  // namespace
