#include "ui/session/temp_list_model.h"

#include <iterator>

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
    if (index.column() == kRatioColumn) {
        const ColorPair& pair = entry(index.row());
        return RatioColumn::cell(pair.background, pair.textColor, role);
    }
    if (role != Qt::DisplayRole) return {};
    const ColorPair& pair = entries_[static_cast<std::size_t>(index.row())];
    return listCellText(index.column() == 0 ? pair.background : pair.textColor);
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
    entries_.push_back(std::move(entry));
    endInsertRows();
}

void TempListModel::append(std::vector<ColorPair> entries) {
    if (entries.empty()) return;
    const int first = count();
    beginInsertRows({}, first, first + static_cast<int>(entries.size()) - 1);
    if (entries_.empty()) {
        entries_ = std::move(entries);
    } else {
        entries_.insert(entries_.end(), std::make_move_iterator(entries.begin()),
                        std::make_move_iterator(entries.end()));
    }
    endInsertRows();
}

void TempListModel::replace(int row, ColorPair entry) {
    if (row < 0 || row >= count()) return;
    entries_[static_cast<std::size_t>(row)] = std::move(entry);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void TempListModel::erase(int row) {
    if (row < 0 || row >= count()) return;
    beginRemoveRows({}, row, row);
    entries_.erase(entries_.begin() + row);
    endRemoveRows();
}

void TempListModel::clear() {
    beginResetModel();
    entries_.clear();
    entries_.shrink_to_fit();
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

void TempListModel::insert(int row, ColorPair entry) {
    if (row < 0 || row > count()) return;
    beginInsertRows({}, row, row);
    entries_.insert(entries_.begin() + row, std::move(entry));
    endInsertRows();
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
    const auto begin = entries_.begin() + first;
    taken.assign(std::make_move_iterator(begin), std::make_move_iterator(begin + count));
    entries_.erase(begin, begin + count);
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
    entries_.insert(entries_.begin() + row, std::make_move_iterator(entries.begin()),
                    std::make_move_iterator(entries.end()));
    endInsertRows();
}

}  // namespace pigmix
