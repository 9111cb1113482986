#pragma once

// Models shared by the contrast tests: the shown-ratio rule as written, the colours of a limit
// box one by one, and a chi-square check of equal frequencies.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/color.h"
#include "core/random.h"

namespace pigmix::test {

inline ChannelLimits box(int minRed, int maxRed, int minGreen, int maxGreen, int minBlue,
                         int maxBlue) {
    return {true, minRed, maxRed, minGreen, maxGreen, minBlue, maxBlue};
}

// The rule as written, with no shortcut: the shown ratio is at least the minimum.
inline bool shownAtLeast(double ratio, double minRatio) {
    return std::floor(ratio * 100 + 1e-9) / 100 >= minRatio;
}

inline std::vector<ColorValue> colorsIn(const ChannelLimits& l) {
    std::vector<ColorValue> colors;
    for (int b = l.minBlue; b <= l.maxBlue; ++b) {
        for (int g = l.minGreen; g <= l.maxGreen; ++g) {
            for (int r = l.minRed; r <= l.maxRed; ++r) colors.push_back(makeColor(r, g, b));
        }
    }
    return colors;
}

// The chi-square value exceeded with probability 0.1 % (Wilson-Hilferty): with fixed seeds a
// fault in the weighting fails while a sound draw never does.
inline double chiSquareCritical(double df) {
    return df * std::pow(1 - 2 / (9 * df) + 3.09 * std::sqrt(2 / (9 * df)), 3);
}

// Chi-square of `counts` against equal expectations.
inline bool looksUniform(const std::vector<int>& counts, int draws) {
    const double expected = static_cast<double>(draws) / counts.size();
    double chi = 0;
    for (int n : counts) chi += (n - expected) * (n - expected) / expected;
    const double critical = chiSquareCritical(counts.size() - 1.0);
    EXPECT_LT(chi, critical) << counts.size() << " categories";
    return chi < critical;
}

}  // namespace pigmix::test
