#include "ui/controls/list_view_support.h"

#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "ui/controls/color_list_view.h"
#include "ui/services/design_fonts.h"
#include "ui/services/textcodec.h"

namespace pigmix {

namespace {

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

PaintingSuspended::~PaintingSuspended() { view_->setUpdatesEnabled(was_); }

void GridRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyleOptionViewItem item(option);
    if (item.state & QStyle::State_MouseOver) item.font.setUnderline(true);
    QStyledItemDelegate::paint(painter, item, index);
    painter->save();
    painter->setPen(option.palette.color(QPalette::Mid));
    const QRect r = option.rect;
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->restore();
}

QSize GridRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    return QStyledItemDelegate::sizeHint(option, index) + QSize(0, 2);
}

namespace {

QFont fixedPitchFont() {
    QFont font = fixedDesignFont(12);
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
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    view->setPalette(palette);

    QHeaderView* header = view->header();
    header->setSectionsMovable(false);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(30);
    header->setSectionResizeMode(QHeaderView::Interactive);
    int column = 0;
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
