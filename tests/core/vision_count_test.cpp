// Counting the colours and pairs that pass for every reader, which the batch's question about
// repeated pairs tells when 見え方でも満たす is on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "core/contrast.h"
#include "core/vision_counts.h"

namespace pigmix {
namespace {

ChannelLimits box(int minRed, int maxRed, int minGreen, int maxGreen, int minBlue, int maxBlue) {
    return {true, minRed, maxRed, minGreen, maxGreen, minBlue, maxBlue};
}

// The rule as written: the worst reader's shown ratio is at least the minimum.
bool shownAtLeastForEveryReader(ColorValue a, ColorValue b, double minRatio) {
    return std::floor(worstVisionRatio(a, b) * 100 + 1e-9) / 100 >= minRatio;
}

template <typename Each>
void forEachColor(const ChannelLimits& l, Each each) {
    for (int b = l.minBlue; b <= l.maxBlue; ++b)
        for (int g = l.minGreen; g <= l.maxGreen; ++g)
            for (int r = l.minRed; r <= l.maxRed; ++r) each(makeColor(r, g, b));
}

TEST(VisionPassingCount, TheWholeCubeAt21HoldsOnlyBlackAndWhite) {
    const ChannelLimits all;
    EXPECT_EQ(countVisionPassingPairs(all, all, 21, 500), 2u);
    EXPECT_EQ(countVisionPassingColors(all, 0xFFFFFF, 21, 500), 1u);
    EXPECT_EQ(countVisionPassingColors(all, 0x808080, 21, 500), 0u);
    EXPECT_EQ(countVisionPassingColors(all, 0x000000, 1, UINT64_MAX), 1u << 24);
    EXPECT_EQ(countVisionPassingPairs(all, all, 4.5, 500), 500u);
    EXPECT_EQ(countVisionPassingPairs(all, all, 21.01, 500), 0u);
    EXPECT_EQ(countVisionPassingPairs(box(10, 5, 0, 255, 0, 255), all, 1, 500), 0u);
    EXPECT_EQ(countVisionPassingColors(box(10, 5, 0, 255, 0, 255), 0, 1, 500), 0u);
}

TEST(VisionPassingCount, MatchesJudgingEveryPairOfSmallBoxes) {
    const struct {
        ChannelLimits backgrounds, texts;
        double minRatio;
    } cases[] = {
        {box(0, 7, 0, 7, 0, 7), box(248, 255, 248, 255, 248, 255), 20.0},
        // Reds against greens: the plain ratio passes many that a red-blind reader cannot read.
        {box(0, 255, 0, 0, 0, 0), box(0, 0, 0, 255, 0, 0), 3.0},
        {box(0, 255, 0, 0, 250, 255), box(0, 0, 0, 255, 0, 3), 4.5},
        {box(100, 110, 100, 110, 100, 110), box(0, 255, 0, 0, 0, 0), 4.5},
        {box(0, 20, 0, 20, 0, 0), box(200, 255, 255, 255, 0, 255), 18.0},
        {box(0, 3, 0, 3, 0, 3), box(0, 3, 0, 3, 0, 3), 1.0},
    };
    for (const auto& c : cases) {
        std::uint64_t pairs = 0, plain = 0;
        forEachColor(c.backgrounds, [&](ColorValue b) {
            forEachColor(c.texts, [&](ColorValue t) {
                pairs += shownAtLeastForEveryReader(b, t, c.minRatio);
                plain += std::floor(contrastRatio(b, t) * 100 + 1e-9) / 100 >= c.minRatio;
            });
        });
        SCOPED_TRACE(c.minRatio);
        EXPECT_EQ(countVisionPassingPairs(c.backgrounds, c.texts, c.minRatio, UINT64_MAX), pairs);
        if (pairs > 1) {
            EXPECT_EQ(countVisionPassingPairs(c.backgrounds, c.texts, c.minRatio, pairs - 1),
                      pairs - 1);
        }
        // Every reader passing is stricter than the plain ratio.
        if (plain > 0 && c.minRatio > 1) EXPECT_LT(pairs, plain);

        for (ColorValue other : {0x000000u, 0xFFFFFFu, 0x777777u, 0x2040A0u, 0x00C000u}) {
            std::uint64_t colors = 0;
            forEachColor(c.texts, [&](ColorValue t) {
                colors += shownAtLeastForEveryReader(t, other, c.minRatio);
            });
            EXPECT_EQ(countVisionPassingColors(c.texts, other, c.minRatio, UINT64_MAX), colors)
                << std::hex << other;
        }
    }
}

}  // namespace
}  // namespace pigmix
