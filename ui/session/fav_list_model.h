#pragma once

#include <QStringList>

#include "lists/fav_file.h"
#include "lists/fav_list.h"
#include "ui/session/compact_list_model.h"

namespace pigmix {

// The favourites behind the favourites window's three columns ("背景色", "文字色", "名前"),
// held compactly (FavList): texts are the bytes of fav.csv and are decoded only for display.
// Bulk changes are one insert, one removal or one reset.
class FavListModel : public CompactListModel<FavList, FavItem, 3> {
    Q_OBJECT
  public:
    explicit FavListModel(QObject* parent = nullptr);

    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const FavList& items() const { return list_; }
    // Throws std::out_of_range past the end.
    FavItem item(int row) const { return list_.at(static_cast<std::size_t>(row)); }

    // Exchanges two rows in place; both stay valid indexes.
    void swap(int first, int second);

    // Dragging favourites out; nothing is dropped on them.
    QStringList mimeTypes() const override;

  private:
    QVariant cellText(std::size_t row, int column) const override;
};

}  // namespace pigmix
