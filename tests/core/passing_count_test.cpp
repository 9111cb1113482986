#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "core/contrast.h"

namespace pigmix {
namespace {

ChannelLimits box(int minRed, int maxRed, int minGreen, int maxGreen, int minBlue, int maxBlue) {
    return {true, minRed, maxRed, minGreen, maxGreen, minBlue, maxBlue};
}

// The rule as written: the shown ratio is at least the minimum.
bool shownAtLeast(ColorValue a, ColorValue b, double minRatio) {
    return std::floor(contrastRatio(a, b) * 100 + 1e-9) / 100 >= minRatio;
}

template <typename Each>
void forEachColor(const ChannelLimits& l, Each each) {
    for (int b = l.minBlue; b <= l.maxBlue; ++b)
        for (int g = l.minGreen; g <= l.maxGreen; ++g)
            for (int r = l.minRed; r <= l.maxRed; ++r) each(makeColor(r, g, b));
}

TEST(PassingCount, TheWholeCubeAt21HoldsOnlyBlackAndWhite) {
    const ChannelLimits all;  // every colour
    EXPECT_EQ(countPassingPairs(all, all, 21, 500), 2u);  // black on white, white on black
    EXPECT_EQ(countPassingColors(all, 0xFFFFFF, 21), 1u);
    EXPECT_EQ(countPassingColors(all, 0x000000, 21), 1u);
    EXPECT_EQ(countPassingColors(all, 0x808080, 21), 0u);
    EXPECT_EQ(countPassingColors(all, 0x000000, 1), 1u << 24);
    // Plenty at an everyday ratio: the count stops at the cap.
    EXPECT_EQ(countPassingPairs(all, all, 4.5, 500), 500u);
    EXPECT_EQ(countPassingPairs(all, all, 1, 7), 7u);
    EXPECT_EQ(countPassingPairs(all, all, 21.01, 500), 0u);
    // No box at all.
    EXPECT_EQ(countPassingPairs(box(10, 5, 0, 255, 0, 255), all, 1, 500), 0u);
    EXPECT_EQ(countPassingColors(box(10, 5, 0, 255, 0, 255), 0, 1), 0u);
}

TEST(PassingCount, MatchesCountingEveryPairOfSmallBoxes) {
    const struct {
        ChannelLimits backgrounds, texts;
        double minRatio;
    } cases[] = {
        {box(0, 7, 0, 7, 0, 7), box(248, 255, 248, 255, 248, 255), 20.0},
        {box(0, 7, 0, 7, 0, 7), box(248, 255, 248, 255, 248, 255), 20.6},
        // Both boxes span dark and light: passing pairs either way round, none in between.
        {box(0, 255, 0, 0, 0, 0), box(0, 0, 0, 255, 0, 0), 11.5},
        {box(0, 255, 0, 0, 250, 255), box(0, 0, 0, 255, 0, 3), 7.0},
        {box(100, 110, 100, 110, 100, 110), box(0, 255, 0, 0, 0, 0), 4.5},
        {box(0, 20, 0, 20, 0, 0), box(200, 255, 255, 255, 0, 255), 20.75},
        {box(0, 3, 0, 3, 0, 3), box(0, 3, 0, 3, 0, 3), 1.0},
    };
    for (const auto& c : cases) {
        std::uint64_t pairs = 0;
        forEachColor(c.backgrounds, [&](ColorValue b) {
            forEachColor(c.texts, [&](ColorValue t) { pairs += shownAtLeast(b, t, c.minRatio); });
        });
        SCOPED_TRACE(c.minRatio);
        EXPECT_EQ(countPassingPairs(c.backgrounds, c.texts, c.minRatio, UINT64_MAX), pairs);
        if (pairs > 1) {
            EXPECT_EQ(countPassingPairs(c.backgrounds, c.texts, c.minRatio, pairs - 1), pairs - 1);
        }
        EXPECT_EQ(countPassingPairs(c.backgrounds, c.texts, c.minRatio, pairs + 1), pairs);

        for (ColorValue other : {0x000000u, 0xFFFFFFu, 0x777777u, 0x2040A0u}) {
            std::uint64_t colors = 0;
            forEachColor(c.texts, [&](ColorValue t) { colors += shownAtLeast(t, other, c.minRatio); });
            EXPECT_EQ(countPassingColors(c.texts, other, c.minRatio), colors) << std::hex << other;
        }
    }
}

}  // namespace
}  // namespace pigmix
