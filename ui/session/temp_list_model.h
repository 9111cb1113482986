#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "core/color.h"
#include "lists/pair_list.h"

namespace pigmix {

// The temporary list's entries behind its two-column view ("背景色", "文字色"), held compactly
// (PairList) and decoded only for display. Bulk changes are one insert, one removal or one
// reset, and a single-row change costs the same at any length.
class TempListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit TempListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const PairList& entries() const { return entries_; }
    int count() const { return static_cast<int>(entries_.size()); }
    // Throws std::out_of_range past the end.
    ColorPair entry(int row) const { return entries_.at(static_cast<std::size_t>(row)); }

    void append(ColorPair entry);
    // All at the end in one insert.
    void append(std::vector<ColorPair> entries);
    void append(PairList entries);
    // Before `row` (count() appends); rows out of range are ignored.
    void insert(int row, ColorPair entry);
    // All before `row` in one insert.
    void insert(int row, const std::vector<ColorPair>& entries);
    void replace(int row, ColorPair entry);
    void erase(int row);
    // Drops every entry from `count` on in one removal.
    void truncate(int count);
    void clear();
    // The whole list at once: one reset.
    void assign(PairList entries);

  private:
    PairList entries_;
};

}  // namespace pigmix
