#include "ui/controls/list_view_support.h"

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <vector>

#include "ui/controls/cell_text.h"
#include "ui/controls/color_list_view.h"
#include "ui/services/design_fonts.h"
#include "ui/services/textcodec.h"

namespace pigmix {

namespace {

// CP932 characters are one or two bytes long; a byte in these ranges begins a two-byte one.
bool isCp932LeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

}  // namespace

QString listCellText(std::string_view bytes) {
    // Every repaint lays out what a cell shows: an enormous field is shown by its start, cut at a
    // character boundary, so that it cannot freeze the window.
    std::string_view shown = bytes;
    bool cut = false;
    if (shown.size() > kListCellBytes) {
        std::size_t end = 0;
        // Steps by whole characters, so the cut may land one byte late: a lead byte at index 1023
        // moves end from 1023 to 1025. The text has at least 1025 bytes here, so the index and the
        // length stay in range.
        while (end < kListCellBytes)
            end += isCp932LeadByte(static_cast<unsigned char>(shown[end])) ? 2 : 1;
        shown = shown.substr(0, end);
        cut = true;
    }
    const bool ascii = std::all_of(shown.begin(), shown.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    QString text = ascii ? QString::fromLatin1(shown.data(), static_cast<qsizetype>(shown.size()))
                         : fromFileText(shown);
    if (cut) text += QChar(0x2026);  // "…"
    return text;
}

PaintingSuspended::PaintingSuspended(QWidget* view) : view_(view), was_(view->updatesEnabled()) {
    view_->setUpdatesEnabled(false);
}

// Restores the earlier state instead of turning updates on, so an inner suspension inside an outer
// one leaves painting off.
PaintingSuspended::~PaintingSuspended() { view_->setUpdatesEnabled(was_); }

GridRowDelegate::GridRowDelegate(QObject* parent)
    : QStyledItemDelegate(parent), cellText_(std::make_unique<CellText>()) {}

GridRowDelegate::~GridRowDelegate() = default;

void GridRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyleOptionViewItem item(option);
    if (item.state & QStyle::State_MouseOver) item.font.setUnderline(true);
    initStyleOption(&item, index);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    if (!paintPlainCell(painter, item, style))
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    painter->save();
    painter->setPen(option.palette.color(QPalette::Mid));
    const QRect r = option.rect;
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->restore();
}

bool GridRowDelegate::paintPlainCell(QPainter* painter, const QStyleOptionViewItem& item,
                                     QStyle* style) const {
    // The steps of the Fusion (common) style's item: its panel, then the text in the pen it
    // chooses. Other styles draw items their own way.
    if (!style || std::strcmp(style->metaObject()->className(), "QFusionStyle") != 0) return false;
    if (item.features &
            (QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator) ||
        (item.state & (QStyle::State_HasFocus | QStyle::State_Editing)))
        return false;
    QPalette::ColorGroup group =
        (item.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(item.state & QStyle::State_Active))
        group = QPalette::Inactive;
    const QColor pen = item.palette.color(
        group, (item.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text);
    // Nothing is drawn before the text is known to be drawn here.
    if (!cellText_->layOut(item)) return false;
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, item.widget);
    painter->save();
    painter->setPen(pen);
    cellText_->draw(painter);
    painter->restore();
    return true;
}

QSize GridRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    return QStyledItemDelegate::sizeHint(option, index) + QSize(0, 2);
}

namespace {

QFont fixedPitchFont() {
    QFont font = fixedDrawingFont(12);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

}  // namespace

void setupColorListView(ColorListView* view, std::initializer_list<int> columnWidths) {
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setFont(fixedPitchFont());
    view->setItemDelegate(new GridRowDelegate(view));
    view->setMouseTracking(true);
    view->viewport()->setAttribute(Qt::WA_Hover);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // The selection stays as visible without the focus as with it.
    QPalette palette = view->palette();
    // Copies the focused colours into the inactive group, which Qt uses when the window is not
    // active.
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    view->setPalette(palette);

    QHeaderView* header = view->header();
    header->setSectionsMovable(false);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(30);
    header->setSectionResizeMode(QHeaderView::Interactive);
    int column = 0;
    // Widths go to columns 0, 1, 2 and so on. The view needs its model by now, because
    // resizeSection() ignores a column that does not exist yet.
    for (int width : columnWidths) header->resizeSection(column++, width);
}

void replaceListModel(ColorListView* view, QAbstractItemModel* model) {
    QItemSelectionModel* old = view->selectionModel();
    QHeaderView* header = view->header();
    std::vector<int> widths;
    for (int column = 0; column < header->count(); ++column)
        widths.push_back(header->sectionSize(column));
    view->setModel(model);
    delete old;
    for (int column = 0; column < header->count() && column < static_cast<int>(widths.size());
         ++column)
        header->resizeSection(column, widths[static_cast<std::size_t>(column)]);
}

}  // namespace pigmix
