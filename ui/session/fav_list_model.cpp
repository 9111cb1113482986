/*
 * Supplies the cell texts and headings of the three favourites columns and exchanges rows in
 * place. The base class answers for the ratio column and asks cellText() only for the others,
 * while headerData() has to pass that column on itself.
 */
#include "ui/session/fav_list_model.h"

#include <algorithm>

#include "ui/controls/list_view_support.h"
#include "ui/services/ui_text.h"
#include "ui/session/ratio_column.h"

namespace pigmix {

FavListModel::FavListModel(QObject* parent) : CompactListModel(parent) {}

QVariant FavListModel::cellText(std::size_t row, int column) const {
    switch (column) {
        case 0:
            return listCellText(list_.background(row));
        case 1:
            return listCellText(list_.textColor(row));
        case 2:
            return listCellText(list_.name(row));
        default:
            return {};
    }
}

QVariant FavListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Comes before the role test because the ratio heading receives every role, not only the
    // display text.
    if (orientation == Qt::Horizontal && section == kRatioColumn) return RatioColumn::header(role);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case 0:
            return uiText("背景色", "short");
        case 1:
            return uiText("文字色", "short");
        case 2:
            return uiText("名前");
        default:
            return {};
    }
}

void FavListModel::swap(int first, int second) {
    if (first < 0 || second < 0 || first >= count() || second >= count() || first == second) return;
    list_.swap(static_cast<std::size_t>(first), static_cast<std::size_t>(second));
    // The signal spans all rows between the two: swap(5, 2) reports rows 2 to 5, though 3 and 4
    // are unchanged.
    emit dataChanged(index(std::min(first, second), 0),
                     index(std::max(first, second), columnCount() - 1));
}

QStringList FavListModel::mimeTypes() const {
    return {QStringLiteral("text/plain"), QStringLiteral("text/html")};
}

}  // namespace pigmix
