#include "lists/list_order.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/contrast.h"
#include "lists/fav_list.h"
#include "lists/pair_list.h"
#include "lists/parallel_parts.h"

namespace pigmix {

namespace {

// Hue of a colour whose chroma is below this is none: OKLab gives greys a and b of a few
// 1e-8, the least tinted colour of the 8-bit grid has a chroma of about 2e-3.
constexpr double kGreyChroma = 1e-4;

constexpr std::size_t kBuckets = 1 << 16;
// Groups up to this size are sorted on their keys, computed into a buffer; larger ones are
// split again into buckets over their own key range.
constexpr std::size_t kSortedDirectly = 1 << 15;
// Below this the threads cost more than they save.
constexpr std::size_t kEntriesPerThread = 1 << 16;

// A key for the buckets, in 0 … 1, and none. Greys' hue is below every hue, no key above all.
struct KeyRange {
    double low, high;
};

KeyRange rangeOf(ListOrder order) {
    switch (order) {
        case ListOrder::RatioAscending:
            return {1.0, 21.0};
        case ListOrder::RatioDescending:
            return {-21.0, -1.0};
        case ListOrder::Lightness:
            return {0.0, 1.0};
        case ListOrder::Hue:
            return {-1.0, 360.0};
    }
    return {0.0, 1.0};
}

class Sorter {
  public:
    Sorter(std::size_t count, ListOrder order, const EntryColorsOf& colorsOf,
           SortProgress* progress, unsigned threads)
        : count_(count),
          order_(order),
          colorsOf_(colorsOf),
          range_(rangeOf(order)),
          progress_(progress),
          threads_(partsFor(count, kEntriesPerThread, threads)) {}

    std::vector<std::uint32_t> run() {
        std::vector<std::uint32_t> result(count_);
        if (count_ == 0) return result;
        // One bucket more, the last, for the entries without a key.
        std::vector<std::vector<std::uint32_t>> counts(threads_,
                                                       std::vector<std::uint32_t>(kBuckets + 1));
        runInParts(threads_, [&](unsigned part) {
            const auto [from, to] = partRange(count_, part, threads_);
            std::vector<std::uint32_t>& mine = counts[part];
            for (std::size_t i = from; i < to; ++i) {
                ++mine[bucketOf(keyOf(i), range_)];
                tick(i);
            }
        });
        // Each thread's part goes after the earlier parts' entries of the same bucket: stable.
        std::vector<std::size_t> starts(kBuckets + 2);
        std::size_t at = 0;
        for (std::size_t b = 0; b <= kBuckets; ++b) {
            starts[b] = at;
            for (unsigned part = 0; part < threads_; ++part) {
                const std::uint32_t n = counts[part][b];
                counts[part][b] = static_cast<std::uint32_t>(at);
                at += n;
            }
        }
        starts[kBuckets + 1] = at;
        runInParts(threads_, [&](unsigned part) {
            const auto [from, to] = partRange(count_, part, threads_);
            std::vector<std::uint32_t>& next = counts[part];
            for (std::size_t i = from; i < to; ++i) {
                result[next[bucketOf(keyOf(i), range_)]++] = static_cast<std::uint32_t>(i);
                tick(i);
            }
        });
        counts.clear();
        // The buckets are sorted each on their own; the last holds no key and stays as it is.
        std::vector<std::size_t> bucketsOf(threads_ + 1, kBuckets);
        bucketsOf[0] = 0;
        std::size_t bucket = 0;
        for (unsigned part = 1; part < threads_; ++part) {
            const std::size_t goal = starts[kBuckets] * part / threads_;
            while (bucket < kBuckets && starts[bucket] < goal) ++bucket;
            bucketsOf[part] = bucket;
        }
        runInParts(threads_, [&](unsigned part) {
            std::vector<std::pair<double, std::uint32_t>> keys;
            for (std::size_t b = bucketsOf[part]; b < bucketsOf[part + 1]; ++b)
                sortGroup(result.data() + starts[b], starts[b + 1] - starts[b], keys);
        });
        if (progress_) progress_->done = progress_->total;
        return result;
    }

  private:
    double keyOf(std::size_t i) const {
        ColorValue background = 0, text = 0;
        if (!colorsOf_(i, background, text)) return std::numeric_limits<double>::infinity();
        return *listOrderKey(order_, background, text);
    }

    static std::size_t bucketOf(double key, const KeyRange& range) {
        if (!(key <= range.high)) return kBuckets;  // no key
        const double scaled = (key - range.low) / (range.high - range.low) * kBuckets;
        if (!(scaled > 0)) return 0;
        return std::min(kBuckets - 1, static_cast<std::size_t>(scaled));
    }

    void tick(std::size_t i) const {
        if (progress_ && (i & 0xFFFF) == 0) progress_->done += 0x10000;
    }

    // Sorts `n` entries of a bucket by key, ties by their place in the list.
    void sortGroup(std::uint32_t* group, std::size_t n,
                   std::vector<std::pair<double, std::uint32_t>>& keys) const {
        if (n < 2) return;
        if (n > kSortedDirectly) {
            splitGroup(group, n, keys);
            return;
        }
        keys.resize(n);
        for (std::size_t j = 0; j < n; ++j) keys[j] = {keyOf(group[j]), group[j]};
        std::sort(keys.begin(), keys.end());
        for (std::size_t j = 0; j < n; ++j) group[j] = keys[j].second;
        if (progress_) progress_->done += n;
    }

    // A large group: buckets again over its own key range, which ends at equal keys.
    void splitGroup(std::uint32_t* group, std::size_t n,
                    std::vector<std::pair<double, std::uint32_t>>& keys) const {
        double low = std::numeric_limits<double>::infinity();
        double high = -low;
        for (std::size_t j = 0; j < n; ++j) {
            const double key = keyOf(group[j]);
            low = std::min(low, key);
            high = std::max(high, key);
        }
        if (!(low < high)) return;  // all equal: already in the list's order
        const KeyRange range{low, high};
        std::vector<std::uint32_t> counts(kBuckets + 2);
        for (std::size_t j = 0; j < n; ++j) ++counts[bucketOf(keyOf(group[j]), range) + 1];
        for (std::size_t b = 1; b < counts.size(); ++b) counts[b] += counts[b - 1];
        const std::vector<std::uint32_t> copy(group, group + n);
        std::vector<std::uint32_t> next(counts.begin(), counts.end() - 1);
        for (std::uint32_t entry : copy) group[next[bucketOf(keyOf(entry), range)]++] = entry;
        for (std::size_t b = 0; b < kBuckets; ++b)
            sortGroup(group + counts[b], counts[b + 1] - counts[b], keys);
    }

    std::size_t count_;
    ListOrder order_;
    const EntryColorsOf& colorsOf_;
    KeyRange range_;
    SortProgress* progress_;
    unsigned threads_;
};

template <class List>
EntryColorsOf colorsOfList(const List& list) {
    return [&list](std::size_t i, ColorValue& background, ColorValue& text) {
        return list.colorValues(i, background, text);
    };
}

}  // namespace

std::optional<double> listOrderKey(ListOrder order, ColorValue background, ColorValue text) {
    switch (order) {
        case ListOrder::RatioAscending:
            return contrastRatio(background, text);
        case ListOrder::RatioDescending:
            return -contrastRatio(background, text);
        case ListOrder::Lightness:
            return toOklab(background).L;
        case ListOrder::Hue: {
            const Oklab lab = toOklab(background);
            if (std::hypot(lab.a, lab.b) < kGreyChroma) return -1.0;
            double degrees = std::atan2(lab.b, lab.a) * (180.0 / 3.14159265358979323846);
            if (degrees < 0) degrees += 360.0;
            return degrees < 360.0 ? degrees : 0.0;
        }
    }
    return std::nullopt;
}

bool entryColors(std::string_view background, std::string_view text, ColorValue& backgroundValue,
                 ColorValue& textValue) {
    try {
        backgroundValue = hexToColor(background);
        textValue = hexToColor(text);
        return true;
    } catch (const ConversionError&) {
        return false;
    }
}

std::vector<std::uint32_t> sortedOrder(std::size_t count, ListOrder order,
                                       const EntryColorsOf& colorsOf, SortProgress* progress,
                                       unsigned threads) {
    if (progress) {
        progress->done = 0;
        progress->total = 3 * static_cast<std::uint64_t>(count);
    }
    return Sorter(count, order, colorsOf, progress, threads).run();
}

std::vector<std::uint32_t> sortedOrder(const PairList& list, ListOrder order,
                                       SortProgress* progress, unsigned threads) {
    return sortedOrder(list.size(), order, colorsOfList(list), progress, threads);
}

std::vector<std::uint32_t> sortedOrder(const FavList& list, ListOrder order, SortProgress* progress,
                                       unsigned threads) {
    return sortedOrder(list.size(), order, colorsOfList(list), progress, threads);
}

bool isIdentityOrder(const std::vector<std::uint32_t>& order) {
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] != i) return false;
    return true;
}

}  // namespace pigmix
