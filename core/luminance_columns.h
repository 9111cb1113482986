#pragma once

#include <cstdint>
#include <vector>

#include "core/color.h"
#include "core/minimum_shown_ratio.h"
#include "core/random.h"

namespace pigmix {

// The colours of one limit box as (red, green) columns sorted by their red-plus-green
// luminance, and the box's blues. For a fixed blue the luminance of column c grows with c,
// so every "passes against luminance L" set is, per blue, a prefix and a suffix of the order.
class LuminanceColumns {
  public:
    struct Box {
        int min[3], max[3];  // red, green, blue, inclusive
        bool operator==(const Box&) const = default;
        bool empty() const;
        std::uint64_t size() const;
    };
    // The box randomColor reads from the limits, clipped to 0-255; `faithful` is false when
    // clipping changed it (then randomColor itself could leave the box).
    static Box boxOf(const ChannelLimits& limits, bool* faithful = nullptr);

    // Per blue, the passing columns are [0, low) and [highStart, columnCount()).
    struct Passing {
        std::vector<std::uint32_t> low, highStart;
        std::uint64_t lowTotal = 0, highTotal = 0;
        std::uint64_t total() const { return lowTotal + highTotal; }
    };

    explicit LuminanceColumns(const Box& box);

    const Box& box() const { return box_; }
    std::uint32_t columnCount() const { return static_cast<std::uint32_t>(sums_.size()); }
    std::uint32_t blueCount() const { return static_cast<std::uint32_t>(blues_.size()); }
    double luminance(std::uint32_t column, std::uint32_t blue) const {
        return sums_[column] + blues_[blue];
    }
    ColorValue color(std::uint32_t column, std::uint32_t blue) const;
    double minLuminance() const;
    double maxLuminance() const;

    // The colours whose ratio with a colour of luminance `other` passes; the per-blue ranges
    // only when `ranges` is set.
    Passing passing(double other, const MinimumShownRatio& ratio, bool ranges = true) const;
    // Per blue, how many columns have a luminance below `limit`, and their total.
    std::uint64_t countBelow(double limit, std::uint32_t* perBlue) const;

  private:
    // First column at or after which fl(sums_[c] + blue) compares false against `limit`, for
    // a comparison that holds for the darker columns: `inclusive` for <=, else <.
    std::uint32_t columnsUpTo(double limit, double blue, bool inclusive) const;

    static constexpr int kBuckets = 16384;
    Box box_;
    std::vector<double> sums_;            // red + green luminance, ascending
    std::vector<std::uint16_t> columns_;  // red | green << 8, in the same order
    std::vector<double> blues_;
    // bucketStart_[k]: the first column whose sum falls in bucket k or above; narrows every
    // search to a few columns.
    std::vector<std::uint32_t> bucketStart_;
    double bucketScale_ = 0;
};

}  // namespace pigmix
