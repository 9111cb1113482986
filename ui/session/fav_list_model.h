#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "lists/fav_file.h"
#include "lists/fav_list.h"

namespace pigmix {

// The favourites behind the favourites window's three columns ("背景色", "文字色", "名前"),
// held compactly (FavList): texts are the bytes of fav.csv and are decoded only for display.
// Bulk changes are one insert, one removal or one reset.
class FavListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit FavListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The ratio column "比" after the others, shown with the contrast bar's setting.
    void setRatioColumnShown(bool shown);
    bool isRatioColumnShown() const { return ratioColumnShown_; }

    const FavList& items() const { return items_; }
    int count() const { return static_cast<int>(items_.size()); }
    // Throws std::out_of_range past the end.
    FavItem item(int row) const { return items_.at(static_cast<std::size_t>(row)); }

    void append(FavItem item);
    // All at the end in one insert.
    void append(std::vector<FavItem> items);
    void append(FavList items);
    // Before `row` (count() appends); rows out of range are ignored.
    void insert(int row, FavItem item);
    void replace(int row, FavItem item);
    void erase(int row);
    // Exchanges two rows in place; both stay valid indexes.
    void swap(int first, int second);
    // Drops every item from `count` on in one removal.
    void truncate(int count);
    void clear();
    // The whole list at once: one reset.
    void assign(FavList items);

    // Dragging favourites out (pair_mime.h); nothing is dropped on them.
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;

  private:
    static constexpr int kRatioColumn = 3;
    bool ratioColumnShown_ = false;
    FavList items_;
};

}  // namespace pigmix
