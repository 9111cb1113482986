#pragma once

#include <QAbstractTableModel>
#include <QMimeData>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/color.h"
#include "lists/list_order.h"
#include "ui/session/pair_mime.h"
#include "ui/session/ratio_column.h"

namespace pigmix {

// What the favourites and the temporary list share: a compact list (FavList, PairList) behind
// a table whose last column is the optional ratio column, edited in single-signal steps, and
// dragged out as colour pairs. The models name their own texts and columns.
template <class List, class Item, int RatioColumnIndex>
class CompactListModel : public QAbstractTableModel {
  public:
    // The list's items in another order, made apart from it (List::arranged).
    using Arrangement = typename List::Arrangement;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : count();
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : kRatioColumn + (ratioColumnShown_ ? 1 : 0);
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
        if (!index.isValid() || index.row() >= count()) return {};
        const auto row = static_cast<std::size_t>(index.row());
        if (index.column() == kRatioColumn)
            return RatioColumn::cell(list_.background(row), list_.textColor(row), role);
        if (role != Qt::DisplayRole) return {};
        return cellText(row, index.column());
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren |
               Qt::ItemIsDragEnabled;
    }

    // The ratio column "比" after the others, shown with the contrast bar's setting.
    void setRatioColumnShown(bool shown) {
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
    bool isRatioColumnShown() const { return ratioColumnShown_; }

    int count() const { return static_cast<int>(list_.size()); }

    void append(Item item) {
        beginInsertRows({}, count(), count());
        list_.push_back(item);
        endInsertRows();
    }
    // All at the end in one insert.
    void append(std::vector<Item> items) {
        if (items.empty()) return;
        const int first = count();
        beginInsertRows({}, first, first + static_cast<int>(items.size()) - 1);
        list_.append(items);
        endInsertRows();
    }
    void append(List items) {
        if (items.empty()) return;
        const int first = count();
        beginInsertRows({}, first, first + static_cast<int>(items.size()) - 1);
        if (list_.empty()) {
            list_ = std::move(items);
        } else {
            list_.append(items);
        }
        endInsertRows();
    }
    // Before `row` (count() appends); rows out of range are ignored.
    void insert(int row, Item item) {
        if (row < 0 || row > count()) return;
        beginInsertRows({}, row, row);
        list_.insert(static_cast<std::size_t>(row), item);
        endInsertRows();
    }
    void replace(int row, Item item) {
        if (row < 0 || row >= count()) return;
        list_.replace(static_cast<std::size_t>(row), item);
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
    void erase(int row) {
        if (row < 0 || row >= count()) return;
        beginRemoveRows({}, row, row);
        list_.erase(static_cast<std::size_t>(row));
        endRemoveRows();
    }
    // Drops every item from `count` on in one removal.
    void truncate(int count) {
        if (count < 0 || count >= this->count()) return;
        beginRemoveRows({}, count, this->count() - 1);
        list_.truncate(static_cast<std::size_t>(count));
        endRemoveRows();
    }
    void clear() {
        beginResetModel();
        list_.clear();
        endResetModel();
    }
    // The whole list at once: one reset.
    void assign(List items) {
        beginResetModel();
        list_.clear();
        list_ = std::move(items);
        endResetModel();
    }

    // The items put in `order` (lists/list_order.h), or back, as one reset; the new order is
    // made on the machine's threads.
    void permute(const std::vector<std::uint32_t>& order, bool back) {
        if (order.size() != list_.size()) return;
        rearrange(list_.arranged(order, back));
    }
    // An arrangement made of the list as it is (List::arranged) put in, as one reset.
    void rearrange(Arrangement arrangement) {
        if (arrangement.size() != list_.size()) return;
        beginResetModel();
        list_.adopt(std::move(arrangement));
        endResetModel();
    }

    // Dragged out as colour pairs (pair_mime.h).
    QMimeData* mimeData(const QModelIndexList& indexes) const override {
        std::vector<ColorPair> pairs;
        for (int row : rowsOf(indexes))
            if (row < count()) pairs.push_back(colorsOf(list_.at(static_cast<std::size_t>(row))));
        return pairs.empty() ? nullptr : pairsMimeData(pairs);
    }
    // Copied out only: a move would let the view erase the items once they are dropped.
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

  protected:
    static constexpr int kRatioColumn = RatioColumnIndex;

    explicit CompactListModel(QObject* parent) : QAbstractTableModel(parent) {}

    // The display text of a cell left of the ratio column.
    virtual QVariant cellText(std::size_t row, int column) const = 0;

    List list_;

  private:
    // An entry is its colours; a favourite has them next to its name.
    static ColorPair colorsOf(const Item& item) {
        if constexpr (std::is_same_v<Item, ColorPair>) {
            return item;
        } else {
            return item.colors;
        }
    }

    bool ratioColumnShown_ = false;
};

}  // namespace pigmix
