#pragma once

#include <QAbstractTableModel>
#include <QStringList>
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
    // What the list keeps its entries in; a block taken out for the history is one of these.
    using Storage = PairList;

    explicit TempListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The ratio column "比" after the others, shown with the contrast bar's setting.
    void setRatioColumnShown(bool shown);
    bool isRatioColumnShown() const { return ratioColumnShown_; }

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

    // Moves `count` entries from `first` on out of the list; the whole list leaves without a
    // copy, as one reset.
    Storage takeRows(int first, int count);
    // Puts a block taken out before `row`; into an empty list it moves in without a copy.
    void insertRows(int row, Storage entries);
    Storage takeAll() { return takeRows(0, count()); }
    // Puts a block back in front of what the list holds now.
    void restoreAll(Storage entries) { insertRows(0, std::move(entries)); }

    // Dragging entries out (pair_mime.h), and dropping list files in: the model takes them
    // and says so by filesDropped, for the main window to append them.
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

  signals:
    // List files dropped on the list (absolute paths, every one a ".csv" file).
    void filesDropped(const QStringList& files);

  private:
    static constexpr int kRatioColumn = 2;
    bool ratioColumnShown_ = false;
    PairList entries_;
};

}  // namespace pigmix
