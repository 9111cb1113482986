// 合格のみ表示 of the temporary list and of the favourites: the view shows the passing entries
// only, the list and its numbering stay, and the commands act on the entries shown.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QPushButton>
#include <QToolButton>
#include <vector>

#include "tests/ui/window_set_fixture.h"
#include "ui/fav/fav.h"
#include "ui/session/fav_list_model.h"
#include "ui/session/pair_history.h"
#include "ui/session/passing_list_model.h"
#include "ui/session/temp_list_model.h"

namespace {

using pigmix::ColorPair;

class PassingOnly : public WindowSetFixture {
  protected:
    QAbstractItemView* view() const {
        return child<QAbstractItemView>(mainForm(), "colorsListView");
    }
    QAction* item() const { return child<QAction>(mainForm(), "passingOnlyPopupItem"); }
    // The backgrounds the view shows, top to bottom.
    std::vector<std::string> shown() const {
        std::vector<std::string> backgrounds;
        QAbstractItemModel* model = view()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            backgrounds.push_back(model->data(model->index(row, 0)).toString().toStdString());
        return backgrounds;
    }
    void press(const char* button) { child<QPushButton>(mainForm(), button)->click(); }
};

const std::vector<ColorPair> kEntries = {
    {"#ffffff", "#767676"},  // 4.54: passes 4.5
    {"#ffffff", "#777777"},  // 4.47
    {"xyz", "#000000"},      // no colour: never passes
    {"#000000", "#ffffff"},  // 21
    {"#808080", "#808080"},  // 1
    {"#0000ff", "#ffffff"},  // 8.59
};

TEST_F(PassingOnly, ShowsThePassingEntriesAndLeavesTheListAsItIs) {
    session().tempList().append(kEntries);
    item()->trigger();
    ASSERT_TRUE(item()->isChecked());
    EXPECT_EQ(shown(), (std::vector<std::string>{"#ffffff", "#000000", "#0000ff"}));
    EXPECT_EQ(session().tempList().entries().toVector(), kEntries);
    EXPECT_FALSE(session().isTempListModified());
    // The second row shown is the list's fourth: its number, and the panel shows it.
    view()->selectionModel()->setCurrentIndex(
        view()->model()->index(1, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(mainForm()->selectedTempIndex(), 3);
    EXPECT_EQ(session().background(), 0x000000u);
    EXPECT_EQ(session().textColor(), 0xFFFFFFu);

    // A higher minimum hides the 4.54 entry; the bar's setting is the view's, and the entry
    // selected stays so.
    applySettings([](pigmix::AppSettings& s) {
        s.additions.contrast.minRatioOn = true;
        s.additions.contrast.minRatio = 7.0;
    });
    EXPECT_EQ(shown(), (std::vector<std::string>{"#000000", "#0000ff"}));
    item()->trigger();
    EXPECT_FALSE(item()->isChecked());
    EXPECT_EQ(view()->model()->rowCount(), 6);
    EXPECT_EQ(mainForm()->selectedTempIndex(), 3) << "the entry stays selected";
}

TEST_F(PassingOnly, EditsInTheViewActOnTheEntriesShown) {
    session().tempList().append(kEntries);
    item()->trigger();
    // Registered: a passing pair shows at the end, a failing one goes to the list only.
    session().setBackground(0xFFFFFF);
    session().setTextColor(0x000000);
    press("registToTempButton");
    session().setBackground(0x808080);
    session().setTextColor(0x909090);
    press("registToTempButton");
    EXPECT_EQ(session().tempList().count(), 8);
    EXPECT_EQ(shown(), (std::vector<std::string>{"#ffffff", "#000000", "#0000ff", "#ffffff"}));

    // Erased in the view: the list's entry 3 goes, the next one shown is selected.
    mainForm()->selectTempItem(3);
    child<QAction>(mainForm(), "ErasePopupItem")->trigger();
    EXPECT_EQ(session().tempList().count(), 7);
    EXPECT_EQ(session().tempList().entry(3).background, "#808080");
    EXPECT_EQ(shown(), (std::vector<std::string>{"#ffffff", "#0000ff", "#ffffff"}));
    EXPECT_EQ(mainForm()->selectedTempIndex(), 4) << "#0000ff, the list's fifth now";

    // Amended to a failing pair, the entry leaves the view and stays in the list.
    session().setBackground(0x808080);
    session().setTextColor(0x808080);
    press("amendmentToTempButton");
    EXPECT_EQ(session().tempList().entry(4).background, "#808080");
    EXPECT_EQ(shown(), (std::vector<std::string>{"#ffffff", "#ffffff"}));

    // Undone, the erase brings the entry back into the view.
    for (int i = 0; i < 10 && session().tempList().count() != 8; ++i) session().history().undo();
    ASSERT_EQ(session().tempList().count(), 8);
    EXPECT_EQ(shown(), (std::vector<std::string>{"#ffffff", "#000000", "#0000ff", "#ffffff"}));
}

TEST_F(PassingOnly, SortedWhileFilteredTheViewFollows) {
    session().tempList().append(kEntries);
    item()->trigger();
    child<QAction>(mainForm(), "tempSortRatioDescendingItem")->trigger();
    EXPECT_EQ(shown(), (std::vector<std::string>{"#000000", "#0000ff", "#ffffff"}));
    session().history().undo();
    EXPECT_EQ(shown(), (std::vector<std::string>{"#ffffff", "#000000", "#0000ff"}));
    // Cleared, the view is empty; new entries come in as they pass.
    session().tempList().clear();
    EXPECT_TRUE(shown().empty());
}

class FavPassingOnly : public WindowSetFixture {
  protected:
    void SetUp() override {
        WindowSetFixture::SetUp();
        int n = 0;
        for (const ColorPair& entry : kEntries)
            session().favourites().append(pigmix::FavItem{entry, "fav" + std::to_string(n++)});
        session().markFavListSaved();
    }
    QAbstractItemView* view() const {
        return child<QAbstractItemView>(favForm(), "colorsListView");
    }
    QAction* item() const { return child<QAction>(favForm(), "passingOnlyFavPopupItem"); }
    QToolButton* button(const char* name) const { return child<QToolButton>(favForm(), name); }
    // The names the view shows, top to bottom.
    std::vector<std::string> shown() const {
        std::vector<std::string> names;
        QAbstractItemModel* model = view()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            names.push_back(model->data(model->index(row, 2)).toString().toStdString());
        return names;
    }
    std::vector<std::string> listed() const {
        std::vector<std::string> names;
        for (const pigmix::FavItem& fav : session().favourites().items().toVector())
            names.push_back(fav.name);
        return names;
    }
    void selectShown(int row) {
        view()->selectionModel()->setCurrentIndex(
            view()->model()->index(row, 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
};

TEST_F(FavPassingOnly, ShowsThePassingFavouritesAndLeavesTheListAsItIs) {
    item()->trigger();
    ASSERT_TRUE(favForm()->isShowingPassingOnly());
    EXPECT_EQ(shown(), (std::vector<std::string>{"fav0", "fav3", "fav5"}));
    EXPECT_EQ(listed(), (std::vector<std::string>{"fav0", "fav1", "fav2", "fav3", "fav4", "fav5"}));
    EXPECT_FALSE(session().isFavListModified());
    selectShown(1);
    EXPECT_EQ(favForm()->selectedFavIndex(), 3);
    EXPECT_EQ(session().background(), 0x000000u);
    // A higher minimum hides fav0; the selected favourite stays selected.
    applySettings([](pigmix::AppSettings& s) {
        s.additions.contrast.minRatioOn = true;
        s.additions.contrast.minRatio = 7.0;
    });
    EXPECT_EQ(shown(), (std::vector<std::string>{"fav3", "fav5"}));
    EXPECT_EQ(favForm()->selectedFavIndex(), 3);
    item()->trigger();
    EXPECT_FALSE(favForm()->isShowingPassingOnly());
    EXPECT_EQ(view()->model()->rowCount(), 6);
    EXPECT_EQ(favForm()->selectedFavIndex(), 3) << "the favourite stays selected";
}

TEST_F(FavPassingOnly, EditsInTheViewActOnTheFavouritesShown) {
    item()->trigger();
    // The moves change places with the neighbour shown: fav3 and fav5, the list's 4th and 6th.
    selectShown(0);
    EXPECT_FALSE(button("upSelItemToolButton")->isEnabled());
    EXPECT_TRUE(button("downSelItemToolButton")->isEnabled());
    selectShown(1);
    button("downSelItemToolButton")->click();
    EXPECT_EQ(listed(), (std::vector<std::string>{"fav0", "fav1", "fav2", "fav5", "fav4", "fav3"}));
    EXPECT_EQ(shown(), (std::vector<std::string>{"fav0", "fav5", "fav3"}));
    EXPECT_EQ(favForm()->selectedFavIndex(), 5);
    EXPECT_FALSE(button("downSelItemToolButton")->isEnabled()) << "the last one shown";
    button("upSelItemToolButton")->click();
    EXPECT_EQ(listed(), (std::vector<std::string>{"fav0", "fav1", "fav2", "fav3", "fav4", "fav5"}));
    EXPECT_EQ(favForm()->selectedFavIndex(), 3);

    // Renamed and deleted: the favourite shown; after the delete the next one shown is selected.
    prompts.texts.push_back(QStringLiteral("renamed"));
    button("renameToolButton")->click();
    EXPECT_EQ(session().favourites().item(3).name, "renamed");
    prompts.answers.push_back(pigmix::Answer::Yes);
    button("deleteToolButton")->click();
    EXPECT_EQ(listed(), (std::vector<std::string>{"fav0", "fav1", "fav2", "fav4", "fav5"}));
    EXPECT_EQ(shown(), (std::vector<std::string>{"fav0", "fav5"}));
    EXPECT_EQ(favForm()->selectedFavIndex(), 4) << "fav5, the list's fifth now";
    EXPECT_EQ(session().background(), 0xFF0000u);

    // Undone, the favourite deleted comes back into view.
    session().history().activateFavourites();
    session().history().undo();
    EXPECT_EQ(shown(), (std::vector<std::string>{"fav0", "renamed", "fav5"}));
    // A favourite added that fails goes to the list only.
    session().addFavourite({"#808080", "#808080"});
    EXPECT_EQ(session().favourites().count(), 7);
    EXPECT_EQ(shown(), (std::vector<std::string>{"fav0", "renamed", "fav5"}));
}

}  // namespace
