// The pop-up menus of the favourites window and of the temporary list: their captions, and keys
// that act only where their menu belongs.
#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>

#include "tests/ui/test_fav_support.h"
#include "ui/controls/color_list_view.h"
#include "ui/fav/fav.h"

namespace {

using PopupMenus = FavFixture;

TEST_F(PopupMenus, FavouritesPopUpHoldsItsItemsInOrder) {
    struct Item {
        const char* name;  // "-": a separator
        const char* caption;
        const char* shortcut;
    };
    const Item expected[] = {
        {"countItemFavPopupMenuItem", "0 / 3 ", ""},
        {"-", "", ""},
        {"renameFavPopupMenuItem", "選択アイテムをリネーム(&R)", ""},
        {"deleteFavPopupItems", "選択アイテムを削除(&D)", "Del"},
        {"-", "", ""},
        {"saveFavPopupItem", "お気に入りを上書き(&S)", ""},
        {"reloadFavMenuItem", "お気に入りを元に戻す(&L)", ""},
        {"-", "", ""},
        {"showToolbarMenuItem", "ツールバーの表示(&T)", ""},
        // With the contrast bar (shown by default); without it the menu ends above.
        {"-", "", ""},
        {"passingOnlyFavPopupItem", "合格のみ表示(&P)", ""},
        {"favSortMenu", "並べ替え(&O)", ""},
    };
    emit child<QMenu>(fav(), "favPopupMenu")->aboutToShow();
    const QList<QAction*> actual = child<QMenu>(fav(), "favPopupMenu")->actions();
    ASSERT_EQ(actual.size(), static_cast<qsizetype>(std::size(expected)));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const QAction* a = actual[static_cast<qsizetype>(i)];
        if (std::string_view(expected[i].name) == "-") {
            EXPECT_TRUE(a->isSeparator()) << i;
            continue;
        }
        EXPECT_EQ(a->objectName(), QString::fromUtf8(expected[i].name)) << i;
        EXPECT_EQ(a->text(), QString::fromUtf8(expected[i].caption)) << i;
        EXPECT_EQ(a->shortcut().toString(), QString::fromUtf8(expected[i].shortcut)) << i;
    }
}

// Del and Shift+Ins act in the list their menu belongs to, never in the memo (where they edit
// text) nor in the other window.
TEST_F(PopupMenus, ShortcutsActOnlyWhereTheirListHasTheFocus) {
    main()->show();
    fav()->show();
    main()->tempList()->append(
        std::vector<pigmix::ColorPair>{{"#111111", "#222222"}, {"#333333", "#444444"}});
    main()->markTempListSaved();
    struct Case {
        const char* what;
        // A function and not a pointer, so the widget is looked up when its case runs.
        std::function<QWidget*()> target;
        int key;
        Qt::KeyboardModifiers modifiers;
        std::size_t tempEntries;
        std::size_t favourites;
    };
    // The cases share one state and their order matters, as each count builds on the rows before.
    // From 2 entries and 3 favourites, the memo rows change nothing, Del in the temporary list
    // leaves 1 entry, Shift+Ins there raises the favourites to 4, and Del in the favourites list
    // brings them back to 3.
    const Case cases[] = {
        {"Del in the memo",
         [this] { return child<QPlainTextEdit>(main(), "aPieceHTMLMemo"); },
         Qt::Key_Delete,
         {},
         2,
         3},
        {"Shift+Ins in the memo",
         [this] { return child<QPlainTextEdit>(main(), "aPieceHTMLMemo"); }, Qt::Key_Insert,
         Qt::ShiftModifier, 2, 3},
        {"Del in the temporary list",
         [this] { return child<pigmix::ColorListView>(main(), "colorsListView"); },
         Qt::Key_Delete,
         {},
         1,
         3},
        {"Shift+Ins in the temporary list",
         [this] { return child<pigmix::ColorListView>(main(), "colorsListView"); }, Qt::Key_Insert,
         Qt::ShiftModifier, 1, 4},
        // Asked first, answered Yes.
        {"Del in the favourites list",
         [this] { return child<pigmix::ColorListView>(fav(), "colorsListView"); },
         Qt::Key_Delete,
         {},
         1,
         3},
    };
    for (const Case& c : cases) {
        // Both lists get a selected row before every key, so a key that acted in the wrong list
        // would have something to remove or add, and a count would give it away.
        main()->selectTempItem(0);
        fav()->selectFavItem(0);
        // Queued for every case, though only the last is expected to ask. A deletion started from
        // the wrong place would thus be confirmed and show up in the counts.
        prompts.answers.push_back(pigmix::Answer::Yes);
        pressKeyIn(c.target(), c.key, c.modifiers);
        EXPECT_EQ(main()->tempList()->entries().size(), c.tempEntries) << c.what;
        EXPECT_EQ(favourites().size(), c.favourites) << c.what;
        // An answer that nobody asked for must not be left over for the next case.
        prompts.answers.clear();
    }
}

}  // namespace
