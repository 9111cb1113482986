#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/color.h"

namespace pigmix {

class PairList;
class FavList;

// The orders 並べ替え puts a list in. Every sort is stable: entries with equal keys keep their
// order, and entries whose texts are no colours (no key) go last, in their order.
enum class ListOrder {
    RatioAscending,   // contrastRatio of the entry, smallest first
    RatioDescending,  // largest first
    Lightness,        // the background's OKLCH lightness L, darkest first
    Hue,              // the background's OKLCH hue, 0° on; greys (no hue) first
};

// The key an entry sorts by; none for no key. Greys sort by hue before every hue.
std::optional<double> listOrderKey(ListOrder order, ColorValue background, ColorValue text);

// The colours of an entry as the panel reads them (hexToColor); false when either text is no
// colour.
bool entryColors(std::string_view background, std::string_view text, ColorValue& backgroundValue,
                 ColorValue& textValue);

// The colours of entry i, as entryColors; called from several threads at once.
using EntryColorsOf = std::function<bool(std::size_t i, ColorValue& background, ColorValue& text)>;

// What a sort has done so far, in entries looked at, of about three per entry; it may be read
// from another thread while the sort runs.
struct SortProgress {
    std::atomic<std::uint64_t> done{0};
    std::uint64_t total = 0;
};

// The permutation that sorts `count` entries: entry i of the sorted list is entry result[i]
// of the list as it is. Four bytes an entry; the keys are computed again where needed instead
// of being kept (and, while it runs, those of one group of nearly equal keys at a time).
// Spreads the work over up to `threads` threads (0: as many as the machine has, at most 8).
std::vector<std::uint32_t> sortedOrder(std::size_t count, ListOrder order,
                                       const EntryColorsOf& colorsOf,
                                       SortProgress* progress = nullptr, unsigned threads = 0);
std::vector<std::uint32_t> sortedOrder(const PairList& list, ListOrder order,
                                       SortProgress* progress = nullptr, unsigned threads = 0);
std::vector<std::uint32_t> sortedOrder(const FavList& list, ListOrder order,
                                       SortProgress* progress = nullptr, unsigned threads = 0);

// Whether the order leaves every entry where it is.
bool isIdentityOrder(const std::vector<std::uint32_t>& order);

}  // namespace pigmix
