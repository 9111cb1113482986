#pragma once

#include <QAbstractItemView>
#include <QPersistentModelIndex>

class QHeaderView;

namespace pigmix {

// A report-style list of a flat table model: a header over the columns, every row as high as
// the first, whole rows painted the way a tree view without branches paints them. Nothing is
// kept per row, so showing, scrolling, selecting, inserting or removing a row costs the same
// at ten rows as at ten million.
class ColorListView : public QAbstractItemView {
    Q_OBJECT
  public:
    explicit ColorListView(QWidget* parent = nullptr);
    ~ColorListView() override;

    void setModel(QAbstractItemModel* model) override;
    void setSelectionModel(QItemSelectionModel* selectionModel) override;

    QHeaderView* header() const { return header_; }
    int columnWidth(int column) const;
    // Every row has the height of the first one, as a tree view with uniform row heights.
    bool uniformRowHeights() const { return true; }
    // 0 while the model has no rows.
    int rowHeight() const { return rowHeight_; }

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void reset() override;

  protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;

  private:
    int rowCount() const;
    int topRow() const;
    // The viewport y of a row's top edge, in 64 bits: far rows lie far outside the viewport.
    qint64 rowY(int row) const;
    // The row at viewport y, or -1.
    int rowAt(qint64 y) const;
    int firstColumn() const;
    int lastColumn() const;
    void measureRowHeight();
    void updateScrollBars();
    // Rows from `first` on were inserted or removed.
    void rowsChanged(int first);
    int lastVisibleRow() const;
    void setHoverRow(const QModelIndex& index);
    void updateRow(int row);
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, int row) const;

    QHeaderView* header_ = nullptr;
    int rowHeight_ = 0;
    QPersistentModelIndex hover_;
    bool inGeometryUpdate_ = false;
};

}  // namespace pigmix
