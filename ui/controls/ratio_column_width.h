#pragma once

class QHeaderView;

namespace pigmix {

// The lists' ratio column ("21.00" at most) is given its narrow width whenever it appears.
inline constexpr int kRatioColumnWidth = 36;
void keepRatioColumnWidth(QHeaderView* header, int column);

}  // namespace pigmix
