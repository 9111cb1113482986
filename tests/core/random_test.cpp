/*
 * Pins the exact numbers RandomSource produces, how randomColor uses them, and the seed made from
 * a time of day. The expected values are literals, so a change to the generator's step, or to the
 * number or order of draws, shows up as a failure.
 */
#include "core/random.h"

#include <gtest/gtest.h>

namespace pigmix {
namespace {

ChannelLimits limits(int minRed, int maxRed, int minGreen, int maxGreen, int minBlue, int maxBlue) {
    return {true, minRed, maxRed, minGreen, maxGreen, minBlue, maxBlue};
}

TEST(RandomSource, StepsTheSeedAndScalesTheUpperBits) {
    // The rows fit seedAfter = seed * 134775813 + 1 modulo 2^32 and draw = seedAfter * n / 2^32,
    // cut down: seed 5 gives 673879066.
    const struct {
        std::uint32_t seed, n, draw, seedAfter;
    } cases[] = {
        {0, 1, 0, 1},
        {0, 16777216, 0, 1},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 4160191483u, 4160191484u},
        {43200000, 16777216, 1620567553u >> 8, 1620567553u},
        {43200000, 256, 1620567553u >> 24, 1620567553u},
        {5, 1, 0, 673879066u},
    };
    for (const auto& c : cases) {
        RandomSource source(c.seed);
        EXPECT_EQ(source.Random(c.n), c.draw) << c.seed << " " << c.n;
        EXPECT_EQ(source.seed(), c.seedAfter) << c.seed << " " << c.n;
    }
}

TEST(RandomColor, DrawsOnceWhenDisabledAndThriceWhenEnabled) {
    ChannelLimits disabled;
    disabled.enabled = false;
    // Enabled rows draw red, green, then blue, with red in the low byte: 15938186 is blue 243,
    // green 50, red 138. A channel whose bounds are equal still uses up a draw.
    const struct {
        std::uint32_t seed;
        ChannelLimits limits;
        ColorValue color;
        std::uint32_t seedAfter;
    } cases[] = {
        {0, disabled, 0, 1},
        {0, ChannelLimits{}, 14419968, 3698175007u},
        {43200000, disabled, 6330342, 1620567553u},
        {43200000, limits(100, 200, 50, 50, 200, 255), 15938186, 3308462623u},
        // Disabled limits ignore the bounds, even impossible ones.
        {43200000, {false, 9, 9, 9, 9, 9, 9}, 6330342, 1620567553u},
        {0, limits(7, 7, 0, 0, 255, 255), makeColor(7, 0, 255), 3698175007u},
    };
    for (const auto& c : cases) {
        RandomSource source(c.seed);
        EXPECT_EQ(randomColor(source, c.limits), c.color) << c.seed;
        EXPECT_EQ(source.seed(), c.seedAfter) << c.seed;
        // This call steps the source again, so it must follow the seed check.
        EXPECT_EQ(randomColor(source, c.limits) >> 24, 0u);
    }
}

TEST(RandomColor, StaysInsideTheLimits) {
    RandomSource source(12345);
    const ChannelLimits l = limits(10, 20, 0, 1, 254, 255);
    for (int i = 0; i < 2000; ++i) {
        const ColorValue color = randomColor(source, l);
        ASSERT_GE(redOf(color), 10);
        ASSERT_LE(redOf(color), 20);
        ASSERT_LE(greenOf(color), 1);
        ASSERT_GE(blueOf(color), 254);
        ASSERT_EQ(color >> 24, 0u);
    }
}

TEST(SeedFromUtcTimeOfDay, CountsMillisecondsSinceMidnight) {
    // ((12 * 60 + 34) * 60 + 56) * 1000 + 789 = 45296789.
    EXPECT_EQ(seedFromUtcTimeOfDay(12, 34, 56, 789), 45296789u);
    EXPECT_EQ(seedFromUtcTimeOfDay(23, 59, 59, 999), 86399999u);
    EXPECT_EQ(seedFromUtcTimeOfDay(0, 0, 0, 0), 0u);
    EXPECT_EQ(seedFromUtcTimeOfDay(12, 0, 0, 0), 43200000u);
}

}  // namespace
}  // namespace pigmix
