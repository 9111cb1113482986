#pragma once

#include <QString>
#include <functional>

#include "lists/list_order.h"

class QMenu;
class QWidget;

namespace pigmix {

// The 並べ替え sub-menu of a list's pop-up menu: by ratio (smallest or largest first), by the
// background's lightness and by its hue. Its object name is prefix + "SortMenu", its items'
// prefix + "SortRatioAscendingItem", "SortRatioDescendingItem", "SortLightnessItem",
// "SortHueItem".
QMenu* makeListOrderMenu(QWidget* parent, const QString& prefix,
                         std::function<void(ListOrder)> chosen);

}  // namespace pigmix
