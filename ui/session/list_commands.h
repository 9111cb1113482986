#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/color.h"
#include "lists/fav_file.h"
#include "lists/fav_list.h"
#include "lists/pair_list.h"

namespace pigmix {

class Session;

// One edit of a list as the history keeps it: done (apply) and undone (revert) on the session's
// list models, which announce the change by their own signals. A block of entries taken out of
// a list is kept by the edit alone: while the edit is done it holds it, while it is undone the
// list does; it is moved, never copied.
class ListEdit {
  public:
    enum class Target { TempList, Favourites };

    virtual ~ListEdit() = default;
    virtual Target target() const = 0;
    virtual void apply(Session& session) = 0;
    virtual void revert(Session& session) = 0;
};

// The temporary list.
std::unique_ptr<ListEdit> tempInsertEdit(int row, ColorPair entry);
std::unique_ptr<ListEdit> tempBlockInsertEdit(int row, std::vector<ColorPair> entries);
std::unique_ptr<ListEdit> tempReplaceEdit(int row, ColorPair entry);
std::unique_ptr<ListEdit> tempEraseEdit(int row);
// Takes every entry the list holds when it is applied first.
std::unique_ptr<ListEdit> tempClearEdit();
// The list put in `order` (lists/list_order.h); undone, back as it was. Keeps the order alone,
// four bytes an entry; `made`, the list already arranged so, is what the first apply puts in.
std::unique_ptr<ListEdit> tempOrderEdit(std::vector<std::uint32_t> order,
                                        std::optional<PairList::Arrangement> made = std::nullopt);

// The favourites.
std::unique_ptr<ListEdit> favInsertEdit(int row, FavItem item);
std::unique_ptr<ListEdit> favReplaceEdit(int row, FavItem item);
std::unique_ptr<ListEdit> favEraseEdit(int row);
std::unique_ptr<ListEdit> favSwapEdit(int first, int second);
std::unique_ptr<ListEdit> favOrderEdit(std::vector<std::uint32_t> order,
                                       std::optional<FavList::Arrangement> made = std::nullopt);

}  // namespace pigmix
