#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <string_view>

#include "core/color.h"
#include "lists/shown_rows.h"

namespace pigmix {

// What passes in 合格のみ表示: an entry whose ratio as shown (with `everyReader`, the lowest any
// simulated reader sees) reaches the minimum; an entry whose texts are no colours does not.
struct PassingRule {
    double minRatio = 4.5;
    bool everyReader = false;
    bool passes(std::string_view background, std::string_view text) const;
    bool passes(ColorValue background, ColorValue text) const;
    // Entry `row` of a compact list (PairList, FavList), read without spelling its texts.
    template <class List>
    bool passesEntry(const List& list, std::size_t row) const {
        ColorValue b = 0, t = 0;
        return list.colorValues(row, b, t) && passes(b, t);
    }
};

// 合格のみ表示: the rows of a list model that pass, as a model of their own over it. The list,
// its file and its numbering stay as they are; an edit goes to the list's row, and the rows
// shown follow every change of the list (an amended entry that fails now leaves the view).
// Four bytes a row shown; a change of one row costs the same at any length.
class PassingListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // `passes` tells of a list row; it is asked again for every row that changes, and of a
    // long list's rows from several threads at once.
    PassingListModel(QAbstractItemModel& source, std::function<bool(int row)> passes,
                     QObject* parent = nullptr);

    // Asks `passes` of every row again, as one reset (the minimum ratio changed).
    void refilter();
    void setPasses(std::function<bool(int row)> passes);

    QAbstractItemModel& source() const { return source_; }
    // The list row of a row shown, and the row shown of a list row (-1 when it is not shown).
    int sourceRow(int row) const;
    int rowOf(int sourceRow) const;
    // The rows shown before list row `sourceRow`.
    int rowsBefore(int sourceRow) const;
    const ShownRows& shownRows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    // Dropped anywhere, it goes where the list puts drops at its end.
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

  private:
    void connectSource();
    void rowsCameIn(int first, int last);
    void rowsGoing(int first, int last);
    void rowsGone(int first, int last);
    void rowsChanged(int first, int last);
    QModelIndex sourceIndex(const QModelIndex& index) const;

    QAbstractItemModel& source_;
    std::function<bool(int row)> passes_;
    ShownRows rows_;
    bool removing_ = false;  // rows shown are between beginRemoveRows and endRemoveRows
};

}  // namespace pigmix
