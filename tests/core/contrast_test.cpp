#include "core/contrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "core/contrast_draw_table.h"
#include "core/contrast_pair_table.h"
#include "core/minimum_shown_ratio.h"
#include "tests/core/contrast_test_support.h"

namespace pigmix {
namespace {

using test::box;
using test::chiSquareCritical;
using test::colorsIn;
using test::looksUniform;
using test::shownAtLeast;

// The model for the search and the tables: it tests each colour of the box by itself and keeps the
// order of colorsIn().
std::vector<ColorValue> passingIn(const ChannelLimits& l, ColorValue other, double minRatio) {
    std::vector<ColorValue> passing;
    for (ColorValue c : colorsIn(l)) {
        if (shownAtLeast(contrastRatio(c, other), minRatio)) passing.push_back(c);
    }
    return passing;
}

TEST(Contrast, KnownPairsReadAsPublished) {
    const struct {
        ColorValue a, b;
        const char* text;
    } cases[] = {
        {0x767676, 0xFFFFFF, "4.54:1"},  // the lightest grey that passes AA on white
        {0x777777, 0xFFFFFF, "4.47:1"},  {0x595959, 0xFFFFFF, "7.00:1"},
        {0x000000, 0xFFFFFF, "21.00:1"}, {0xFFFFFF, 0x000000, "21.00:1"},
        {0xFF0000, 0xFFFFFF, "8.59:1"},  // blue on white
        {0x0000FF, 0xFFFFFF, "3.99:1"},  // red on white
        {0x123456, 0x123456, "1.00:1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(contrastRatioText(contrastRatio(c.a, c.b)), c.text) << std::hex << c.a;
        // Exact equality is meant: swapping the two colours must not change even the last bit.
        EXPECT_EQ(contrastRatio(c.a, c.b), contrastRatio(c.b, c.a));
    }
    // The text above stops at two decimals; this pins the ratio behind it.
    EXPECT_NEAR(contrastRatio(0x767676, 0xFFFFFF), 4.5422, 1e-4);
}

TEST(Contrast, LuminanceDecodesEachChannelPiecewise) {
    EXPECT_EQ(relativeLuminance(0), 0.0);
    EXPECT_NEAR(relativeLuminance(0xFFFFFF), 1.0, 1e-15);
    // 10/255 is still on the straight part, 11/255 already on the curve.
    EXPECT_NEAR(relativeLuminance(0x0A0A0A), 10 / 255.0 / 12.92, 1e-15);
    EXPECT_NEAR(relativeLuminance(0x0B0B0B), std::pow((11 / 255.0 + 0.055) / 1.055, 2.4), 1e-15);
    EXPECT_NEAR(relativeLuminance(0x808080), 0.2158605, 1e-7);
    // One full channel alone yields its weight, which also shows that the lowest byte is red. The
    // three weights add up to 1.
    EXPECT_NEAR(relativeLuminance(0x0000FF), 0.2126, 1e-15);  // red
    EXPECT_NEAR(relativeLuminance(0x00FF00), 0.7152, 1e-15);
    EXPECT_NEAR(relativeLuminance(0xFF0000), 0.0722, 1e-15);
    // The top byte of a colour value must not influence the luminance.
    EXPECT_EQ(relativeLuminance(0xFF123456), relativeLuminance(0x123456));
}

TEST(Contrast, ShownRatioIsTruncatedNeverRoundedUp) {
    const struct {
        double ratio;
        const char* text;
    } cases[] = {
        {4.4999, "4.49:1"}, {4.499, "4.49:1"},   {4.5, "4.50:1"},   {4.4999999999999, "4.50:1"},
        {21.0, "21.00:1"},  {1.0, "1.00:1"},     {2.999, "2.99:1"}, {3.0099, "3.00:1"},
        {6.9999, "6.99:1"}, {12.345, "12.34:1"}, {7.0, "7.00:1"},
    };
    for (const auto& c : cases) EXPECT_EQ(contrastRatioText(c.ratio), c.text) << c.ratio;
}

// The limits themselves count as large and a size just below is not rounded up: 17.99 points is
// still normal text. Bold lowers the limit from 18 to 14 points.
TEST(Contrast, LargeTextFrom18PointOr14PointBold) {
    const struct {
        double points;
        bool bold;
        TextSize size;
    } cases[] = {
        {18, false, TextSize::Large},   {17.99, false, TextSize::Normal},
        {14, true, TextSize::Large},    {14, false, TextSize::Normal},
        {13.9, true, TextSize::Normal}, {24, false, TextSize::Large},
        {9, true, TextSize::Normal},
    };
    for (const auto& c : cases) EXPECT_EQ(textSizeOf(c.points, c.bold), c.size) << c.points;
}

TEST(Contrast, LevelsFollowTheShownRatio) {
    const struct {
        double ratio;
        bool aaNormal, aaLarge, aaaNormal, aaaLarge;
    } cases[] = {
        {4.4999, false, true, false, false},  // reads 4.49
        {4.5, true, true, false, true},
        {4.4999999999999, true, true, false, true},  // reads 4.50
        {2.999, false, false, false, false},
        {3.0, false, true, false, false},
        {6.9999, true, true, false, true},
        {7.0, true, true, true, true},
        {1.0, false, false, false, false},
        {21.0, true, true, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(meetsAA(c.ratio, TextSize::Normal), c.aaNormal) << c.ratio;
        EXPECT_EQ(meetsAA(c.ratio, TextSize::Large), c.aaLarge) << c.ratio;
        EXPECT_EQ(meetsAAA(c.ratio, TextSize::Normal), c.aaaNormal) << c.ratio;
        EXPECT_EQ(meetsAAA(c.ratio, TextSize::Large), c.aaaLarge) << c.ratio;
    }
    EXPECT_TRUE(meetsAA(contrastRatio(0x767676, 0xFFFFFF), TextSize::Normal));
    EXPECT_FALSE(meetsAA(contrastRatio(0x777777, 0xFFFFFF), TextSize::Normal));
}

TEST(Contrast, MinimumShownRatioAgreesWithTheRuleAsWritten) {
    std::mt19937 random(4);
    std::uniform_real_distribution<double> ratios(1.0, 21.0);
    for (int i = 0; i < 200000; ++i) {
        // Mostly ratios a hair around the hundredths, where truncation decides.
        const double base = std::round(ratios(random) * 100) / 100;
        // Even turns lie up to 3e-11 from a hundredth, while the rule's tolerance amounts to 1e-11
        // in the ratio. Two or three steps below thus fall to the hundredth beneath, and one step
        // below lands on the edge, where the rounding of doubles decides. The cast comes before
        // the subtraction because the unsigned result of random() would wrap.
        const double ratio =
            i % 2 ? ratios(random) : base + (static_cast<int>(random() % 7) - 3) * 1e-11;
        // Two turns in three use the hundredth itself as the minimum, so that the ratio falls
        // close to it; the rest use minimums that are not whole hundredths.
        const double minRatio = i % 3 ? base : ratios(random);
        ASSERT_EQ(MinimumShownRatio(minRatio).passes(ratio), shownAtLeast(ratio, minRatio))
            << ratio << " " << minRatio;
    }
    // Minimums outside the possible range from 1 to 21 still have an answer: below it each ratio
    // passes, above it none does. NaN lets nothing pass, as comparisons with it are false.
    EXPECT_TRUE(MinimumShownRatio(0.5).passes(1.0));
    EXPECT_FALSE(MinimumShownRatio(21.01).passes(21.0));
    EXPECT_FALSE(MinimumShownRatio(std::nan("")).passes(21.0));
}

TEST(Contrast, OklabMatchesPublishedValues) {
    // CSS Color 4's sample values for the sRGB primaries; white is (1, 0, 0).
    const struct {
        ColorValue color;
        double L, a, b;
    } cases[] = {
        {0x0000FF, 0.6279554, 0.2248631, 0.1258463},    // red
        {0x00FF00, 0.8664396, -0.2338876, 0.1794985},   // green
        {0xFF0000, 0.4520137, -0.0324570, -0.3115281},  // blue
        {0xFFFFFF, 1.0, 0.0, 0.0},
        {0x000000, 0.0, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        const Oklab lab = toOklab(c.color);
        EXPECT_NEAR(lab.L, c.L, 5e-7) << std::hex << c.color;
        EXPECT_NEAR(lab.a, c.a, 5e-7) << std::hex << c.color;
        EXPECT_NEAR(lab.b, c.b, 5e-7) << std::hex << c.color;
    }
    // Black and white differ in lightness alone, from 0 to 1, so their distance is 1.
    EXPECT_NEAR(deltaEOK(0x000000, 0xFFFFFF), 1.0, 1e-6);
    // The distance is the plain Euclidean one over L, a and b. Blue's a and b are negative, hence
    // the sums in the last two terms.
    EXPECT_NEAR(deltaEOK(0x0000FF, 0xFF0000),
                std::hypot(0.6279554 - 0.4520137, 0.2248631 + 0.0324570, 0.1258463 + 0.3115281),
                1e-6);
    EXPECT_EQ(deltaEOK(0x123456, 0x654321), deltaEOK(0x654321, 0x123456));
    EXPECT_EQ(deltaEOK(0x123456, 0x123456), 0.0);
}

// A box has at most 14 values per channel, 2744 colours, few enough to try each one for 300 random
// cases.
TEST(Contrast, NearestMatchesBruteForceOnSmallBoxes) {
    std::mt19937 random(11);
    for (int t = 0; t < 300; ++t) {
        int low[3], high[3];
        for (int i = 0; i < 3; ++i) {
            low[i] = static_cast<int>(random() % 256);
            high[i] = std::min(255, low[i] + static_cast<int>(random() % 14));
        }
        const ChannelLimits limits = box(low[0], high[0], low[1], high[1], low[2], high[2]);
        // Every fourth start is a corner of the box, so starts that already lie inside the limits
        // are covered; the others may be anywhere in the cube.
        const ColorValue start =
            t % 4 == 0 ? makeColor(low[0], low[1], low[2]) : random() & 0xFFFFFF;
        const ColorValue other = random() & 0xFFFFFF;
        const double minRatio = 1 + (random() % 400) / 20.0;
        std::optional<ColorValue> best;
        double bestDistance = 0;
        for (ColorValue c : passingIn(limits, other, minRatio)) {
            const double d = deltaEOK(start, c);
            // Of two colours at the same distance the smaller value wins, and the search under
            // test must break ties the same way. When nothing passes, best stays empty, and the
            // search must then return nothing as well.
            if (!best || d < bestDistance || (d == bestDistance && c < *best)) {
                best = c;
                bestDistance = d;
            }
        }
        ASSERT_EQ(nearestColorWithContrast(start, other, minRatio, limits), best)
            << std::hex << start << " " << other << " " << minRatio;
    }
}

TEST(Contrast, NearestOverTheWholeCube) {
    ChannelLimits all;
    // With the limits disabled the search covers the whole cube.
    all.enabled = false;
    // A passing start is its own answer; a failing grey goes to the nearer end.
    EXPECT_EQ(nearestColorWithContrast(0x000000, 0xFFFFFF, 4.5, all), 0x000000u);
    EXPECT_EQ(nearestColorWithContrast(0x000000, 0xFFFFFF, 21, all), 0x000000u);
    EXPECT_EQ(nearestColorWithContrast(0x010101, 0xFFFFFF, 21, all), 0x000000u);
    // Only black with white reaches 21, so no partner exists for a mid grey. The next case is a
    // colour for which even black and white stay below 7.
    EXPECT_EQ(nearestColorWithContrast(0x808080, 0x808080, 21, all), std::nullopt);
    EXPECT_EQ(nearestColorWithContrast(0x336699, 0x4477AA, 7, all), std::nullopt);
    // #777777 just fails on white; the grey below passes, and a tinted one is nearer still.
    const std::optional<ColorValue> fixed = nearestColorWithContrast(0x777777, 0xFFFFFF, 4.5, all);
    ASSERT_TRUE(fixed);
    // Read as blue, green, red: blue and green drop by one from 77 to 76 and red stays, a smaller
    // step than lowering all three.
    EXPECT_EQ(*fixed, 0x767677u);
    EXPECT_TRUE(meetsAA(contrastRatio(*fixed, 0xFFFFFF), TextSize::Normal));
    EXPECT_LT(deltaEOK(0x777777, *fixed), deltaEOK(0x777777, 0x767676));
}

TEST(Contrast, NearestOverTheWholeCubeMatchesBruteForce) {
    // Every one of the 16.7 M colours, in one pass for all cases: random starts and others at
    // the usual levels (answers on either side of the other colour), a grey pair, the near-black
    // pair where only a thin shell of light colours passes, and a mirrored mid grey on black.
    struct Case {
        ColorValue start, other;
        double minRatio;
    };
    std::vector<Case> cases = {{0x777777, 0xFFFFFF, 4.5},
                               {0x000817, 0x000C1B, 13.07},
                               {0x5A5A5A, 0x2B2B2B, 4.5},
                               {0x6E6E6E, 0x000000, 7}};
    std::mt19937 random(29);
    for (double ratio : {3.0, 4.5, 4.5, 4.5, 7.0, 7.0, 12.0}) {
        const ColorValue start = random() & 0xFFFFFF, other = random() & 0xFFFFFF;
        cases.push_back({start, other, ratio});
    }
    std::vector<Oklab> starts;
    for (const Case& c : cases) starts.push_back(toOklab(c.start));
    std::vector<std::optional<ColorValue>> best(cases.size());
    std::vector<double> bestDistance(cases.size());
    for (ColorValue color = 0; color < 0x1000000; ++color) {
        const Oklab lab = toOklab(color);
        for (std::size_t i = 0; i < cases.size(); ++i) {
            if (!shownAtLeast(contrastRatio(color, cases[i].other), cases[i].minRatio)) continue;
            const double dL = starts[i].L - lab.L, da = starts[i].a - lab.a,
                         db = starts[i].b - lab.b;
            const double d = std::sqrt(dL * dL + da * da + db * db);
            // Ascending values: a tie keeps the lower one.
            if (!best[i] || d < bestDistance[i]) {
                best[i] = color;
                bestDistance[i] = d;
            }
        }
    }
    // 12 against a colour of luminance 0.37 is out of reach of every colour.
    EXPECT_EQ(std::count(best.begin(), best.end(), std::nullopt), 1);
    ChannelLimits all;
    all.enabled = false;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        if (best[i]) EXPECT_EQ(deltaEOK(c.start, *best[i]), bestDistance[i]);
        EXPECT_EQ(nearestColorWithContrast(c.start, c.other, c.minRatio, all), best[i])
            << std::hex << c.start << " " << c.other << " " << c.minRatio;
    }
}

TEST(Contrast, NearestWithoutRoomGivesNone) {
    // Greys 100-110 never reach 4.5 against 128-grey; inverted limits hold no colour at all.
    EXPECT_EQ(nearestColorWithContrast(0, 0x808080, 4.5, box(100, 110, 100, 110, 100, 110)),
              std::nullopt);
    EXPECT_EQ(nearestColorWithContrast(0, 0xFFFFFF, 1, box(10, 5, 0, 255, 0, 255)), std::nullopt);
    // The draw takes its source by reference and needs an object it can modify. Dereferencing the
    // temporary unique_ptr provides one that lives until the call is over.
    EXPECT_EQ(randomPairWithContrast(*std::make_unique<RandomSource>(1), box(10, 5, 0, 255, 0, 255),
                                     ChannelLimits{}, 1),
              std::nullopt);
}

// The order of the table's numbering is its own affair, so both lists are sorted first. Equality
// then proves that no passing colour is missing or repeated and that no failing one is included.
TEST(ContrastDrawTable, NumbersEveryPassingColourOnce) {
    std::mt19937 random(5);
    for (int t = 0; t < 100; ++t) {
        int low[3], high[3];
        for (int i = 0; i < 3; ++i) {
            low[i] = static_cast<int>(random() % 256);
            high[i] = std::min(255, low[i] + static_cast<int>(random() % 30));
        }
        const ChannelLimits limits = box(low[0], high[0], low[1], high[1], low[2], high[2]);
        const ColorValue other = random() & 0xFFFFFF;
        const double minRatio = 1 + (random() % 200) / 10.0;
        const ContrastDrawTable table(limits, other, minRatio);
        std::vector<ColorValue> expected = passingIn(limits, other, minRatio);
        std::vector<ColorValue> numbered;
        for (std::uint32_t i = 0; i < table.count(); ++i) numbered.push_back(table.colorAt(i));
        std::sort(expected.begin(), expected.end());
        std::sort(numbered.begin(), numbered.end());
        ASSERT_EQ(numbered, expected) << std::hex << other << " " << minRatio;
    }
}

// While passing colours are common, the draw must behave just like drawing until one passes: the
// same colour, and the same state of the source afterwards. A minimum of 1 accepts the first draw;
// 3 makes some draws fail.
TEST(RandomColorWithContrast, IsDrawingUntilOnePassesWhilePassingIsCommon) {
    ChannelLimits disabled;
    disabled.enabled = false;
    for (const ChannelLimits& limits : {disabled, ChannelLimits{}, box(20, 200, 0, 255, 90, 90)}) {
        for (std::uint32_t seed = 0; seed < 300; ++seed) {
            const double minRatio = seed % 3 == 0 ? 1.0 : 3.0;
            RandomSource naive(seed * 7919u);
            ColorValue expected;
            do {
                expected = randomColor(naive, limits);
            } while (!shownAtLeast(contrastRatio(expected, 0x8080C0), minRatio));
            RandomSource source(seed * 7919u);
            EXPECT_EQ(randomColorWithContrast(source, limits, 0x8080C0, minRatio), expected);
            // Equal seeds show that the source was advanced exactly as far as in the plain loop,
            // so draws made later agree too.
            EXPECT_EQ(source.seed(), naive.seed());
        }
    }
}

// Four ways to have no answer: a grey that cannot reach 21, a box of greys too close to the other
// colour, a minimum beyond the scale, and inverted limits that hold no colour even for a minimum
// of 1. The unchanged seed means that a failed request does not disturb later draws.
TEST(RandomColorWithContrast, LeavesTheSourceAloneWhenNothingPasses) {
    const struct {
        ChannelLimits limits;
        ColorValue other;
        double minRatio;
    } cases[] = {
        {ChannelLimits{}, 0x808080, 21},
        {box(100, 110, 100, 110, 100, 110), 0x808080, 4.5},
        {box(0, 255, 0, 255, 0, 255), 0x000000, 21.01},
        {box(30, 20, 0, 255, 0, 255), 0x000000, 1},
    };
    for (const auto& c : cases) {
        RandomSource source(1234);
        EXPECT_EQ(randomColorWithContrast(source, c.limits, c.other, c.minRatio), std::nullopt);
        EXPECT_EQ(source.seed(), 1234u);
    }
}

// Against black only white reaches 21, one colour in 16777216, so redrawing until it turned up
// would take millions of draws on average. Unlike a request without an answer, this one does move
// the source on.
TEST(RandomColorWithContrast, FindsTheOnlyPassingColourOfTheCube) {
    ChannelLimits disabled;
    disabled.enabled = false;
    for (std::uint32_t seed : {0u, 1u, 99999u}) {
        RandomSource source(seed);
        EXPECT_EQ(randomColorWithContrast(source, disabled, 0x000000, 21), 0xFFFFFFu);
        EXPECT_NE(source.seed(), seed);
        EXPECT_EQ(randomColorWithContrast(source, ChannelLimits{}, 0xFFFFFF, 21), 0x000000u);
    }
}

TEST(RandomColorWithContrast, IsUniformOverThePassingColours) {
    // Common passing (the draws themselves mostly decide) and rare (the table mostly does).
    const struct {
        ChannelLimits limits;
        ColorValue other;
        double minRatio;
    } cases[] = {
        {box(0, 7, 0, 7, 0, 7), 0xFFFFFF, 18},
        {box(0, 255, 0, 255, 0, 255), 0x000000, 20.6},
        {box(60, 67, 200, 207, 30, 37), 0x000000, 9.2},
    };
    for (const auto& c : cases) {
        const std::vector<ColorValue> passing = passingIn(c.limits, c.other, c.minRatio);
        ASSERT_GT(passing.size(), 10u);
        std::map<ColorValue, int> index;
        // Gives each passing colour its own category number, the position at which its draws are
        // counted.
        for (std::size_t i = 0; i < passing.size(); ++i) index[passing[i]] = static_cast<int>(i);
        std::vector<int> counts(passing.size());
        RandomSource source(77);
        // 200 expected draws per colour, well above what the chi-square approximation needs.
        const int draws = static_cast<int>(passing.size()) * 200;
        for (int i = 0; i < draws; ++i) {
            const std::optional<ColorValue> color =
                randomColorWithContrast(source, c.limits, c.other, c.minRatio);
            // Checked before counting, because index[] would quietly add an unknown colour as
            // category 0 and hide a wrong draw.
            ASSERT_TRUE(color && index.count(*color));
            ++counts[index[*color]];
        }
        looksUniform(counts, draws);
    }
}

TEST(RandomPairWithContrast, IsUniformOverThePassingPairs) {
    const struct {
        ChannelLimits backgrounds, texts;
        double minRatio;
    } cases[] = {
        {box(0, 1, 0, 1, 0, 1), box(240, 255, 250, 255, 250, 253), 20.25},  // over half pass
        {box(0, 255, 0, 0, 0, 0), box(0, 0, 0, 255, 0, 0), 11.5},           // 1 in 40
        {box(0, 20, 0, 20, 0, 0), box(200, 255, 255, 255, 0, 255), 20.75},  // 1 in 15 000
    };
    for (const auto& c : cases) {
        const std::vector<ColorValue> texts = colorsIn(c.texts);
        std::map<std::pair<ColorValue, ColorValue>, int> index;
        for (ColorValue b : colorsIn(c.backgrounds)) {
            for (ColorValue t : texts) {
                if (shownAtLeast(contrastRatio(b, t), c.minRatio)) {
                    // The size is read before the pair goes in, so the numbers run 0, 1, 2 and so
                    // on without gaps.
                    index.emplace(std::make_pair(b, t), static_cast<int>(index.size()));
                }
            }
        }
        ASSERT_GT(index.size(), 10u);
        // The number of draws grows with the number of pairs, 100 for each; this bound keeps it
        // below half a million per case.
        ASSERT_LT(index.size(), 5000u);
        const int draws = static_cast<int>(index.size()) * 100;
        // The free function, and the table it falls back on, each alone.
        std::vector<int> counts(index.size()), tableCounts(index.size());
        // Each way of drawing has its own source, so neither shifts the sequence of the other.
        RandomSource source(3), tableSource(3);
        const ContrastPairTable table(c.backgrounds, c.texts, c.minRatio);
        for (int i = 0; i < draws; ++i) {
            const auto pair = randomPairWithContrast(source, c.backgrounds, c.texts, c.minRatio);
            ASSERT_TRUE(pair);
            const auto it = index.find({pair->background, pair->text});
            ASSERT_NE(it, index.end());
            ++counts[it->second];
            const auto drawn = table.draw(tableSource);
            ASSERT_TRUE(drawn);
            const auto at = index.find({drawn->background, drawn->text});
            ASSERT_NE(at, index.end());
            ++tableCounts[at->second];
        }
        looksUniform(counts, draws);
        looksUniform(tableCounts, draws);
    }
}

TEST(ContrastPairTable, WholeCubesMatchDrawingUntilAPairPasses) {
    // Too many pairs to count; plain rejection from the two cubes is the model instead,
    // compared by background luminance band and which half is the darker (two-sample chi-square).
    const double bands[] = {0.005, 0.01, 0.02, 0.04, 0.08, 0.15, 0.3, 0.5, 0.7, 0.9};
    const auto category = [&](const ColorValuePair& p) {
        const double l = relativeLuminance(p.background);
        // upper_bound counts the limits that are not above the luminance, giving bands 0 to 10.
        // Luminance 0.05 lies past four limits, so it is band 4, and with a lighter text category
        // 9. Eleven bands times two make the 22 categories used below.
        const int band = static_cast<int>(std::upper_bound(std::begin(bands), std::end(bands), l) -
                                          std::begin(bands));
        return band * 2 + (l < relativeLuminance(p.text) ? 1 : 0);
    };
    for (double minRatio : {4.5, 12.0}) {
        const ContrastPairTable table(ChannelLimits{}, ChannelLimits{}, minRatio);
        // The table and the model get different seeds, since the comparison below assumes two
        // independent samples.
        RandomSource source(8), model(9);
        const int draws = 20000;
        std::vector<int> drawn(22), expected(22);
        for (int i = 0; i < draws; ++i) {
            const auto pair = table.draw(source);
            ASSERT_TRUE(pair);
            // Each drawn pair is checked by itself; the comparison by bands alone would not notice
            // a pair just under the minimum.
            ASSERT_TRUE(shownAtLeast(contrastRatio(pair->background, pair->text), minRatio));
            ++drawn[category(*pair)];
            ColorValuePair naive;
            do {
                naive.background = randomColor(model, ChannelLimits{});
                naive.text = randomColor(model, ChannelLimits{});
            } while (!shownAtLeast(contrastRatio(naive.background, naive.text), minRatio));
            ++expected[category(naive)];
        }
        double chi = 0;
        int used = 0;
        for (int k = 0; k < 22; ++k) {
            // Some categories cannot occur: at 12 a background of luminance 0.3 fails even against
            // black and white. They would divide by zero and must not count towards the degrees of
            // freedom.
            if (drawn[k] + expected[k] == 0) continue;
            // Both samples have the same size, so the term is the squared difference over the sum:
            // 60 against 40 adds 400 / 100 = 4.
            chi += std::pow(drawn[k] - expected[k], 2) / (drawn[k] + expected[k]);
            ++used;
        }
        EXPECT_LT(chi, chiSquareCritical(used - 1)) << minRatio << ", " << used << " bands";
    }
}

TEST(RandomPairWithContrast, DrawsBackgroundThenTextWhenEverythingPasses) {
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        RandomSource naive(seed), source(seed);
        const ChannelLimits texts = box(0, 255, 10, 20, 0, 255);
        // Braces evaluate their elements from left to right, so the background is certain to be
        // drawn first; ordinary function arguments carry no such guarantee.
        const ColorValuePair expected{randomColor(naive, ChannelLimits{}),
                                      randomColor(naive, texts)};
        const auto pair = randomPairWithContrast(source, ChannelLimits{}, texts, 1);
        ASSERT_TRUE(pair);
        EXPECT_EQ(pair->background, expected.background);
        EXPECT_EQ(pair->text, expected.text);
        // Exactly two colours' worth of the source has been used up, no more.
        EXPECT_EQ(source.seed(), naive.seed());
    }
}

TEST(RandomPairWithContrast, NoneWhenNoPairPassesAndTheSourceIsKept) {
    RandomSource source(42);
    EXPECT_EQ(randomPairWithContrast(source, box(100, 120, 100, 120, 100, 120),
                                     box(90, 130, 90, 130, 90, 130), 3),
              std::nullopt);
    EXPECT_EQ(randomPairWithContrast(source, ChannelLimits{}, ChannelLimits{}, 21.01),
              std::nullopt);
    // Checked after both failed requests: neither may have moved the source.
    EXPECT_EQ(source.seed(), 42u);
    // Only black with white passes 21: whichever way round, the draw finds it.
    const auto pair = randomPairWithContrast(source, ChannelLimits{}, ChannelLimits{}, 21);
    ASSERT_TRUE(pair);
    // Black and white differ in each of the 24 bits, but so does any colour and its complement, so
    // the next check is needed to fix the pair.
    EXPECT_EQ(pair->background ^ pair->text, 0xFFFFFFu);
    EXPECT_TRUE(pair->background == 0 || pair->background == 0xFFFFFF);
}

}  // namespace
}  // namespace pigmix
