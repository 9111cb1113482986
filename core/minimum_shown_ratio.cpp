#include "core/minimum_shown_ratio.h"

#include <bit>
#include <cstdint>
#include <limits>

namespace pigmix {

MinimumShownRatio::MinimumShownRatio(double minRatio) {
    if (std::isnan(minRatio)) {
        hundredths_ = std::numeric_limits<double>::quiet_NaN();  // nothing passes
    } else if (minRatio > 1e6) {
        hundredths_ = std::numeric_limits<double>::infinity();
    } else if (minRatio < -1e6) {
        hundredths_ = -std::numeric_limits<double>::infinity();
    } else {
        // Smallest n with n / 100.0 >= minRatio, exactly as the shown value is compared.
        double n = std::ceil(minRatio * 100.0);
        while ((n - 1.0) / 100.0 >= minRatio) n -= 1.0;
        while (n / 100.0 < minRatio) n += 1.0;
        hundredths_ = n;
    }
}

namespace {

// Non-negative doubles order like their bit patterns.
std::uint64_t bitsOf(double v) { return std::bit_cast<std::uint64_t>(v); }
double valueOf(std::uint64_t bits) { return std::bit_cast<double>(bits); }

}  // namespace

double MinimumShownRatio::darkLimit(double other) const {
    if (!(other > 0) || !passesLuminances(0.0, other)) return -1.0;
    // pass(low) holds, pass(high) fails or high is `other` itself (excluded).
    std::uint64_t low = bitsOf(0.0), high = bitsOf(other);
    while (high - low > 1) {
        const std::uint64_t mid = low + (high - low) / 2;
        if (passesLuminances(valueOf(mid), other)) {
            low = mid;
        } else {
            high = mid;
        }
    }
    return valueOf(low);
}

double MinimumShownRatio::lightLimit(double other) const {
    constexpr double kAbove = 4.0;  // beyond every luminance
    if (!(other >= 0) || !passesLuminances(kAbove, other)) {
        return std::numeric_limits<double>::infinity();
    }
    if (passesLuminances(other, other)) return other;
    // pass(low) fails, pass(high) holds.
    std::uint64_t low = bitsOf(other), high = bitsOf(kAbove);
    while (high - low > 1) {
        const std::uint64_t mid = low + (high - low) / 2;
        if (passesLuminances(valueOf(mid), other)) {
            high = mid;
        } else {
            low = mid;
        }
    }
    return valueOf(high);
}

}  // namespace pigmix
