#include "ui/controls/color_list_view.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <climits>

namespace pigmix {

namespace {

// Half the int range leaves room to add a width or height to the result without overflow.
int clampToInt(qint64 value) {
    return static_cast<int>(std::clamp<qint64>(value, INT_MIN / 2, INT_MAX / 2));
}

}  // namespace

ColorListView::ColorListView(QWidget* parent) : QAbstractItemView(parent) {
    // The header a tree view makes for itself, first: the settings below lay the view out.
    header_ = new QHeaderView(Qt::Horizontal, this);
    header_->setSectionsMovable(true);
    header_->setStretchLastSection(true);
    header_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header_->setFirstSectionMovable(false);
    header_->setSortIndicatorShown(false);
    header_->setSectionsClickable(false);
    // A new width changes the horizontal range as well as the picture, so the geometry is redone
    // before the repaint.
    connect(header_, &QHeaderView::sectionResized, this, [this] {
        updateGeometries();
        viewport()->update();
    });
    // Moving a section leaves the total length and the row height as they were, so a repaint is
    // enough.
    connect(header_, &QHeaderView::sectionMoved, this, [this] { viewport()->update(); });
    connect(header_, &QHeaderView::sectionCountChanged, this, [this] {
        updateGeometries();
        viewport()->update();
    });
    // updateGeometries() makes the header update itself in turn, which can send this signal again;
    // the inGeometryUpdate_ flag stops the circle.
    connect(header_, &QHeaderView::geometriesChanged, this, [this] { updateGeometries(); });
    connect(header_, &QHeaderView::sectionHandleDoubleClicked, this, [this](int column) {
        // Wide enough for the rows in sight and the caption.
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        int width = header_->sectionSizeHint(column);
        const int last = lastVisibleRow();
        // Measuring stops at the last row in sight, so the cost does not grow with the model. In
        // an empty list lastVisibleRow() is -1, the loop does not run and the caption alone
        // decides.
        for (int row = topRow(); row >= 0 && row <= last; ++row)
            width = std::max(
                width,
                itemDelegate()->sizeHint(option, model()->index(row, column, rootIndex())).width());
        header_->resizeSection(column, width);
    });
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    // scrollContentsBy() hands the bar's value to the header as a pixel offset, which holds in
    // this mode but not when scrolling by column.
    setHorizontalScrollMode(ScrollPerPixel);
    setAttribute(Qt::WA_MacShowFocusRect);
}

ColorListView::~ColorListView() {
    // The header outlives this part of the view while the base classes are torn down and still
    // signals then (hiding it changes its geometry): nothing of this class may answer.
    header_->disconnect(this);
}

void ColorListView::setModel(QAbstractItemModel* model) {
    // The rowsRemoved connection below ends in a lambda, which cannot be named to disconnect it,
    // so everything from the old model to this view is cut. Otherwise removals in the old model
    // would still reach rowsChanged().
    if (this->model()) disconnect(this->model(), nullptr, this, nullptr);
    // The header first: the selection model set below is shared with it.
    header_->setModel(model);
    QAbstractItemView::setModel(model);
    if (model) {
        // This signal comes after the removal, when rowCount() already gives the new number;
        // measuring before it would set the scroll range for rows about to go.
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex& parent, int first, int) {
                    if (parent == rootIndex()) rowsChanged(first);
                });
    }
    updateGeometries();
}

void ColorListView::setSelectionModel(QItemSelectionModel* selectionModel) {
    // Unlike a tree view's, the header keeps a selection model of its own: it highlights no
    // section, and sharing the rows' would repaint it at every change of the selected row.
    QAbstractItemView::setSelectionModel(selectionModel);
}

int ColorListView::columnWidth(int column) const { return header_->sectionSize(column); }

int ColorListView::rowCount() const { return model() ? model()->rowCount(rootIndex()) : 0; }

// Scrolling by pixel, a value of 50 with rows of 20 gives row 2, the one cut by the upper edge.
int ColorListView::topRow() const {
    const int value = verticalScrollBar()->value();
    if (verticalScrollMode() == ScrollPerItem) return value;
    return rowHeight_ > 0 ? value / rowHeight_ : 0;
}

// Counts from the viewport's top edge and is negative for rows above it: by pixel, row 2 of height
// 20 at value 50 lies at -10. The product is taken in 64 bits because a long list can exceed int.
qint64 ColorListView::rowY(int row) const {
    const qint64 value = verticalScrollBar()->value();
    if (verticalScrollMode() == ScrollPerItem) return qint64(row - value) * rowHeight_;
    return qint64(row) * rowHeight_ - value;
}

// The inverse of rowY(); -1 stands for above the first row, below the last one, or nothing laid
// out yet.
int ColorListView::rowAt(qint64 y) const {
    const int count = rowCount();
    if (count == 0 || rowHeight_ <= 0) return -1;
    qint64 row;
    if (verticalScrollMode() == ScrollPerItem) {
        // Division truncates toward zero, so a negative y is shifted first to round down: with
        // rows of 20, -1 and -20 both give one row up and -21 gives two. Paging up asks for such
        // positions.
        if (y < 0) y -= rowHeight_ - 1;
        row = verticalScrollBar()->value() + y / rowHeight_;
    } else {
        const qint64 contents = y + verticalScrollBar()->value();
        // Tested before dividing, since -5 / 20 would come out as 0 and wrongly hit the first row.
        row = contents < 0 ? -1 : contents / rowHeight_;
    }
    return row < 0 || row >= count ? -1 : static_cast<int>(row);
}

int ColorListView::lastVisibleRow() const {
    const int count = rowCount();
    if (count == 0 || rowHeight_ <= 0) return -1;
    const int row = rowAt(viewport()->height() - 1);
    // The lowest pixel line hits no row when the list ends above it, and then the model's last row
    // is the last in sight.
    return row < 0 ? count - 1 : row;
}

// Walks in the order shown on screen but returns the logical number, which is what the model's
// index() takes.
int ColorListView::firstColumn() const {
    for (int visual = 0; visual < header_->count(); ++visual) {
        const int logical = header_->logicalIndex(visual);
        if (!header_->isSectionHidden(logical)) return logical;
    }
    return -1;
}

int ColorListView::lastColumn() const {
    for (int visual = header_->count() - 1; visual >= 0; --visual) {
        const int logical = header_->logicalIndex(visual);
        if (!header_->isSectionHidden(logical)) return logical;
    }
    return -1;
}

QRect ColorListView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() ||
        rowHeight_ <= 0 || isIndexHidden(index))
        return {};
    // Clamped because a far row may not fit an int: row 200,000,000 at 20 pixels lies at
    // 4,000,000,000. A wrapped value could put it back in the viewport.
    return QRect(header_->sectionViewportPosition(index.column()), clampToInt(rowY(index.row())),
                 header_->sectionSize(index.column()), rowHeight_);
}

void ColorListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex()) return;
    // setValue() limits itself to the bar's range, so the range must match the present rows before
    // a newly added one can be reached.
    updateScrollBars();
    if (rowHeight_ <= 0) return;
    int item = index.row();
    const QRect area = viewport()->rect();
    QScrollBar* vbar = verticalScrollBar();
    if (verticalScrollMode() == ScrollPerItem) {
        const int top = vbar->value();
        const int bottom = top + vbar->pageStep();
        // The page step counts whole rows, so a row cut off at the lower edge counts as out of
        // sight.
        if (hint == EnsureVisible && item >= top && item < bottom) {
            // already in sight
        } else if (hint == PositionAtTop || (hint == EnsureVisible && item < top)) {
            vbar->setValue(item);
        } else {
            // At the bottom, or in the middle with a preference for the upper half.
            int y = hint == PositionAtCenter ? area.height() / 2 + rowHeight_ - 1 : area.height();
            // Walks up from the wanted row, taking row heights off the space, to find the row to
            // put on top. With 100 pixels, rows of 30 and row 10 to go at the bottom, y runs 70,
            // 40, 10, -20 and item ends at 7, then steps back to 8: rows 8, 9 and 10 fit. Running
            // past row 0 leaves -1, which the bar limits to 0. If the space holds no more than one
            // row, the wanted row itself goes on top.
            if (y > rowHeight_) {
                while (item >= 0) {
                    y -= rowHeight_;
                    if (y < 0) {
                        ++item;
                        break;
                    }
                    --item;
                }
            }
            vbar->setValue(item);
        }
    } else {
        const qint64 top = rowY(item);
        const qint64 bottom = top + rowHeight_ - 1;
        const bool contained = top >= area.top() && bottom <= area.bottom();
        if (!(hint == EnsureVisible && contained)) {
            // A viewport lower than one row counts as this case too, so the row's top is what
            // shows.
            const bool above =
                hint == EnsureVisible && (top < area.top() || area.height() < rowHeight_);
            const bool below =
                hint == EnsureVisible && bottom > area.bottom() && rowHeight_ < area.height();
            // rowY() counts from the viewport's top, so the results are shifts of the present
            // value: at value 200, a row starting at -15 moves the bar to 185.
            qint64 value = vbar->value();
            if (hint == PositionAtTop || above)
                value += top;
            else if (hint == PositionAtBottom || below)
                value += bottom - area.height();
            else if (hint == PositionAtCenter)
                value += top - (area.height() - rowHeight_) / 2;
            vbar->setValue(clampToInt(value));
        }
    }
    // Horizontally the cell's column comes into sight.
    const int viewportWidth = viewport()->width();
    const int offset = header_->offset();
    const int position = header_->sectionPosition(index.column());
    const int width = header_->sectionSize(index.column());
    QScrollBar* hbar = horizontalScrollBar();
    if (hint == PositionAtCenter) {
        hbar->setValue(position - (viewportWidth - width) / 2);
    } else if (position - offset < 0 || width > viewportWidth) {
        // A column wider than the viewport also comes here, so that its start is what shows.
        hbar->setValue(position);
    } else if (position - offset + width > viewportWidth) {
        // Moves just far enough to show the right edge: a column at 280 of width 60 in a viewport
        // of 300 gives 40.
        hbar->setValue(position - viewportWidth + width);
    }
}

QModelIndex ColorListView::indexAt(const QPoint& point) const {
    const int row = rowAt(point.y());
    if (row < 0) return {};
    const int column = header_->logicalIndexAt(point.x());
    if (column < 0) return {};
    return model()->index(row, column, rootIndex());
}

void ColorListView::reset() {
    QAbstractItemView::reset();
    // The rows are replaced in a reset, so the old hover has no meaning until the pointer moves
    // again.
    hover_ = QPersistentModelIndex();
    updateGeometries();
    viewport()->update();
}

QModelIndex ColorListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers) {
    const int count = rowCount();
    const QModelIndex current = currentIndex();
    // Without a current cell, whichever key was pressed leads to the first row, in the leftmost
    // visual column that is not hidden.
    if (!current.isValid()) {
        const int column = firstColumn();
        if (count == 0 || column < 0) return {};
        return model()->index(0, column, rootIndex());
    }
    const int row = current.row();
    const int height = viewport()->height();
    // Left and right are swapped so that the arrows follow the screen in a mirrored layout.
    if (isRightToLeft()) {
        if (cursorAction == MoveRight)
            cursorAction = MoveLeft;
        else if (cursorAction == MoveLeft)
            cursorAction = MoveRight;
    }
    int target = row;
    switch (cursorAction) {
        case MoveNext:
        case MoveDown:
            target = row + 1 < count ? row + 1 : row;
            break;
        case MovePrevious:
        case MoveUp:
            target = row > 0 ? row - 1 : row;
            break;
        case MovePageUp: {
            // Asks which row lies one viewport height above the current one: with 100 pixels and
            // rows of 20, row 12 leads to row 7. A position before the list gives -1 and so the
            // first row; paging down ends at the last row in the same way.
            const int at = rowAt(rowY(row) - height);
            target = at < 0 || at >= count ? 0 : at;
            break;
        }
        case MovePageDown: {
            const int at = rowAt(rowY(row) + height);
            target = at < 0 || at >= count ? count - 1 : at;
            break;
        }
        case MoveHome:
            target = 0;
            break;
        case MoveEnd:
            target = count - 1;
            break;
        case MoveLeft:
        case MoveRight: {
            // Whole rows are selected: the arrows scroll sideways.
            QScrollBar* bar = horizontalScrollBar();
            const int step = cursorAction == MoveLeft ? -bar->singleStep() : bar->singleStep();
            bar->setValue(bar->value() + step);
            updateGeometries();
            viewport()->update();
            // Returning the current index unchanged leaves the current row as it was while the
            // view scrolls.
            return current;
        }
    }
    return model()->index(target, current.column(), rootIndex());
}

int ColorListView::horizontalOffset() const { return header_->offset(); }

// The result is in pixels in both modes: by item, value 3 with rows of 20 gives 60.
int ColorListView::verticalOffset() const {
    const int value = verticalScrollBar()->value();
    return verticalScrollMode() == ScrollPerItem ? clampToInt(qint64(value) * rowHeight_) : value;
}

bool ColorListView::isIndexHidden(const QModelIndex& index) const {
    return header_->isSectionHidden(index.column());
}

void ColorListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    if (!selectionModel() || rect.isNull()) return;
    // A drag may run up or to the left and give a rectangle with negative sides, so the corners
    // are sorted before they are looked up.
    const QPoint topLeftPoint(std::min(rect.left(), rect.right()),
                              std::min(rect.top(), rect.bottom()));
    const QPoint bottomRightPoint(std::max(rect.left(), rect.right()),
                                  std::max(rect.top(), rect.bottom()));
    QModelIndex topLeft = indexAt(topLeftPoint);
    QModelIndex bottomRight = indexAt(bottomRightPoint);
    // With both corners off the cells there is nothing to select, yet a command that clears still
    // has to drop the old selection.
    if (!topLeft.isValid() && !bottomRight.isValid()) {
        if (command & QItemSelectionModel::Clear) selectionModel()->clear();
        return;
    }
    const int count = rowCount();
    // A single missing corner is taken as the first or the last cell, so a drag that ends below
    // the last row selects down to it.
    if (!topLeft.isValid()) topLeft = model()->index(0, 0, rootIndex());
    if (!bottomRight.isValid())
        bottomRight =
            model()->index(count - 1, header_->logicalIndex(header_->count() - 1), rootIndex());
    // If either end is disabled, the selection stays as it was.
    for (const QModelIndex& end : {topLeft, bottomRight})
        if (!(model()->flags(end) & Qt::ItemIsEnabled)) return;
    // The rectangle covers columns as they appear, so the span is taken in visual positions and
    // turned into logical columns below.
    const int left = std::min(header_->visualIndex(topLeft.column()),
                              header_->visualIndex(bottomRight.column()));
    const int right = std::max(header_->visualIndex(topLeft.column()),
                               header_->visualIndex(bottomRight.column()));
    QItemSelection selection;
    // Consecutive visible logical columns make one range each.
    int first = -1;
    // Must not be -1: column 0 would then look like the continuation of a range, first would stay
    // -1 and flush() would drop it.
    int previous = -2;
    auto flush = [&] {
        if (first < 0) return;
        selection.append(
            QItemSelectionRange(model()->index(topLeft.row(), first, rootIndex()),
                                model()->index(bottomRight.row(), previous, rootIndex())));
    };
    QList<int> columns;
    for (int visual = left; visual <= right; ++visual) {
        const int logical = header_->logicalIndex(visual);
        if (!header_->isSectionHidden(logical)) columns.append(logical);
    }
    std::sort(columns.begin(), columns.end());
    // Sorted columns 0, 1 and 3 give the ranges 0 to 1 and 3 to 3; the flush after the loop adds
    // the last one.
    for (int column : columns) {
        if (column != previous + 1) {
            flush();
            first = column;
        }
        previous = column;
    }
    flush();
    selectionModel()->select(selection, command);
}

QRegion ColorListView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    if (rowHeight_ <= 0) return region;
    const QRect viewportRect = viewport()->rect();
    const int top = topRow();
    const int last = lastVisibleRow();
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.parent() != rootIndex()) continue;
        // Only the rows in sight matter, however long the range.
        const int first = std::max(range.top(), top);
        const int end = std::min(range.bottom(), last);
        if (first > end) continue;
        // One rectangle runs from the leftmost to the rightmost column of the range. Where moved
        // columns lie apart it also covers those between, which costs no more than extra painting.
        // If the whole range is hidden, x stays above right and the range is skipped.
        int x = INT_MAX;
        int right = INT_MIN;
        for (int column = range.left(); column <= range.right(); ++column) {
            if (header_->isSectionHidden(column)) continue;
            const int position = header_->sectionViewportPosition(column);
            x = std::min(x, position);
            right = std::max(right, position + header_->sectionSize(column));
        }
        if (x > right) continue;
        const QRect rect(x, clampToInt(rowY(first)), right - x, (end - first + 1) * rowHeight_);
        if (viewportRect.intersects(rect)) region += rect;
    }
    return region;
}

void ColorListView::measureRowHeight() {
    // As a tree view with uniform row heights: the first row's tallest cell.
    int height = 0;
    // An empty list gets height 0, which topRow() and rowAt() test before dividing and painting
    // takes as nothing to draw.
    if (rowCount() > 0 && itemDelegate()) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect.setWidth(-1);
        height = -1;
        for (int visual = 0; visual < header_->count(); ++visual) {
            const int logical = header_->logicalIndex(visual);
            if (header_->isSectionHidden(logical)) continue;
            const QModelIndex index = model()->index(0, logical, rootIndex());
            if (index.isValid())
                height =
                    std::max(height, itemDelegateForIndex(index)->sizeHint(option, index).height());
        }
        height = std::max(height, 0);
    }
    rowHeight_ = height;
}

void ColorListView::updateScrollBars() {
    QSize viewportSize = viewport()->size();
    if (!viewportSize.isValid()) viewportSize = QSize(0, 0);
    const int count = rowCount();
    QScrollBar* vbar = verticalScrollBar();
    int rowsInViewport = rowHeight_ <= 0 ? count : viewportSize.height() / rowHeight_;
    if (verticalScrollMode() == ScrollPerItem) {
        // At least one row counts even in a viewport lower than a row, so the page step is not
        // zero and the maximum does not pass the last row.
        if (count > 0) rowsInViewport = std::max(1, rowsInViewport);
        // 50 rows of 20 pixels in a viewport of 100 give 5 whole rows and a maximum of 45. With
        // fewer rows than fit the difference is negative, and setRange() raises it to 0.
        vbar->setRange(0, count - rowsInViewport);
        vbar->setPageStep(rowsInViewport);
        vbar->setSingleStep(1);
    } else {
        const qint64 contents = qint64(rowHeight_) * count;
        vbar->setRange(0, clampToInt(contents - viewportSize.height()));
        vbar->setPageStep(viewportSize.height());
        // The added 1 keeps the divisor above zero when no whole row fits. 100 pixels with 5 rows
        // give a step of 16.
        vbar->setSingleStep(std::max(viewportSize.height() / (rowsInViewport + 1), 2));
    }

    const int columnCount = header_->count();
    int columnsInViewport = 0;
    // Counts from the last column backwards how many fit, because those are the columns in sight
    // at the far right end.
    for (int width = 0, visual = columnCount - 1; visual >= 0; --visual) {
        width += header_->sectionSize(header_->logicalIndex(visual));
        if (width > viewportSize.width()) break;
        ++columnsInViewport;
    }
    if (columnCount > 0) columnsInViewport = std::max(1, columnsInViewport);
    QScrollBar* hbar = horizontalScrollBar();
    if (horizontalScrollMode() == ScrollPerItem) {
        hbar->setRange(0, columnCount - columnsInViewport);
        hbar->setPageStep(columnsInViewport);
        hbar->setSingleStep(1);
    } else {
        const int length = header_->length();
        const QSize maxSize = maximumViewportSize();
        // If no vertical scrolling is needed and the columns fit the largest possible viewport,
        // that size is used. Otherwise a visible scroll bar would take space and so cause the need
        // for itself. The vertical range must be set by this point.
        if (maxSize.width() >= length && vbar->maximum() <= 0) viewportSize = maxSize;
        hbar->setPageStep(viewportSize.width());
        hbar->setRange(0, std::max(length - viewportSize.width(), 0));
        hbar->setSingleStep(std::max(viewportSize.width() / (columnsInViewport + 1), 2));
    }
}

void ColorListView::updateGeometries() {
    // Changing the margins and the header's geometry sends signals that lead back here; the nested
    // call returns and the outer one finishes the work.
    if (inGeometryUpdate_) return;
    inGeometryUpdate_ = true;
    // Comes first because the scroll ranges below are computed from the row height.
    measureRowHeight();
    int height = 0;
    if (!header_->isHidden()) {
        height = std::max(header_->minimumHeight(), header_->sizeHint().height());
        height = std::min(height, header_->maximumHeight());
    }
    // The top margin frees the strip for the header, which is then placed just above the viewport.
    // The viewport's geometry must be read after this call.
    setViewportMargins(0, height, 0, 0);
    const QRect vg = viewport()->geometry();
    header_->setGeometry(vg.left(), vg.top() - height, vg.width(), height);
    // Called by name because the header does not offer this slot publicly.
    QMetaObject::invokeMethod(header_, "updateGeometries");
    updateScrollBars();
    inGeometryUpdate_ = false;
    QAbstractItemView::updateGeometries();
}

void ColorListView::scrollContentsBy(int dx, int dy) {
    dx = isRightToLeft() ? -dx : dx;
    if (dx) {
        const QScrollBar* hbar = horizontalScrollBar();
        // The header counts its offset from the left, while in a mirrored layout the bar's zero is
        // at the right end, hence the subtraction. This comes before the early return below, so
        // the header scrolls even over an empty list.
        header_->setOffset(isRightToLeft() ? hbar->maximum() - hbar->value() : hbar->value());
    }
    const int count = rowCount();
    if (count == 0 || rowHeight_ <= 0) return;
    // A jump further than the viewport paints it all afresh.
    const int viewCount = std::min(count, viewport()->height() / rowHeight_);
    if (std::abs(dy) > viewCount) {
        verticalScrollBar()->update();
        viewport()->update();
        return;
    }
    // Scrolling by item, dy counts rows, while the base class moves pixels: -2 with rows of 20
    // becomes -40.
    if (dy && verticalScrollMode() == ScrollPerItem) dy *= rowHeight_;
    QAbstractItemView::scrollContentsBy(dx, dy);
}

void ColorListView::rowsInserted(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsInserted(parent, start, end);
    if (parent == rootIndex()) rowsChanged(start);
}

void ColorListView::rowsChanged(int first) {
    const int oldHeight = rowHeight_;
    const int oldOffset = verticalScrollBar()->value();
    updateGeometries();
    // Rows below the viewport move out of sight only; rows above `first` stay where they are.
    const int last = lastVisibleRow();
    const bool moved = rowHeight_ != oldHeight || verticalScrollBar()->value() != oldOffset;
    if (!moved && last >= 0 && first > last + 1) return;
    const qint64 top = rowHeight_ > 0 ? rowY(first) : 0;
    if (moved || last < 0 || top <= 0) {
        viewport()->update();
        return;
    }
    viewport()->update(QRect(0, static_cast<int>(top), viewport()->width(),
                             viewport()->height() - static_cast<int>(top)));
}

void ColorListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                const QList<int>& roles) {
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    // The height comes from row 0, so a change that starts further down cannot alter it and needs
    // no measuring.
    if (topLeft.isValid() && topLeft.row() == 0) {
        const int oldHeight = rowHeight_;
        measureRowHeight();
        if (rowHeight_ != oldHeight) {
            updateGeometries();
            viewport()->update();
        }
    }
}

void ColorListView::updateRow(int row) {
    if (row < 0 || rowHeight_ <= 0) return;
    const qint64 y = rowY(row);
    // Besides saving work, this bounds y between minus one row height and the viewport's height,
    // which makes the cast to int below exact.
    if (y + rowHeight_ <= 0 || y >= viewport()->height()) return;
    viewport()->update(QRect(0, static_cast<int>(y), viewport()->width(), rowHeight_));
}

void ColorListView::setHoverRow(const QModelIndex& index) {
    if (QModelIndex(hover_) == index) return;
    const int old = hover_.isValid() ? hover_.row() : -1;
    hover_ = index;
    // The whole row lights up, so moving between cells of one row stores the new index but
    // repaints nothing. The old row number is read before hover_ is overwritten; -1 makes
    // updateRow() do nothing.
    if (old != (index.isValid() ? index.row() : -1)) {
        updateRow(old);
        updateRow(index.isValid() ? index.row() : -1);
    }
}

bool ColorListView::viewportEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
            setHoverRow(indexAt(static_cast<QHoverEvent*>(event)->position().toPoint()));
            break;
        case QEvent::HoverLeave:
        case QEvent::Leave:
            setHoverRow(QModelIndex());
            break;
        default:
            break;
    }
    return QAbstractItemView::viewportEvent(event);
}

void ColorListView::mouseDoubleClickEvent(QMouseEvent* event) {
    // Below the last row there is nothing to click twice.
    const QPoint at = event->position().toPoint();
    // The event is dropped while the view is busy, as in a drag or an open editor. A double click
    // beside the last column but level with a row still goes on.
    if (state() != NoState || !viewport()->rect().contains(at) || rowAt(at.y()) < 0) return;
    QAbstractItemView::mouseDoubleClickEvent(event);
}

void ColorListView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const int count = rowCount();
    if (count == 0 || rowHeight_ <= 0 || header_->count() == 0 || !itemDelegate()) return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State state = option.state;
    const QRect area = event->region().boundingRect();
    const int width = viewport()->width();
    int row = topRow();
    const qint64 top = rowY(row);
    // Skips the rows above the area to repaint: with the first row at -10, rows of 20 and an area
    // starting at 55, 65 / 20 skips 3 rows and painting starts at 50.
    if (area.top() > top) row += static_cast<int>((area.top() - top) / rowHeight_);
    for (; row < count; ++row) {
        const qint64 y = rowY(row);
        if (y > area.bottom()) break;
        option.rect = QRect(0, static_cast<int>(y), width, rowHeight_);
        // Starts again from the saved state, or the sibling flag of the row before would stay on
        // the last row.
        option.state = state;
        if (row < count - 1) option.state |= QStyle::State_Sibling;
        drawRow(&painter, option, row);
    }
}

void ColorListView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, int row) const {
    // The steps of a tree view's row without branches: each cell's row panel, then the
    // delegate, then one focus frame over the whole row.
    QStyleOptionViewItem opt = option;
    const QStyle::State state = option.state;
    const int y = option.rect.y();
    const int height = option.rect.height();
    const QModelIndex current = currentIndex();
    const bool widgetHasFocus = hasFocus();
    const bool enabled = (state & QStyle::State_Enabled) != 0;
    const bool hoverRow = hover_.isValid() && hover_.row() == row;
    opt.showDecorationSelected = true;

    QList<int> columns;
    for (int visual = 0; visual < header_->count(); ++visual) {
        const int logical = header_->logicalIndex(visual);
        if (!header_->isSectionHidden(logical)) columns.append(logical);
    }
    const int treeColumn = header_->logicalIndex(0);
    bool currentRowHasFocus = false;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const int column = columns.at(i);
        const int next = i + 1 < columns.size() ? columns.at(i + 1) : -1;
        const int previous = i > 0 ? columns.at(i - 1) : -1;
        const QModelIndex index = model()->index(row, column, rootIndex());
        if (!index.isValid()) continue;
        const int position = header_->sectionViewportPosition(column);
        const int cellWidth = header_->sectionSize(column);

        // Reset for each cell, so that one cell's selected or disabled state does not carry over
        // to the next.
        opt.state = state;
        // A neighbour of -1 means the edge of the row. Columns shown as 0, 1, 2 come out as
        // Beginning, Middle and End, which lets a style draw the row's panels as one piece.
        if (columns.size() == 1 || (next == 0 && previous == -1) || (column == 0 && next == -1))
            opt.viewItemPosition = QStyleOptionViewItem::OnlyOne;
        else if (column == treeColumn || (next != 0 && previous == -1))
            opt.viewItemPosition = QStyleOptionViewItem::Beginning;
        else if (next == 0 || next == -1)
            opt.viewItemPosition = QStyleOptionViewItem::End;
        else
            opt.viewItemPosition = QStyleOptionViewItem::Middle;
        if (selectionModel()->isSelected(index)) opt.state |= QStyle::State_Selected;
        // A current cell in a hidden column is not in this loop, so its row gets no focus frame.
        if (widgetHasFocus && current == index) currentRowHasFocus = true;
        opt.state.setFlag(QStyle::State_MouseOver, hoverRow);
        // In a disabled view the palette stays as it came; otherwise the colour group is chosen
        // per cell, since the model can disable single cells.
        if (enabled) {
            QPalette::ColorGroup group;
            if (!(model()->flags(index) & Qt::ItemIsEnabled)) {
                opt.state &= ~QStyle::State_Enabled;
                group = QPalette::Disabled;
            } else if (opt.state & QStyle::State_Active) {
                group = QPalette::Active;
            } else {
                group = QPalette::Inactive;
            }
            opt.palette.setCurrentColorGroup(group);
        }

        const QStyle::State kept = opt.state;
        // The row panel is drawn without the selected flag, and the flag is put back before the
        // delegate paints, which leaves the highlight to the delegate.
        opt.state &= ~QStyle::State_Selected;
        opt.rect.setRect(position, y, cellWidth, height);
        style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &opt, painter, this);
        opt.state = kept;
        itemDelegateForIndex(index)->paint(painter, opt, index);
    }

    if (currentRowHasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        // Some styles draw the focus frame only when this flag is set.
        focus.state |= QStyle::State_KeyboardFocusChange;
        const QPalette::ColorGroup group =
            (option.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        // Column 0 stands for the whole row here, as rows are selected as a unit.
        const bool selected = selectionModel()->isSelected(model()->index(row, 0, rootIndex()));
        focus.backgroundColor =
            option.palette.color(group, selected ? QPalette::Highlight : QPalette::Window);
        // Spans the full header length, including what is scrolled out: with offset 40 and length
        // 500 it starts at -40 and ends at 460. visualRect() then mirrors it for right-to-left
        // layouts.
        const QRect rect(-header_->offset(), y, header_->length(), height);
        focus.rect = style()->visualRect(layoutDirection(), viewport()->rect(), rect);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter);
    }
}

}  // namespace pigmix
