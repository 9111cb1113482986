/*
 * Sets one header section to the ratio width at once and again after columns are inserted, for as
 * long as the header lives.
 */
#include "ui/controls/ratio_column_width.h"

#include <QAbstractItemModel>
#include <QHeaderView>

namespace pigmix {

void keepRatioColumnWidth(QHeaderView* header, int column) {
    QAbstractItemModel* model = header->model();
    if (!model) return;
    auto fit = [header, column] {
        if (column < header->count()) header->resizeSection(column, kRatioColumnWidth);
    };
    QObject::connect(model, &QAbstractItemModel::columnsInserted, header, fit);
    fit();
}

}  // namespace pigmix
