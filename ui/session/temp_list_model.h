#pragma once

#include <QStringList>
#include <vector>

#include "core/color.h"
#include "lists/pair_list.h"
#include "ui/session/compact_list_model.h"

namespace pigmix {

// The temporary list's entries behind its two-column view ("背景色", "文字色"), held compactly
// (PairList) and decoded only for display. Bulk changes are one insert, one removal or one
// reset, and a single-row change costs the same at any length.
class TempListModel : public CompactListModel<PairList, ColorPair, 2> {
    Q_OBJECT
  public:
    // What the list keeps its entries in; a block taken out for the history is one of these.
    using Storage = PairList;

    explicit TempListModel(QObject* parent = nullptr);

    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const PairList& entries() const { return list_; }
    // Throws std::out_of_range past the end.
    ColorPair entry(int row) const { return list_.at(static_cast<std::size_t>(row)); }

    using CompactListModel::insert;
    // All before `row` in one insert.
    void insert(int row, const std::vector<ColorPair>& entries);

    // Moves `count` entries from `first` on out of the list; the whole list leaves without a
    // copy, as one reset.
    Storage takeRows(int first, int count);
    // Puts a block taken out before `row`; into an empty list it moves in without a copy.
    void insertRows(int row, Storage entries);

    // Dragging entries out, and dropping list files in: the model takes them and says so by
    // filesDropped, for the main window to append them.
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

  signals:
    // List files dropped on the list (absolute paths, every one a ".csv" file).
    void filesDropped(const QStringList& files);

  private:
    QVariant cellText(std::size_t row, int column) const override;
};

}  // namespace pigmix
