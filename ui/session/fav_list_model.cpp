#include "ui/session/fav_list_model.h"

#include <algorithm>
#include <utility>

#include "ui/controls/list_view_support.h"
#include "ui/services/ui_text.h"
#include "ui/session/pair_mime.h"
#include "ui/session/ratio_column.h"

namespace pigmix {

FavListModel::FavListModel(QObject* parent) : QAbstractTableModel(parent) {}

int FavListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

int FavListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kRatioColumn + (ratioColumnShown_ ? 1 : 0);
}

void FavListModel::setRatioColumnShown(bool shown) {
    if (shown == ratioColumnShown_) return;
    if (shown) {
        beginInsertColumns({}, kRatioColumn, kRatioColumn);
        ratioColumnShown_ = true;
        endInsertColumns();
    } else {
        beginRemoveColumns({}, kRatioColumn, kRatioColumn);
        ratioColumnShown_ = false;
        endRemoveColumns();
    }
}

QVariant FavListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    if (index.column() == kRatioColumn)
        return RatioColumn::cell(items_.background(row), items_.textColor(row), role);
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
        case 0:
            return listCellText(items_.background(row));
        case 1:
            return listCellText(items_.textColor(row));
        case 2:
            return listCellText(items_.name(row));
        default:
            return {};
    }
}

QVariant FavListModel::headerData(int section, Qt::Orientation orientation, int role) const {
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

Qt::ItemFlags FavListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren |
           Qt::ItemIsDragEnabled;
}

void FavListModel::append(FavItem item) {
    beginInsertRows({}, count(), count());
    items_.push_back(item);
    endInsertRows();
}

void FavListModel::append(std::vector<FavItem> items) {
    if (items.empty()) return;
    const int first = count();
    beginInsertRows({}, first, first + static_cast<int>(items.size()) - 1);
    items_.append(items);
    endInsertRows();
}

void FavListModel::append(FavList items) {
    if (items.empty()) return;
    const int first = count();
    beginInsertRows({}, first, first + static_cast<int>(items.size()) - 1);
    if (items_.empty()) {
        items_ = std::move(items);
    } else {
        items_.append(items);
    }
    endInsertRows();
}

void FavListModel::insert(int row, FavItem item) {
    if (row < 0 || row > count()) return;
    beginInsertRows({}, row, row);
    items_.insert(static_cast<std::size_t>(row), item);
    endInsertRows();
}

void FavListModel::replace(int row, FavItem item) {
    if (row < 0 || row >= count()) return;
    items_.replace(static_cast<std::size_t>(row), item);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void FavListModel::erase(int row) {
    if (row < 0 || row >= count()) return;
    beginRemoveRows({}, row, row);
    items_.erase(static_cast<std::size_t>(row));
    endRemoveRows();
}

void FavListModel::swap(int first, int second) {
    if (first < 0 || second < 0 || first >= count() || second >= count() || first == second) return;
    items_.swap(static_cast<std::size_t>(first), static_cast<std::size_t>(second));
    emit dataChanged(index(std::min(first, second), 0),
                     index(std::max(first, second), columnCount() - 1));
}

void FavListModel::truncate(int count) {
    if (count < 0 || count >= this->count()) return;
    beginRemoveRows({}, count, this->count() - 1);
    items_.truncate(static_cast<std::size_t>(count));
    endRemoveRows();
}

void FavListModel::clear() {
    beginResetModel();
    items_.clear();
    endResetModel();
}

void FavListModel::assign(FavList items) {
    beginResetModel();
    items_.clear();
    items_ = std::move(items);
    endResetModel();
}

// ---- Drag and drop ------------------------------------------------------------------------

QStringList FavListModel::mimeTypes() const {
    return {QStringLiteral("text/plain"), QStringLiteral("text/html")};
}

QMimeData* FavListModel::mimeData(const QModelIndexList& indexes) const {
    std::vector<ColorPair> pairs;
    for (int row : rowsOf(indexes))
        if (row < count()) pairs.push_back(item(row).colors);
    return pairs.empty() ? nullptr : pairsMimeData(pairs);
}

// Copied out only: a move would let the view erase the favourites once they are dropped.
Qt::DropActions FavListModel::supportedDragActions() const { return Qt::CopyAction; }

}  // namespace pigmix
