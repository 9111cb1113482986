/*
 * Sorts the red-green pairs of one colour box by their summed luminance and counts how many of its
 * colours lie below, or pass against, a given luminance. The constructor builds parallel arrays of
 * sums and packed pairs, the list of blue luminances, and a bucket index over the sums. Both
 * counting queries then make one narrowed search per blue through columnsUpTo, so they never visit
 * the colours singly. The column and blue indices they work in turn back into a colour through
 * color().
 */
#include "core/luminance_columns.h"

#include <algorithm>
#include <numeric>

#include "core/srgb_tables.h"

namespace pigmix {

namespace {

// First index in [first, last) where `test` is false, for a test that is true then false.
template <typename Test>
std::uint32_t firstFalse(std::uint32_t first, std::uint32_t last, Test test) {
    // Columns before `first` pass the test and those from `last` on count as failing, so a range
    // that passes throughout gives back its end.
    while (first < last) {
        const std::uint32_t mid = first + (last - first) / 2;
        if (test(mid)) {
            first = mid + 1;
        } else {
            last = mid;
        }
    }
    return first;
}

}  // namespace

bool LuminanceColumns::Box::empty() const {
    for (int i = 0; i < 3; ++i) {
        if (min[i] > max[i]) return true;
    }
    return false;
}

std::uint64_t LuminanceColumns::Box::size() const {
    // An inverted axis would contribute a zero or negative factor, which the unsigned product
    // could not represent.
    if (empty()) return 0;
    std::uint64_t n = 1;
    for (int i = 0; i < 3; ++i) n *= static_cast<std::uint64_t>(max[i] - min[i] + 1);
    return n;
}

LuminanceColumns::Box LuminanceColumns::boxOf(const ChannelLimits& limits, bool* faithful) {
    if (faithful) *faithful = true;
    if (!limits.enabled) return Box{{0, 0, 0}, {255, 255, 255}};
    const int given[6] = {limits.minRed,   limits.maxRed,  limits.minGreen,
                          limits.maxGreen, limits.minBlue, limits.maxBlue};
    Box box{};
    bool same = true;
    for (int i = 0; i < 3; ++i) {
        box.min[i] = std::clamp(given[2 * i], 0, 255);
        box.max[i] = std::clamp(given[2 * i + 1], 0, 255);
        same = same && box.min[i] == given[2 * i] && box.max[i] == given[2 * i + 1];
    }
    // Clamping keeps an inverted range such as 200 to 100 inverted, so the box is empty and not
    // faithful. A range of 300 to 400 becomes the single value 255, also not faithful.
    if (faithful) *faithful = same && !box.empty();
    return box;
}

LuminanceColumns::LuminanceColumns(const Box& box) : box_(box) {
    // The arrays stay empty here: the counting queries give zero, but minLuminance, maxLuminance
    // and color need a non-empty box.
    if (box.empty()) return;
    const SrgbTables& t = SrgbTables::instance();
    struct Column {
        double sum;
        std::uint16_t rg;
    };
    std::vector<Column> order;
    order.reserve(static_cast<std::size_t>(box.max[0] - box.min[0] + 1) *
                  (box.max[1] - box.min[1] + 1));
    for (int g = box.min[1]; g <= box.max[1]; ++g) {
        for (int r = box.min[0]; r <= box.max[0]; ++r) {
            // Red 18 and green 52 pack to 52 * 256 + 18 = 13330. Adding red and green first
            // matches SrgbTables::luminance, so adding the blue later gives the identical double.
            order.push_back({t.red[r] + t.green[g], static_cast<std::uint16_t>(r | g << 8)});
        }
    }
    // Breaking ties by the unique packed pair gives one fixed order, which std::sort alone does
    // not promise for equal sums.
    std::sort(order.begin(), order.end(), [](const Column& a, const Column& b) {
        return a.sum < b.sum || (a.sum == b.sum && a.rg < b.rg);
    });
    sums_.reserve(order.size());
    columns_.reserve(order.size());
    for (const Column& c : order) {
        sums_.push_back(c.sum);
        columns_.push_back(c.rg);
    }
    for (int b = box.min[2]; b <= box.max[2]; ++b) blues_.push_back(t.blue[b]);

    // The largest sum lands at the top of the bucket range; a box whose only pair is black has sum
    // 0, and scale 0 puts it in bucket 0.
    bucketScale_ = sums_.back() > 0 ? (kBuckets - 1) / sums_.back() : 0;
    bucketStart_.assign(kBuckets + 1, columnCount());
    // Going downwards lets the lowest column of each bucket write last. The loop after it gives
    // empty buckets the start of the next filled one.
    for (std::uint32_t c = columnCount(); c-- > 0;) {
        bucketStart_[std::min(kBuckets - 1, static_cast<int>(sums_[c] * bucketScale_))] = c;
    }
    for (int k = kBuckets - 1; k-- > 0;)
        bucketStart_[k] = std::min(bucketStart_[k], bucketStart_[k + 1]);
}

std::uint32_t LuminanceColumns::columnsUpTo(double limit, double blue, bool inclusive) const {
    // Bounded before the cast, because converting a double outside the range of int is undefined.
    // A blue brighter than the limit makes y negative and leaves k at 0.
    const double y = (limit - blue) * bucketScale_;
    int k = 0;
    if (y >= kBuckets - 1) {
        k = kBuckets - 1;
    } else if (y > 0) {
        k = static_cast<int>(y);
    }
    // Sums two buckets away differ from limit - blue by far more than any rounding.
    const std::uint32_t first = bucketStart_[std::max(0, k - 1)];
    // For k = 100 the search covers buckets 99 to 101; for the last bucket it ends at the extra
    // entry, which holds columnCount().
    const std::uint32_t last = bucketStart_[std::min(kBuckets, k + 2)];
    if (inclusive) {
        return firstFalse(first, last, [&](std::uint32_t c) { return sums_[c] + blue <= limit; });
    }
    return firstFalse(first, last, [&](std::uint32_t c) { return sums_[c] + blue < limit; });
}

ColorValue LuminanceColumns::color(std::uint32_t column, std::uint32_t blue) const {
    const std::uint16_t c = columns_[column];
    return makeColor(c & 0xFF, c >> 8, box_.min[2] + static_cast<int>(blue));
}

double LuminanceColumns::minLuminance() const { return luminance(0, 0); }

double LuminanceColumns::maxLuminance() const {
    return luminance(columnCount() - 1, blueCount() - 1);
}

LuminanceColumns::Passing LuminanceColumns::passing(double other, const MinimumShownRatio& ratio,
                                                    bool ranges) const {
    Passing result;
    const std::uint32_t n = columnCount();
    if (ranges) {
        result.low.resize(blueCount());
        result.highStart.resize(blueCount());
    }
    // Below `other` the passing luminances are those up to darkLimit, above it those from
    // lightLimit on.
    const double dark = ratio.darkLimit(other);
    const double light = ratio.lightLimit(other);
    for (std::uint32_t j = 0; j < blueCount(); ++j) {
        // Both limits pass themselves, hence <= on the dark side and < on the light side. The dark
        // limit is below `other` and the light one is not, so no colour is counted twice. A limit
        // of -1 or infinity means that side contributes nothing.
        const std::uint32_t low = dark < 0 ? 0 : columnsUpTo(dark, blues_[j], true);
        const std::uint32_t high = light > 2 ? n : columnsUpTo(light, blues_[j], false);
        result.lowTotal += low;
        result.highTotal += n - high;
        if (ranges) {
            result.low[j] = low;
            result.highStart[j] = high;
        }
    }
    return result;
}

std::uint64_t LuminanceColumns::countBelow(double limit, std::uint32_t* perBlue) const {
    std::uint64_t total = 0;
    for (std::uint32_t j = 0; j < blueCount(); ++j) {
        const std::uint32_t k = columnsUpTo(limit, blues_[j], false);
        // A non-null perBlue must have room for blueCount() entries.
        if (perBlue) perBlue[j] = k;
        total += k;
    }
    return total;
}

}  // namespace pigmix
