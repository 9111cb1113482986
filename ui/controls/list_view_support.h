#pragma once

#include <QString>
#include <QStyledItemDelegate>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

class QAbstractItemModel;
class QWidget;

namespace pigmix {

// What a list cell shows for texts held as file bytes. Program-made colour texts and time-stamp
// names are plain ASCII; only the rest needs the code page. A text longer than kListCellBytes
// shows about that many bytes of its start, whole characters, followed by "…".
inline constexpr std::size_t kListCellBytes = 1024;
QString listCellText(std::string_view bytes);

class ColorListView;

// Suspends the view's painting for one bulk change and paints once at the end.
class PaintingSuspended {
  public:
    explicit PaintingSuspended(QWidget* view);
    ~PaintingSuspended();
    PaintingSuspended(const PaintingSuspended&) = delete;
    PaintingSuspended& operator=(const PaintingSuspended&) = delete;

  private:
    QWidget* view_;
    bool was_;
};

class CellText;

// Grid lines between the cells and an underline on the row under the mouse (hot tracking).
// Plain cells (colour codes, ratios) are painted as the style paints them, from glyphs looked
// up once, so a row costs a fraction of the style's own text layout.
class GridRowDelegate : public QStyledItemDelegate {
  public:
    explicit GridRowDelegate(QObject* parent = nullptr);
    ~GridRowDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // Room below the text for the grid line, so low strokes such as "_" stay visible.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  private:
    bool paintPlainCell(QPainter* painter, const QStyleOptionViewItem& item, QStyle* style) const;

    std::unique_ptr<CellText> cellText_;
};

// The look both colour lists share: report style in the fixed-pitch font, whole rows, one
// selection at most that stays visible without the focus, no editing in place, grid lines and
// hot tracking, a pop-up of the window's own; columns of the given widths, none narrower than 30.
void setupColorListView(ColorListView* view, std::initializer_list<int> columnWidths);

// `model` shown in the view in place of the one it shows (a filtered view of it, or the list
// again), the column widths kept; the old selection model goes. Connections to the view's
// selection model are to be made again.
void replaceListModel(ColorListView* view, QAbstractItemModel* model);

}  // namespace pigmix
