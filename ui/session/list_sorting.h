#pragma once

#include "lists/list_order.h"

class QWidget;

namespace pigmix {

class Session;

enum class SortedList { TempList, Favourites };

// 並べ替え: the list put in `order` as one edit of the history (the journal follows it as the
// list's new content). The order, and the list arranged in it, are worked out on other
// threads; while that takes long, a progress window shows over `parent` and the windows keep
// painting, though they take no input nor a second start's files until the list is in its new
// order.
void sortList(Session& session, SortedList list, ListOrder order, QWidget* parent);

}  // namespace pigmix
