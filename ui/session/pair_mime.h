#pragma once

#include <QModelIndexList>
#include <QStringList>
#include <vector>

#include "core/color.h"

class QMimeData;

namespace pigmix {

// What a list entry dragged out of either list carries: its colours as text, one
// "#rrggbb","#rrggbb" line per entry (background, then text colour, as a list file holds
// them), and as HTML, the sample panel's snippet for each entry.
QMimeData* pairsMimeData(const std::vector<ColorPair>& pairs);
// The rows of `indexes` (one per row, however many cells of it are selected), in order.
std::vector<int> rowsOf(const QModelIndexList& indexes);

// The local files a drop carries when every one of them is a list file (".csv", in any case);
// empty otherwise, and for data without files.
QStringList droppedListFiles(const QMimeData* data);
// The drop carries files at all (the favourites window refuses them, saying so).
bool carriesFiles(const QMimeData* data);

}  // namespace pigmix
