// The list view of both colour lists, alone over a temporary-list model: keys, clicks and the
// scroll position, and the models' bulk changes as single signals.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QItemSelectionModel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>
#include <string>
#include <vector>

#include "lists/pair_list.h"
#include "ui/controls/color_list_view.h"
#include "ui/controls/list_view_support.h"
#include "ui/session/fav_list_model.h"
#include "ui/session/temp_list_model.h"

namespace {

using pigmix::ColorListView;
using pigmix::ColorPair;
using pigmix::TempListModel;

// Both colours of a pair carry the row's number in hex, so a row can be told by its text: number
// 100 is "#000064".
std::vector<ColorPair> numberedPairs(int count, int from = 0) {
    std::vector<ColorPair> out;
    for (int i = from; i < from + count; ++i) {
        // Seven characters and the closing NUL: enough for numbers up to 0xffffff.
        char text[8];
        std::snprintf(text, sizeof text, "#%06x", i);
        out.push_back({text, text});
    }
    return out;
}

class ListView : public ::testing::Test {
  protected:
    void SetUp() override {
        model.append(numberedPairs(100));
        view.setModel(&model);
        pigmix::setupColorListView(&view, {50, 54});
        view.setGeometry(0, 0, 129, 266);
        view.show();
        QApplication::processEvents();
        // rowsInSight() divides by the row height, so zero must stop the test here.
        ASSERT_GT(view.rowHeight(), 0);
    }

    int current() const { return view.currentIndex().row(); }
    // -1 stands for no selected row and also for more than one.
    int selected() const {
        const QModelIndexList rows = view.selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.first().row() : -1;
    }
    void select(int row) {
        view.selectionModel()->setCurrentIndex(
            model.index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Rows the viewport holds whole.
    int rowsInSight() const { return view.viewport()->height() / view.rowHeight(); }
    // -1 when no row lies there, as in an empty list.
    int topRow() const { return view.indexAt(QPoint(1, 1)).row(); }
    bool wholeInSight(int row) const {
        return view.viewport()->rect().contains(view.visualRect(model.index(row, 1)));
    }

    // Declared before the view, so it is destroyed after it.
    TempListModel model;
    ColorListView view;
};

TEST_F(ListView, KeysMoveTheSelectedRowAsInATreeView) {
    struct Case {
        const char* what;
        int from;
        Qt::Key key;
        int to;  // -1: one page below `from`
    };
    const Case cases[] = {
        {"down", 0, Qt::Key_Down, 1},
        {"up at the first row stays", 0, Qt::Key_Up, 0},
        {"down at the last row stays", 99, Qt::Key_Down, 99},
        {"up", 40, Qt::Key_Up, 39},
        {"home", 57, Qt::Key_Home, 0},
        {"end", 3, Qt::Key_End, 99},
        {"page down from the top", 0, Qt::Key_PageDown, -1},
        {"page up at the top", 2, Qt::Key_PageUp, 0},
        {"page down near the end stops at the last row", 98, Qt::Key_PageDown, 99},
    };
    for (const Case& c : cases) {
        // Brings the view back to the top, so the scroll position of the case before plays no
        // part.
        view.scrollToTop();
        select(c.from);
        QTest::keyClick(&view, c.key);
        // If 12 rows fit, page down from row 0 must land on row 12.
        const int expected = c.to < 0 ? c.from + rowsInSight() : c.to;
        EXPECT_EQ(current(), expected) << c.what;
        EXPECT_EQ(selected(), expected) << c.what;
        EXPECT_TRUE(wholeInSight(expected)) << c.what;
    }
}

TEST_F(ListView, ARowComingIntoSightStopsAtTheNearerEdge) {
    // Ten rows past those in sight, so the view must scroll. With n rows in sight it stops with
    // row n + 10 as the last whole one, which puts row 11 on top and leaves rows above it for the
    // step to top - 3.
    const int below = rowsInSight() + 10;
    select(below);
    EXPECT_TRUE(wholeInSight(below));
    EXPECT_FALSE(wholeInSight(below + 1));  // at the bottom edge
    const int top = topRow();
    select(top + 1);  // already in sight: nothing moves
    EXPECT_EQ(topRow(), top);
    select(top - 3);
    EXPECT_EQ(topRow(), top - 3);  // at the top edge
}

TEST_F(ListView, AddingAndErasingRowsKeepTheScrollPositionAndSelection) {
    view.verticalScrollBar()->setValue(30);
    select(35);
    const int top = topRow();
    model.append(numberedPairs(5, 100));
    model.append(ColorPair{"#ffffff", "#000000"});
    EXPECT_EQ(topRow(), top);
    EXPECT_EQ(selected(), 35);
    // Row 99 lies below both the top row and the selected one, so neither index may shift.
    model.erase(99);
    EXPECT_EQ(topRow(), top);
    EXPECT_EQ(selected(), 35);
}

// What the viewport paints, put together over several paint events.
class PaintedRegion : public QObject {
  public:
    explicit PaintedRegion(QWidget* viewport) { viewport->installEventFilter(this); }
    QRegion region;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

TEST_F(ListView, ARowComingOrGoingRepaintsItsPlaceAndEveryRowThatMoved) {
    const struct {
        const char* what;
        int top;
        bool erase;
        int row;
        int firstRepainted;  // -1: the whole viewport; past the last row in sight: nothing
    } cases[] = {
        {"erased in sight", 0, true, 5, 5},
        {"inserted in sight", 0, false, 7, 7},
        {"erased above the rows in sight", 30, true, 3, -1},
        {"erased below them", 0, true, 90, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view.verticalScrollBar()->setValue(c.top);
        QApplication::processEvents();
        PaintedRegion painted(view.viewport());
        if (c.erase) {
            model.erase(c.row);
        } else {
            model.insert(c.row, ColorPair{"#ffffff", "#000000"});
        }
        QApplication::processEvents();
        const QRect all = view.viewport()->rect();
        if (c.firstRepainted < 0) {
            EXPECT_EQ(painted.region, QRegion(all));
            continue;
        }
        const QRect moved = view.visualRect(model.index(c.firstRepainted, 0));
        if (moved.top() >= all.bottom()) {
            EXPECT_TRUE(painted.region.isEmpty());
            continue;
        }
        const QRect below(0, moved.top(), all.width(), all.height() - moved.top());
        EXPECT_EQ(painted.region.intersected(below), QRegion(below)) << "every row that moved";
        EXPECT_FALSE(painted.region.intersects(view.visualRect(model.index(c.top, 0))))
            << "the rows above stay";
    }
}

TEST_F(ListView, AClickSelectsTheWholeRowAndOneBelowTheRowsNone) {
    // Three rows leave empty space under them for the second click.
    model.truncate(3);
    QApplication::processEvents();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      view.visualRect(model.index(1, 1)).center());
    EXPECT_EQ(selected(), 1);
    EXPECT_TRUE(view.selectionModel()->isSelected(model.index(1, 0)));
    EXPECT_TRUE(view.selectionModel()->isSelected(model.index(1, 1)));
    const QPoint belowRows(10, view.viewport()->height() - 5);
    ASSERT_FALSE(view.indexAt(belowRows).isValid());
    // As in a tree view: a click on no row leaves no row selected.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, belowRows);
    EXPECT_EQ(selected(), -1);
    // selected() gives -1 for several rows too, so the selection itself is checked to be empty.
    EXPECT_TRUE(view.selectionModel()->selectedIndexes().isEmpty());
}

TEST_F(ListView, TheScrollRangeFollowsTheRowCount) {
    QScrollBar* bar = view.verticalScrollBar();
    // The bar counts in rows: its maximum is the top row at which the last row is just in sight.
    EXPECT_EQ(bar->maximum(), 100 - rowsInSight());
    model.truncate(0 + 2);
    // Read with no processEvents() between: the range must be right as soon as the model has
    // changed.
    EXPECT_EQ(bar->maximum(), 0);
    model.clear();
    EXPECT_EQ(bar->maximum(), 0);
    EXPECT_FALSE(view.indexAt(QPoint(1, 1)).isValid());
    model.assign(pigmix::PairList(numberedPairs(500)));
    EXPECT_EQ(bar->maximum(), 500 - rowsInSight());
}

// A cell as the list's delegate paints it and as Qt's own delegate does, grid lines left out:
// the same pixels, whatever the text, the alignment, the state, the size of the cell and the
// scale of the screen.
TEST_F(ListView, CellsLookAsTheStyleDrawsThem) {
    struct Case {
        const char* text;
        Qt::Alignment alignment;
        QStyle::State state;
        int width;
        int height;
    };
    const QStyle::State active = QStyle::State_Enabled | QStyle::State_Active;
    const int row = view.rowHeight();
    const Case cases[] = {
        {"#1A2B3C", Qt::AlignLeft, active, 50, row},
        {"#ffffff", Qt::AlignLeft, active | QStyle::State_Selected, 54, row},
        {"#000000", Qt::AlignLeft, QStyle::State_Enabled | QStyle::State_Selected, 54, row},
        {"#09afAF", Qt::AlignLeft, active, 54, row + 1},
        {"#7f7f7f", Qt::AlignLeft, active, 61, row + 4},
        {"21.0", Qt::AlignRight, active, 40, row},
        {"1.05", Qt::AlignRight, active | QStyle::State_Selected, 41, row + 1},
        {"navy", Qt::AlignLeft, QStyle::State_None, 50, row},
        {"#1A2B3C", Qt::AlignLeft, active | QStyle::State_MouseOver, 50, row},  // underlined
        {"#1A2B3C4D5E", Qt::AlignLeft, active, 50, row},                        // elided
        {"#ABCDEF", Qt::AlignLeft, active, 30, row},                            // elided
        {"rgb(1, 2, 3)", Qt::AlignLeft, active, 90, row},
        {"赤と青", Qt::AlignLeft, active, 54, row},
        {"", Qt::AlignLeft, active | QStyle::State_Selected, 54, row},
    };
    QStandardItemModel cells;
    pigmix::GridRowDelegate grid;
    QStyledItemDelegate qt;
    for (const Case& c : cases) {
        auto* item = new QStandardItem(QString::fromUtf8(c.text));
        item->setData(QVariant::fromValue(c.alignment | Qt::AlignVCenter), Qt::TextAlignmentRole);
        cells.appendRow(item);
        const QModelIndex index = cells.indexFromItem(item);
        QStyleOptionViewItem option;
        option.initFrom(&view);
        option.widget = &view;
        option.font = view.font();
        option.state = c.state;
        option.rect = QRect(0, 0, c.width, c.height);
        option.showDecorationSelected = true;
        option.viewItemPosition = QStyleOptionViewItem::Middle;
        auto paint = [&](const QAbstractItemDelegate& delegate, qreal scale) {
            QImage image(qRound(c.width * scale), qRound(c.height * scale),
                         QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(scale);
            image.fill(Qt::white);
            QPainter painter(&image);
            QStyleOptionViewItem shown = option;
            // The list underlines the row under the mouse; Qt's delegate is told so directly.
            if (&delegate == &qt && (c.state & QStyle::State_MouseOver))
                shown.font.setUnderline(true);
            delegate.paint(&painter, shown, index);
            painter.end();
            // The grid lines at the right and bottom edge, with what a scaled pen spreads of them.
            return image.copy(0, 0, int((c.width - 2) * scale), int((c.height - 2) * scale));
        };
        for (qreal scale : {1.0, 1.5, 2.0})
            EXPECT_EQ(paint(grid, scale), paint(qt, scale))
                << c.text << " " << c.width << "x" << c.height << " at " << scale << "x";
    }
}

// Bulk changes reach a view as one signal, never one per row.
TEST(ListModels, BulkChangesAreOneSignal) {
    TempListModel temp;
    temp.append(numberedPairs(10));
    QSignalSpy inserted(&temp, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&temp, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&temp, &QAbstractItemModel::modelReset);

    temp.insert(4, numberedPairs(3, 100));
    ASSERT_EQ(inserted.size(), 1);
    // Arguments 1 and 2 are the first and last new row: three rows at 4 take 4 to 6 and push the
    // old row 4 to 7.
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 4);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 6);
    EXPECT_EQ(temp.entry(4), numberedPairs(1, 100)[0]);
    EXPECT_EQ(temp.entry(7), numberedPairs(1, 4)[0]);

    temp.truncate(5);
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 5);
    // 13 rows cut to 5 lose rows 5 to 12.
    EXPECT_EQ(removed.at(0).at(2).toInt(), 12);
    EXPECT_EQ(temp.count(), 5);

    temp.assign(pigmix::PairList(numberedPairs(7)));
    EXPECT_EQ(reset.size(), 1);
    // Still the one from insert(): a full replacement is told as a reset, not as rows added.
    EXPECT_EQ(inserted.size(), 1);
    EXPECT_EQ(temp.entries().toVector(), numberedPairs(7));

    // Out of range: nothing at all.
    temp.insert(8, ColorPair{"#000000", "#000000"});
    // The list holds 7 rows: 8 is past the end for an insert, and a cut to 9 would take nothing
    // away.
    temp.truncate(9);
    EXPECT_EQ(inserted.size(), 1);
    EXPECT_EQ(removed.size(), 1);
}

TEST(ListModels, FavouritesInsertAndTruncateInPlace) {
    pigmix::FavListModel favourites;
    favourites.append(std::vector<pigmix::FavItem>{{{"#000001", "#000002"}, "one"},
                                                   {{"#000003", "#000004"}, "two"}});
    // Pushes "two" from index 1 to 2; the later truncate(1) drops both it and the new item.
    favourites.insert(1, {{"#00000a", "#00000b"}, "名前"});
    EXPECT_EQ(favourites.item(1).name, "名前");
    EXPECT_EQ(favourites.item(2).name, "two");
    favourites.truncate(1);
    EXPECT_EQ(favourites.items().toVector(),
              (std::vector<pigmix::FavItem>{{{"#000001", "#000002"}, "one"}}));
}

}  // namespace
