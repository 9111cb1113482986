#pragma once

#include <functional>

namespace pigmix {

class ColorListView;

// The lists' ratio column gets, whenever it appears, the width that its heading and its widest
// text ("21.00") need in the list's font. `widen` hears the width the column adds to the list
// (0 once it has gone): the window grows by it, so that the column shows without scrolling
// sideways and no horizontal scroll bar takes a row.
int ratioColumnWidth(const ColorListView* view, int column);
void keepRatioColumnWidth(ColorListView* view, int column, std::function<void(int)> widen);

}  // namespace pigmix
