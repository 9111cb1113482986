/*
 * Presents a compact list of colour pairs as a table and lets blocks of rows leave and come back
 * in the list's own storage form. takeRows and insertRows reverse each other, given the same row.
 * Each change made here sits between matching begin and end calls, so attached views stay in step
 * with list_. Dropped files don't touch the entries; they are only passed on by filesDropped.
 */
#include "ui/session/temp_list_model.h"

#include <utility>

#include "ui/controls/list_view_support.h"
#include "ui/services/ui_text.h"
#include "ui/session/pair_mime.h"
#include "ui/session/ratio_column.h"

namespace pigmix {

TempListModel::TempListModel(QObject* parent) : CompactListModel(parent) {}

QVariant TempListModel::cellText(std::size_t row, int column) const {
    return listCellText(column == 0 ? list_.background(row) : list_.textColor(row));
}

QVariant TempListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Asked before the role check below, so that the ratio column can answer roles other than
    // display text.
    if (orientation == Qt::Horizontal && section == kRatioColumn) return RatioColumn::header(role);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section == 0) return uiText("背景色", "short");
    if (section == 1) return uiText("文字色", "short");
    return {};
}

Qt::ItemFlags TempListModel::flags(const QModelIndex& index) const {
    // Files are dropped on the list as a whole, never on an entry.
    if (!index.isValid()) return Qt::ItemIsDropEnabled;
    return CompactListModel::flags(index);
}

void TempListModel::insert(int row, const std::vector<ColorPair>& entries) {
    // A row equal to count() appends. An empty vector must stop here, since its last row would lie
    // before its first.
    if (entries.empty() || row < 0 || row > count()) return;
    // The last row is inclusive: three entries at row 5 announce rows 5 to 7.
    beginInsertRows({}, row, row + static_cast<int>(entries.size()) - 1);
    list_.insertAll(static_cast<std::size_t>(row), entries);
    endInsertRows();
}

// ---- Drag and drop ------------------------------------------------------------------------

QStringList TempListModel::mimeTypes() const { return {QStringLiteral("text/uri-list")}; }

Qt::DropActions TempListModel::supportedDropActions() const {
    return Qt::CopyAction | Qt::LinkAction;
}

bool TempListModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                    const QModelIndex&) const {
    // One shared bit is enough, so copy and link pass while a plain move is refused.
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
        taken = std::move(list_);
        // A moved-from list has no guaranteed contents, so a new one makes it empty before the
        // views read it again.
        list_ = Storage();
        endResetModel();
        return taken;
    }
    beginRemoveRows({}, first, first + count - 1);
    const auto begin = static_cast<std::size_t>(first);
    const auto end = begin + static_cast<std::size_t>(count);
    // Copied out before anything is erased, while the indices still match.
    for (std::size_t i = begin; i < end; ++i)
        taken.push_back(list_.background(i), list_.textColor(i));
    if (end == list_.size()) {
        list_.truncate(begin);
    } else {
        // From the back, so the entries still to go keep their indices: first 2 and count 3 erase
        // 4, 3, 2.
        for (std::size_t i = end; i > begin; --i) list_.erase(i - 1);
    }
    endRemoveRows();
    return taken;
}

void TempListModel::insertRows(int row, Storage entries) {
    if (entries.empty() || row < 0 || row > count()) return;
    // With no entries, row can only be 0 here, so the block can simply become the list.
    if (list_.empty()) {
        beginResetModel();
        list_ = std::move(entries);
        endResetModel();
        return;
    }
    beginInsertRows({}, row, row + static_cast<int>(entries.size()) - 1);
    if (row == count()) {
        list_.append(entries);
    } else {
        list_.insertAll(static_cast<std::size_t>(row), entries.toVector());
    }
    endInsertRows();
}

}  // namespace pigmix
