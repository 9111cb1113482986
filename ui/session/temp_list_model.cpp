#include "ui/session/temp_list_model.h"

#include <utility>

#include "ui/controls/list_view_support.h"
#include "ui/services/ui_text.h"
#include "ui/session/pair_mime.h"
#include "ui/session/ratio_column.h"

namespace pigmix {

TempListModel::TempListModel(QObject* parent) : QAbstractTableModel(parent) {}

int TempListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

int TempListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kRatioColumn + (ratioColumnShown_ ? 1 : 0);
}

void TempListModel::setRatioColumnShown(bool shown) {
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

QVariant TempListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    if (index.column() == kRatioColumn)
        return RatioColumn::cell(entries_.background(row), entries_.textColor(row), role);
    if (role != Qt::DisplayRole) return {};
    return listCellText(index.column() == 0 ? entries_.background(row) : entries_.textColor(row));
}

QVariant TempListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section == kRatioColumn) return RatioColumn::header(role);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section == 0) return uiText("背景色", "short");
    if (section == 1) return uiText("文字色", "short");
    return {};
}

Qt::ItemFlags TempListModel::flags(const QModelIndex& index) const {
    // Files are dropped on the list as a whole, never on an entry.
    if (!index.isValid()) return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren |
           Qt::ItemIsDragEnabled;
}

void TempListModel::append(ColorPair entry) {
    beginInsertRows({}, count(), count());
    entries_.push_back(entry);
    endInsertRows();
}

void TempListModel::append(std::vector<ColorPair> entries) {
    if (entries.empty()) return;
    const int first = count();
    beginInsertRows({}, first, first + static_cast<int>(entries.size()) - 1);
    entries_.append(entries);
    endInsertRows();
}

void TempListModel::append(PairList entries) {
    if (entries.empty()) return;
    const int first = count();
    beginInsertRows({}, first, first + static_cast<int>(entries.size()) - 1);
    if (entries_.empty()) {
        entries_ = std::move(entries);
    } else {
        entries_.append(entries);
    }
    endInsertRows();
}

void TempListModel::insert(int row, ColorPair entry) {
    if (row < 0 || row > count()) return;
    beginInsertRows({}, row, row);
    entries_.insert(static_cast<std::size_t>(row), entry);
    endInsertRows();
}

void TempListModel::insert(int row, const std::vector<ColorPair>& entries) {
    if (entries.empty() || row < 0 || row > count()) return;
    beginInsertRows({}, row, row + static_cast<int>(entries.size()) - 1);
    entries_.insertAll(static_cast<std::size_t>(row), entries);
    endInsertRows();
}

void TempListModel::replace(int row, ColorPair entry) {
    if (row < 0 || row >= count()) return;
    entries_.replace(static_cast<std::size_t>(row), entry);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void TempListModel::erase(int row) {
    if (row < 0 || row >= count()) return;
    beginRemoveRows({}, row, row);
    entries_.erase(static_cast<std::size_t>(row));
    endRemoveRows();
}

void TempListModel::truncate(int count) {
    if (count < 0 || count >= this->count()) return;
    beginRemoveRows({}, count, this->count() - 1);
    entries_.truncate(static_cast<std::size_t>(count));
    endRemoveRows();
}

void TempListModel::clear() {
    beginResetModel();
    entries_.clear();
    endResetModel();
}

void TempListModel::assign(PairList entries) {
    beginResetModel();
    entries_.clear();
    entries_ = std::move(entries);
    endResetModel();
}

// ---- Drag and drop ------------------------------------------------------------------------

QStringList TempListModel::mimeTypes() const { return {QStringLiteral("text/uri-list")}; }

QMimeData* TempListModel::mimeData(const QModelIndexList& indexes) const {
    std::vector<ColorPair> pairs;
    for (int row : rowsOf(indexes))
        if (row < count()) pairs.push_back(entry(row));
    return pairs.empty() ? nullptr : pairsMimeData(pairs);
}

// Copied out only: a move would let the view erase the entries once they are dropped.
Qt::DropActions TempListModel::supportedDragActions() const { return Qt::CopyAction; }

Qt::DropActions TempListModel::supportedDropActions() const {
    return Qt::CopyAction | Qt::LinkAction;
}

bool TempListModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                    const QModelIndex&) const {
    return (action & supportedDropActions()) && !droppedListFiles(data).isEmpty();
}

bool TempListModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row,
                                 int column, const QModelIndex& parent) {
    if (!canDropMimeData(data, action, row, column, parent)) return false;
    emit filesDropped(droppedListFiles(data));
    return true;
}

TempListModel::Storage TempListModel::takeRows(int first, int count) {
    Storage taken;
    if (first < 0 || count <= 0 || first + count > this->count()) return taken;
    if (first == 0 && count == this->count()) {
        beginResetModel();
        taken = std::move(entries_);
        entries_ = Storage();
        endResetModel();
        return taken;
    }
    beginRemoveRows({}, first, first + count - 1);
    const auto begin = static_cast<std::size_t>(first);
    const auto end = begin + static_cast<std::size_t>(count);
    for (std::size_t i = begin; i < end; ++i)
        taken.push_back(entries_.background(i), entries_.textColor(i));
    if (end == entries_.size()) {
        entries_.truncate(begin);
    } else {
        for (std::size_t i = end; i > begin; --i) entries_.erase(i - 1);
    }
    endRemoveRows();
    return taken;
}

void TempListModel::insertRows(int row, Storage entries) {
    if (entries.empty() || row < 0 || row > count()) return;
    if (entries_.empty()) {
        beginResetModel();
        entries_ = std::move(entries);
        endResetModel();
        return;
    }
    beginInsertRows({}, row, row + static_cast<int>(entries.size()) - 1);
    if (row == count()) {
        entries_.append(entries);
    } else {
        entries_.insertAll(static_cast<std::size_t>(row), entries.toVector());
    }
    endInsertRows();
}

}  // namespace pigmix
