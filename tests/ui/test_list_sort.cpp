// 並べ替え of the temporary list and the favourites: the orders, one step of the history, the
// modified mark, and a long list sorted behind its progress window.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QProgressDialog>
#include <QTimer>
#include <QUrl>
#include <QMenu>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "core/contrast.h"
#include "lists/list_order.h"
#include "tests/ui/window_set_fixture.h"
#include "ui/fav/fav.h"
#include "ui/main_gui/main_gui.h"
#include "ui/session/fav_list_model.h"
#include "ui/session/pair_history.h"
#include "ui/session/temp_list_model.h"

namespace {

using pigmix::ColorPair;

// Calls `added` when a child is made for `window` (still being built: its class is not known
// yet).
class ChildWatch : public QObject {
  public:
    ChildWatch(QWidget* window, std::function<void()> added)
        : window_(window), added_(std::move(added)) {
        window_->installEventFilter(this);
    }
    ~ChildWatch() override { window_->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded) added_();
        return false;
    }

  private:
    QWidget* window_;
    std::function<void()> added_;
};

class ListSort : public WindowSetFixture {
  protected:
    void sortTemp(const char* item) { child<QAction>(mainForm(), item)->trigger(); }
    std::vector<ColorPair> temp() const { return session().tempList().entries().toVector(); }
};

TEST_F(ListSort, TempListSortsByEachOrderAsOneUndoableStep) {
    const std::vector<ColorPair> entries = {
        {"#ffffff", "#777777"},  // 4.47
        {"#000000", "#ffffff"},  // 21, background L 0
        {"xyz", "#000000"},      // no colour: last, whatever the order
        {"#ff0000", "#ffffff"},  // 3.99, hue 29°
        {"#0000FF", "#ffffff"},  // 8.59, hue 264°
        {"#808080", "#808080"},  // 1, a grey: no hue
        {"#00ff00", "#000000"},  // 15.3, hue 142°
    };
    session().tempList().append(entries);
    const struct {
        const char* item;
        std::vector<int> order;
    } cases[] = {
        {"tempSortRatioAscendingItem", {5, 3, 0, 4, 6, 1, 2}},
        {"tempSortRatioDescendingItem", {1, 6, 4, 0, 3, 5, 2}},
        {"tempSortLightnessItem", {1, 4, 5, 3, 6, 0, 2}},
        {"tempSortHueItem", {0, 1, 5, 3, 6, 4, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_FALSE(session().isTempListModified());
        sortTemp(c.item);
        std::vector<ColorPair> expected;
        for (int i : c.order) expected.push_back(entries[static_cast<std::size_t>(i)]);
        EXPECT_EQ(temp(), expected);
        EXPECT_TRUE(session().isTempListModified());
        // The file's texts as read: upper case and no colour are kept byte for byte.
        session().history().undo();
        EXPECT_EQ(temp(), entries);
        session().history().redo();
        EXPECT_EQ(temp(), expected);
        session().history().undo();
        session().markTempListSaved();
    }
}

TEST_F(ListSort, AnOrderAlreadyThereIsNoStep) {
    session().tempList().append(std::vector<ColorPair>{{"#808080", "#808080"}, {"#000000", "#ffffff"}});
    sortTemp("tempSortRatioAscendingItem");
    EXPECT_FALSE(session().isTempListModified());
    EXPECT_FALSE(session().history().canUndo());
}

TEST_F(ListSort, FavouritesSortWithTheirNames) {
    pigmix::FavListModel& fav = session().favourites();
    fav.append(pigmix::FavItem{{"#ffffff", "#000000"}, "white"});
    fav.append(pigmix::FavItem{{"#0000ff", "#ffffff"}, "blue"});
    fav.append(pigmix::FavItem{{"#ff0000", "#ffffff"}, "red"});
    child<QAction>(favForm(), "favSortHueItem")->trigger();
    std::vector<std::string> names;
    for (const pigmix::FavItem& item : fav.items().toVector()) names.push_back(item.name);
    EXPECT_EQ(names, (std::vector<std::string>{"white", "red", "blue"}));
    EXPECT_TRUE(session().isFavListModified());
    session().history().activateFavourites();
    session().history().undo();
    EXPECT_EQ(fav.item(0).name, "white");
    EXPECT_EQ(fav.item(1).name, "blue");
}

TEST_F(ListSort, ALongListIsSortedBehindItsProgressWindow) {
    std::vector<ColorPair> entries;
    for (std::uint32_t i = 0; i < 300000; ++i) {
        char background[8], text[8];
        std::snprintf(background, sizeof background, "#%06x", (i * 2654435761u) & 0xFFFFFF);
        std::snprintf(text, sizeof text, "#%06x", (i * 40503u + 7) & 0xFFFFFF);
        entries.push_back({background, text});
    }
    session().tempList().append(entries);
    sortTemp("tempSortLightnessItem");
    const std::vector<std::uint32_t> expected =
        pigmix::sortedOrder(pigmix::PairList(entries), pigmix::ListOrder::Lightness, nullptr, 1);
    const pigmix::TempListModel& list = session().tempList();
    ASSERT_EQ(list.count(), 300000);
    for (std::size_t i = 0; i < expected.size(); i += 997)
        ASSERT_EQ(list.entry(static_cast<int>(i)), entries[expected[i]]) << i;
    session().history().undo();
    EXPECT_EQ(list.entries().toVector(), entries);
}

// While the list is read on another thread, files dragged onto it are refused; afterwards they
// are taken again.
TEST_F(ListSort, ALongListBeingSortedTakesNoDroppedFiles) {
    // Long enough that the sort is still running when its progress window is made.
    pigmix::PairList entries;
    for (std::uint32_t i = 0; i < 1000000; ++i) {
        char background[8];
        std::snprintf(background, sizeof background, "#%06x", (i * 2654435761u) & 0xFFFFFF);
        entries.push_back(background, "#ffffff");
    }
    session().tempList().append(std::move(entries));
    const QString file = QDir(workingFolder.path()).filePath(QStringLiteral("dropped.csv"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("#000000,#ffffff\r\n");
    }
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    QWidget* viewport = child<QAbstractItemView>(mainForm(), "colorsListView")->viewport();
    const auto drop = [&] {
        const QPoint at = viewport->rect().center();
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QDropEvent dropped(QPointF(at), offered, &data, Qt::LeftButton, Qt::NoModifier);
        dropped.setAccepted(false);
        QApplication::sendEvent(viewport, &dropped);
        return dropped.isAccepted();
    };
    // The drop comes while the progress window stands, that is while the sort runs.
    bool droppedDuringSort = false, taken = true;
    bool asked = false;
    ChildWatch watch(mainForm(), [&] {
        if (std::exchange(asked, true)) return;
        QTimer::singleShot(0, mainForm(), [&] {
            if (!mainForm()->findChild<QProgressDialog*>(QStringLiteral("sortProgressDialog")))
                return;
            droppedDuringSort = true;
            taken = drop();
        });
    });
    sortTemp("tempSortLightnessItem");
    QApplication::processEvents();
    ASSERT_TRUE(droppedDuringSort);
    EXPECT_FALSE(taken);
    EXPECT_EQ(session().tempList().count(), 1000000);
    EXPECT_TRUE(drop()) << "taken again after the sort";
    QApplication::processEvents();
    EXPECT_EQ(session().tempList().count(), 1000001);
}

// Without the contrast bar the pop-up menus are the described ones; a filtered view ends.
TEST_F(ListSort, TheCommandsComeAndGoWithTheContrastBar) {
    QMenu* temp = child<QMenu>(mainForm(), "listViewPopupMenu");
    QMenu* fav = child<QMenu>(favForm(), "favPopupMenu");
    const auto names = [](QMenu* menu) {
        QStringList names;
        for (QAction* a : menu->actions()) names << a->objectName();
        return names;
    };
    child<QAction>(mainForm(), "passingOnlyPopupItem")->trigger();
    child<QAction>(favForm(), "passingOnlyFavPopupItem")->trigger();
    applySettings([](pigmix::AppSettings& s) { s.additions.contrast.showContrast = false; });
    EXPECT_EQ(names(temp).back(), QStringLiteral("clearPopupItem"));
    EXPECT_EQ(names(fav).back(), QStringLiteral("showToolbarMenuItem"));
    EXPECT_FALSE(mainForm()->isShowingPassingOnly());
    EXPECT_FALSE(favForm()->isShowingPassingOnly());
    applySettings([](pigmix::AppSettings& s) { s.additions.contrast.showContrast = true; });
    EXPECT_EQ(names(temp).back(), QStringLiteral("tempSortMenu"));
    EXPECT_EQ(names(fav).back(), QStringLiteral("favSortMenu"));
    EXPECT_FALSE(child<QAction>(mainForm(), "passingOnlyPopupItem")->isChecked());
}

}  // namespace
