#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/color.h"
#include "core/random.h"

namespace pigmix {
// WCAG 2.2 relative luminance, 0 (black) … 1 (white): sRGB decoded per IEC 61966-2-1
// (c/12.92 up to 0.04045, else ((c+0.055)/1.055)^2.4), then 0.2126 R + 0.7152 G + 0.0722 B.
double relativeLuminance(ColorValue value);
// (lighter + 0.05) / (darker + 0.05), either order: 1 … 21, unrounded.
double contrastRatio(ColorValue a, ColorValue b);
// The ratio for people: floor(ratio × 100 + 1e-9) / 100 with two decimals and ":1",
// so 4.4999 reads "4.49:1" and black on white "21.00:1". Never rounded up.
std::string contrastRatioText(double ratio);
enum class TextSize { Normal, Large };
// Large text: at least 18 pt, or at least 14 pt bold (WCAG's 24 px / 18.66 px).
TextSize textSizeOf(double pointSize, bool bold);
// AA: 4.5 normal, 3 large; AAA: 7 normal, 4.5 large. Decided on the ratio as shown by
// contrastRatioText, so a badge never contradicts the number beside it.
bool meetsAA(double ratio, TextSize size);
bool meetsAAA(double ratio, TextSize size);
// OKLab (Ottosson 2020, his published linear-sRGB matrices) and CSS Color 4's ΔEOK.
struct Oklab {
    double L, a, b;
};
Oklab toOklab(ColorValue value);
double deltaEOK(ColorValue a, ColorValue b);
// The colour inside `limits` (as randomColor reads them) nearest to `start` by ΔEOK whose
// ratio with `other` is at least `minRatio` (shown-ratio rule); none when no colour there
// reaches it. Exact over the 8-bit grid, not a heuristic.
std::optional<ColorValue> nearestColorWithContrast(ColorValue start, ColorValue other,
                                                   double minRatio, const ChannelLimits& limits);
// A colour inside `limits` whose ratio with `other` is at least `minRatio`, with exactly the
// distribution of drawing randomColor until one passes (uniform over the passing colours),
// in bounded time however few pass; none, and the source untouched, when none passes.
std::optional<ColorValue> randomColorWithContrast(RandomSource& source, const ChannelLimits& limits,
                                                  ColorValue other, double minRatio);
struct ColorValuePair {
    ColorValue background, text;
};
// Both halves free: uniform over the passing pairs of the two limit boxes.
std::optional<ColorValuePair> randomPairWithContrast(RandomSource& source,
                                                     const ChannelLimits& backgroundLimits,
                                                     const ChannelLimits& textLimits,
                                                     double minRatio);
// How many colours inside `limits` (the box the contrast draws take them as) reach `minRatio`
// (shown-ratio rule) with `other`.
std::uint64_t countPassingColors(const ChannelLimits& limits, ColorValue other, double minRatio);
// How many (background, text) pairs of the two limit boxes reach `minRatio`, counted up to
// `cap`: the result is the smaller of the count and `cap`. Enough to tell whether a batch of
// `cap` pairs can be all different, at a cost of about cap + 512 passing-set searches.
std::uint64_t countPassingPairs(const ChannelLimits& backgroundLimits,
                                const ChannelLimits& textLimits, double minRatio,
                                std::uint64_t cap);
// The smallest contrastRatio of the pair as it is and as simulateVision shows it at
// severity 1 to each of Protan, Deutan, Tritan and Achromat.
double worstVisionRatio(ColorValue a, ColorValue b);

// As nearestColorWithContrast, randomColorWithContrast and randomPairWithContrast, with
// worstVisionRatio in place of contrastRatio (the same shown-ratio rule, the same exactness:
// nearest by deltaEOK over the 8-bit grid, ties to the lowest packed value; draws uniform over
// the passing colours or pairs, equal in distribution to drawing until one passes, in bounded
// time; none, and the source untouched, when nothing passes).
std::optional<ColorValue> nearestColorWithVisionContrast(ColorValue start, ColorValue other,
                                                         double minRatio, const ChannelLimits& limits);
std::optional<ColorValue> randomColorWithVisionContrast(RandomSource& source, const ChannelLimits& limits,
                                                        ColorValue other, double minRatio);
std::optional<ColorValuePair> randomPairWithVisionContrast(RandomSource& source,
                                                           const ChannelLimits& backgroundLimits,
                                                           const ChannelLimits& textLimits,
                                                           double minRatio);
}  // namespace pigmix
