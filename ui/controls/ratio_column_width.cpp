#include "ui/controls/ratio_column_width.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QStyle>
#include <algorithm>

#include "ui/controls/color_list_view.h"

namespace pigmix {

int ratioColumnWidth(const ColorListView* view, int column) {
    // The item delegate's margins on both sides of the text, and the grid line at its right.
    const int margins =
        2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 1;
    const int cell = view->fontMetrics().horizontalAdvance(QStringLiteral("21.00")) + margins;
    const QHeaderView* header = view->header();
    const int heading = column < header->count() ? header->sectionSizeHint(column) : 0;
    return std::max(cell, heading);
}

void keepRatioColumnWidth(ColorListView* view, int column, std::function<void(int)> widen) {
    QAbstractItemModel* model = view->model();
    if (!model) return;
    auto fit = [view, column, widen = std::move(widen)] {
        QHeaderView* header = view->header();
        int added = 0;
        if (column < header->count()) {
            added = ratioColumnWidth(view, column);
            header->resizeSection(column, added);
        }
        if (widen) widen(added);
    };
    for (auto signal : {&QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
        QObject::connect(model, signal, view, fit);
    fit();
}

}  // namespace pigmix
