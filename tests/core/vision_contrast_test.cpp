#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "core/contrast.h"
#include "core/vision.h"
#include "tests/core/contrast_test_support.h"

namespace pigmix {
namespace {

using test::box;
using test::chiSquareCritical;
using test::colorsIn;
using test::looksUniform;
using test::shownAtLeast;

constexpr VisionDeficiency kKinds[] = {VisionDeficiency::Protan, VisionDeficiency::Deutan,
                                       VisionDeficiency::Tritan, VisionDeficiency::Achromat};

// The definition as written: the pair as it is, then as simulateVision shows it at full
// severity to each reader.
double worstAsWritten(ColorValue a, ColorValue b) {
    double worst = contrastRatio(a, b);
    for (VisionDeficiency kind : kKinds) {
        worst = std::min(worst, contrastRatio(simulateVision(a, kind, 1), simulateVision(b, kind, 1)));
    }
    return worst;
}

bool passesForEveryReader(ColorValue a, ColorValue b, double minRatio) {
    if (!shownAtLeast(contrastRatio(a, b), minRatio)) return false;
    for (VisionDeficiency kind : kKinds) {
        if (!shownAtLeast(contrastRatio(simulateVision(a, kind, 1), simulateVision(b, kind, 1)),
                          minRatio)) {
            return false;
        }
    }
    return true;
}

std::vector<ColorValue> passingIn(const ChannelLimits& l, ColorValue other, double minRatio) {
    std::vector<ColorValue> passing;
    for (ColorValue c : colorsIn(l)) {
        if (passesForEveryReader(c, other, minRatio)) passing.push_back(c);
    }
    return passing;
}

std::optional<ColorValue> nearestByScan(const std::vector<ColorValue>& candidates,
                                        ColorValue start, ColorValue other, double minRatio) {
    std::optional<ColorValue> best;
    double bestDistance = 0;
    for (ColorValue c : candidates) {
        const double d = deltaEOK(start, c);
        if (best && (d > bestDistance || (d == bestDistance && c > *best))) continue;
        if (!passesForEveryReader(c, other, minRatio)) continue;
        best = c;
        bestDistance = d;
    }
    return best;
}

ChannelLimits wholeCube() {
    ChannelLimits all;
    all.enabled = false;
    return all;
}

// Worked out apart from the program (double precision, the published full-severity rows, each
// simulated channel rounded to 8 bits before its luminance is taken).
TEST(WorstVisionRatio, MatchesIndependentlyComputedPairs) {
    const struct {
        const char* a;
        const char* b;
        double plain, worst;
    } cases[] = {
        {"#ff0000", "#00ff00", 2.9139, 2.1920},  // deutan
        {"#ff0000", "#000000", 5.2520, 3.2871},  // protan
        {"#0000ff", "#ffffff", 8.5925, 5.4222},  // protan
        {"#008000", "#ff0000", 1.2848, 1.2828},  // tritan
        {"#336699", "#f4a261", 2.9096, 2.3439},
        {"#e07b39", "#264653", 3.3895, 2.6938},
        {"#1e90ff", "#ffd700", 2.3075, 1.8338},  // tritan
        {"#767676", "#ffffff", 4.5422, 4.5422},  // greys look the same to every reader
    };
    for (const auto& c : cases) {
        const ColorValue a = hexToColor(c.a), b = hexToColor(c.b);
        EXPECT_NEAR(contrastRatio(a, b), c.plain, 1e-4) << c.a << " " << c.b;
        EXPECT_NEAR(worstVisionRatio(a, b), c.worst, 1e-4) << c.a << " " << c.b;
        EXPECT_EQ(worstVisionRatio(a, b), worstVisionRatio(b, a));
    }
    EXPECT_EQ(worstVisionRatio(0x000000, 0xFFFFFF), 21.0);
}

TEST(WorstVisionRatio, IsTheSmallestRatioOfTheProgramsOwnSimulations) {
    std::mt19937 random(21);
    for (int i = 0; i < 200000; ++i) {
        const ColorValue a = random() & 0xFFFFFF, b = random() & 0xFFFFFF;
        ASSERT_EQ(worstVisionRatio(a, b), worstAsWritten(a, b)) << std::hex << a << " " << b;
    }
    // The top byte is not part of the colour.
    EXPECT_EQ(worstVisionRatio(0xFF336699u, 0x12F4A261u), worstAsWritten(0x336699, 0xF4A261));
}

TEST(NearestColorWithVisionContrast, MatchesBruteForceOnSmallBoxes) {
    std::mt19937 random(12);
    for (int t = 0; t < 400; ++t) {
        const int span = t % 10 == 0 ? 40 : 14;
        int low[3], high[3];
        for (int i = 0; i < 3; ++i) {
            low[i] = static_cast<int>(random() % 256);
            high[i] = std::min(255, low[i] + static_cast<int>(random() % span));
        }
        const ChannelLimits limits = box(low[0], high[0], low[1], high[1], low[2], high[2]);
        const ColorValue start =
            t % 4 == 0 ? makeColor(low[0], low[1], low[2]) : random() & 0xFFFFFF;
        const ColorValue other = random() & 0xFFFFFF;
        const double minRatio = 1 + (random() % 400) / 20.0;
        ASSERT_EQ(nearestColorWithVisionContrast(start, other, minRatio, limits),
                  nearestByScan(colorsIn(limits), start, other, minRatio))
            << std::hex << start << " " << other << " " << minRatio;
    }
}

TEST(NearestColorWithVisionContrast, MatchesBruteForceOverTheWholeCube) {
    const std::vector<ColorValue> cube = colorsIn(box(0, 255, 0, 255, 0, 255));
    const struct {
        ColorValue start, other;
        double minRatio;
    } cases[] = {
        {hexToColor("#ff0000"), hexToColor("#000000"), 4.5},  // fails for protan readers only
        {0x140F0C, 0x170900, 15.21},  // among the slowest searches
    };
    for (const auto& c : cases) {
        const std::optional<ColorValue> expected = nearestByScan(cube, c.start, c.other, c.minRatio);
        ASSERT_TRUE(expected);
        EXPECT_EQ(nearestColorWithVisionContrast(c.start, c.other, c.minRatio, wholeCube()), expected)
            << std::hex << c.start << " " << c.other << " " << c.minRatio;
    }
}

TEST(NearestColorWithVisionContrast, PassingStartsStayAndImpossibleOnesGiveNone) {
    EXPECT_EQ(nearestColorWithVisionContrast(0x000000, 0xFFFFFF, 21, wholeCube()), 0x000000u);
    EXPECT_EQ(nearestColorWithVisionContrast(0x010101, 0xFFFFFF, 21, wholeCube()), 0x000000u);
    // Mid grey reaches at most 5.3:1 with anything; an empty box holds nothing.
    EXPECT_EQ(nearestColorWithVisionContrast(0x808080, 0x808080, 6, wholeCube()), std::nullopt);
    EXPECT_EQ(nearestColorWithVisionContrast(0, 0xFFFFFF, 1, box(10, 5, 0, 255, 0, 255)),
              std::nullopt);
    // Pure red on black passes 4.5 as it is but not for protan readers: the fix moves it.
    const ColorValue red = hexToColor("#ff0000");
    const std::optional<ColorValue> fixed = nearestColorWithVisionContrast(red, 0, 4.5, wholeCube());
    ASSERT_TRUE(fixed);
    EXPECT_NE(*fixed, red);
    EXPECT_TRUE(passesForEveryReader(*fixed, 0, 4.5));
}

TEST(RandomColorWithVisionContrast, IsDrawingUntilOnePassesWhilePassingIsCommon) {
    for (const ChannelLimits& limits : {wholeCube(), ChannelLimits{}, box(20, 200, 0, 255, 90, 90)}) {
        for (std::uint32_t seed = 0; seed < 300; ++seed) {
            const double minRatio = seed % 3 == 0 ? 1.0 : 2.0;
            RandomSource naive(seed * 7919u);
            ColorValue expected;
            do {
                expected = randomColor(naive, limits);
            } while (!passesForEveryReader(expected, 0x8080C0, minRatio));
            RandomSource source(seed * 7919u);
            EXPECT_EQ(randomColorWithVisionContrast(source, limits, 0x8080C0, minRatio), expected);
            EXPECT_EQ(source.seed(), naive.seed());
        }
    }
}

TEST(RandomColorWithVisionContrast, LeavesTheSourceAloneWhenNothingPasses) {
    const struct {
        ChannelLimits limits;
        ColorValue other;
        double minRatio;
    } cases[] = {
        {ChannelLimits{}, 0x808080, 6},
        {box(100, 110, 100, 110, 100, 110), 0x808080, 4.5},
        {wholeCube(), 0x000000, 21.01},
        {box(30, 20, 0, 255, 0, 255), 0x000000, 1},
        // Pure reds pass 4.5 on black as they are, none for protan readers.
        {box(0, 255, 0, 0, 0, 0), 0x000000, 4.5},
    };
    for (const auto& c : cases) {
        RandomSource source(1234);
        EXPECT_EQ(randomColorWithVisionContrast(source, c.limits, c.other, c.minRatio), std::nullopt);
        EXPECT_EQ(source.seed(), 1234u);
    }
}

TEST(RandomColorWithVisionContrast, FindsTheOnlyPassingColourOfTheCube) {
    for (std::uint32_t seed : {0u, 1u, 99999u}) {
        RandomSource source(seed);
        EXPECT_EQ(randomColorWithVisionContrast(source, wholeCube(), 0x000000, 21), 0xFFFFFFu);
        EXPECT_NE(source.seed(), seed);
        EXPECT_EQ(randomColorWithVisionContrast(source, ChannelLimits{}, 0xFFFFFF, 21), 0x000000u);
    }
}

TEST(RandomColorWithVisionContrast, IsUniformOverThePassingColours) {
    // Common passing (the draws themselves mostly decide) and rare (the table does).
    const struct {
        ChannelLimits limits;
        ColorValue other;
        double minRatio;
    } cases[] = {
        {box(0, 7, 0, 7, 0, 7), 0xFFFFFF, 18},
        {box(0, 255, 0, 255, 0, 255), 0x000000, 20.6},
        {box(0, 255, 0, 255, 0, 255), hexToColor("#ffff00"), 18},
        {box(60, 67, 200, 207, 30, 37), 0x000000, 9},
    };
    for (const auto& c : cases) {
        const std::vector<ColorValue> passing = passingIn(c.limits, c.other, c.minRatio);
        ASSERT_GT(passing.size(), 10u);
        ASSERT_LT(passing.size(), 3000u);
        std::map<ColorValue, int> index;
        for (std::size_t i = 0; i < passing.size(); ++i) index[passing[i]] = static_cast<int>(i);
        std::vector<int> counts(passing.size());
        RandomSource source(77);
        const int draws = static_cast<int>(passing.size()) * 200;
        for (int i = 0; i < draws; ++i) {
            const std::optional<ColorValue> color =
                randomColorWithVisionContrast(source, c.limits, c.other, c.minRatio);
            ASSERT_TRUE(color && index.count(*color))
                << std::hex << color.value_or(0) << " against " << c.other << " at " << c.minRatio;
            ++counts[index[*color]];
        }
        looksUniform(counts, draws);
    }
}

TEST(RandomPairWithVisionContrast, IsUniformOverThePassingPairs) {
    const struct {
        ChannelLimits backgrounds, texts;
        double minRatio;
    } cases[] = {
        {box(0, 1, 0, 1, 0, 1), box(240, 255, 250, 255, 250, 253), 20.25},
        {box(0, 255, 0, 0, 0, 0), box(0, 0, 0, 255, 0, 0), 8},  // reds on greens
        {box(0, 20, 0, 20, 0, 0), box(200, 255, 255, 255, 0, 255), 20.6},
    };
    for (const auto& c : cases) {
        const std::vector<ColorValue> texts = colorsIn(c.texts);
        std::map<std::pair<ColorValue, ColorValue>, int> index;
        for (ColorValue b : colorsIn(c.backgrounds)) {
            for (ColorValue t : texts) {
                if (passesForEveryReader(b, t, c.minRatio)) {
                    index.emplace(std::make_pair(b, t), static_cast<int>(index.size()));
                }
            }
        }
        ASSERT_GT(index.size(), 10u);
        ASSERT_LT(index.size(), 5000u);
        const int draws = static_cast<int>(index.size()) * 100;
        std::vector<int> counts(index.size());
        RandomSource source(3);
        for (int i = 0; i < draws; ++i) {
            const auto pair = randomPairWithVisionContrast(source, c.backgrounds, c.texts, c.minRatio);
            ASSERT_TRUE(pair);
            const auto it = index.find({pair->background, pair->text});
            ASSERT_NE(it, index.end()) << std::hex << pair->background << " " << pair->text;
            ++counts[it->second];
        }
        looksUniform(counts, draws);
    }
}

TEST(RandomPairWithVisionContrast, WholeCubesMatchDrawingUntilAPairPasses) {
    // Too many pairs to count; plain rejection is the model instead, compared by background
    // luminance band and which half is the darker (two-sample chi-square).
    const double bands[] = {0.005, 0.01, 0.02, 0.04, 0.08, 0.15, 0.3, 0.5, 0.7, 0.9};
    const auto category = [&](const ColorValuePair& p) {
        const double l = relativeLuminance(p.background);
        const int band = static_cast<int>(std::upper_bound(std::begin(bands), std::end(bands), l) -
                                          std::begin(bands));
        return band * 2 + (l < relativeLuminance(p.text) ? 1 : 0);
    };
    for (double minRatio : {4.5, 12.0}) {
        RandomSource source(8), model(9);
        const int draws = 10000;
        std::vector<int> drawn(22), expected(22);
        for (int i = 0; i < draws; ++i) {
            const auto pair = randomPairWithVisionContrast(source, wholeCube(), wholeCube(), minRatio);
            ASSERT_TRUE(pair);
            ASSERT_TRUE(passesForEveryReader(pair->background, pair->text, minRatio));
            ++drawn[category(*pair)];
            ColorValuePair naive;
            do {
                naive.background = randomColor(model, wholeCube());
                naive.text = randomColor(model, wholeCube());
            } while (!passesForEveryReader(naive.background, naive.text, minRatio));
            ++expected[category(naive)];
        }
        double chi = 0;
        int used = 0;
        for (int k = 0; k < 22; ++k) {
            if (drawn[k] + expected[k] == 0) continue;
            chi += std::pow(drawn[k] - expected[k], 2) / (drawn[k] + expected[k]);
            ++used;
        }
        EXPECT_LT(chi, chiSquareCritical(used - 1)) << minRatio << ", " << used << " bands";
    }
}

TEST(RandomPairWithVisionContrast, DrawsBackgroundThenTextWhenEverythingPasses) {
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        RandomSource naive(seed), source(seed);
        const ChannelLimits texts = box(0, 255, 10, 20, 0, 255);
        const ColorValuePair expected{randomColor(naive, ChannelLimits{}), randomColor(naive, texts)};
        const auto pair = randomPairWithVisionContrast(source, ChannelLimits{}, texts, 1);
        ASSERT_TRUE(pair);
        EXPECT_EQ(pair->background, expected.background);
        EXPECT_EQ(pair->text, expected.text);
        EXPECT_EQ(source.seed(), naive.seed());
    }
}

TEST(RandomPairWithVisionContrast, NoneWhenNoPairPassesAndTheSourceIsKept) {
    RandomSource source(42);
    EXPECT_EQ(randomPairWithVisionContrast(source, box(100, 120, 100, 120, 100, 120),
                                           box(90, 130, 90, 130, 90, 130), 3),
              std::nullopt);
    EXPECT_EQ(randomPairWithVisionContrast(source, wholeCube(), wholeCube(), 21.01), std::nullopt);
    // Reds against black: 5.25 as they are at best, never 4.5 for protan readers.
    EXPECT_EQ(randomPairWithVisionContrast(source, box(0, 255, 0, 0, 0, 0), box(0, 0, 0, 0, 0, 0), 4.5),
              std::nullopt);
    EXPECT_EQ(source.seed(), 42u);
    const auto pair = randomPairWithVisionContrast(source, wholeCube(), wholeCube(), 21);
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->background ^ pair->text, 0xFFFFFFu);
}

// Every draw at 4.5, with both halves free and with one fixed, passes as it is and for every
// reader, checked with the program's own simulation.
TEST(RandomPairWithVisionContrast, EveryDrawPassesForEveryReader) {
    RandomSource source(2026);
    for (int i = 0; i < 200; ++i) {
        const auto pair = randomPairWithVisionContrast(source, wholeCube(), wholeCube(), 4.5);
        ASSERT_TRUE(pair);
        ASSERT_TRUE(passesForEveryReader(pair->background, pair->text, 4.5))
            << std::hex << pair->background << " " << pair->text;
        const auto text = randomColorWithVisionContrast(source, ChannelLimits{}, pair->background, 4.5);
        ASSERT_TRUE(text);
        ASSERT_TRUE(passesForEveryReader(pair->background, *text, 4.5));
    }
}

}  // namespace
}  // namespace pigmix
