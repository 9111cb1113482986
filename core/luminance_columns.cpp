#include "core/luminance_columns.h"

#include <algorithm>
#include <numeric>

#include "core/srgb_tables.h"

namespace pigmix {

namespace {

// First index in [first, last) where `test` is false, for a test that is true then false.
template <typename Test>
std::uint32_t firstFalse(std::uint32_t first, std::uint32_t last, Test test) {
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
    if (faithful) *faithful = same && !box.empty();
    return box;
}

LuminanceColumns::LuminanceColumns(const Box& box) : box_(box) {
    if (box.empty()) return;
    const SrgbTables& t = SrgbTables::instance();
    std::vector<std::uint16_t> order;
    std::vector<double> sums;
    for (int g = box.min[1]; g <= box.max[1]; ++g) {
        for (int r = box.min[0]; r <= box.max[0]; ++r) {
            order.push_back(static_cast<std::uint16_t>(r | g << 8));
        }
    }
    std::vector<double> sumOf(65536);
    for (std::uint16_t c : order) sumOf[c] = t.red[c & 0xFF] + t.green[c >> 8];
    std::sort(order.begin(), order.end(), [&](std::uint16_t a, std::uint16_t b) {
        return sumOf[a] < sumOf[b] || (sumOf[a] == sumOf[b] && a < b);
    });
    columns_ = std::move(order);
    sums_.reserve(columns_.size());
    for (std::uint16_t c : columns_) sums_.push_back(sumOf[c]);
    for (int b = box.min[2]; b <= box.max[2]; ++b) blues_.push_back(t.blue[b]);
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
    for (std::uint32_t j = 0; j < blueCount(); ++j) {
        const double blue = blues_[j];
        const auto passes = [&](std::uint32_t c) {
            return ratio.passesLuminances(sums_[c] + blue, other);
        };
        // Below the other colour's luminance the ratio falls as c grows; from there on it rises.
        const std::uint32_t split =
            firstFalse(0, n, [&](std::uint32_t c) { return sums_[c] + blue < other; });
        const std::uint32_t low = firstFalse(0, split, passes);
        const std::uint32_t high =
            firstFalse(split, n, [&](std::uint32_t c) { return !passes(c); });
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
        const double blue = blues_[j];
        const std::uint32_t k =
            firstFalse(0, columnCount(), [&](std::uint32_t c) { return sums_[c] + blue < limit; });
        if (perBlue) perBlue[j] = k;
        total += k;
    }
    return total;
}

}  // namespace pigmix
