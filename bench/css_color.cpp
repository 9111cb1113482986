// Reading CSS colour texts, fitting OKLCH colours into sRGB, and the dark counterpart of a pair
// against the one nearest-colour search it may need.
#include "core/css_color.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace pigmix;

void BM_ParseCssColor(benchmark::State& state, const char* text) {
    for (auto _ : state) benchmark::DoNotOptimize(parseCssColor(text));
}
BENCHMARK_CAPTURE(BM_ParseCssColor, hex6, "#3c8dbc");
BENCHMARK_CAPTURE(BM_ParseCssColor, hex3, "#ABC");
BENCHMARK_CAPTURE(BM_ParseCssColor, named, "rebeccapurple");
BENCHMARK_CAPTURE(BM_ParseCssColor, rgb_modern, "rgb(60 141 188)");
BENCHMARK_CAPTURE(BM_ParseCssColor, rgb_legacy, "rgba(60, 141, 188, 1)");
BENCHMARK_CAPTURE(BM_ParseCssColor, hsl, "hsl(202deg 50% 48.6%)");
BENCHMARK_CAPTURE(BM_ParseCssColor, oklch_inside, "oklch(62% 0.12 240)");
// Outside sRGB: the whole chroma search runs.
BENCHMARK_CAPTURE(BM_ParseCssColor, oklch_outside, "oklch(39% 0.33 350)");
BENCHMARK_CAPTURE(BM_ParseCssColor, lab, "lab(56.6 -4.1 -33.4)");
BENCHMARK_CAPTURE(BM_ParseCssColor, refused, "color-mix(in srgb, red, blue)");

// The slowest inputs of a sweep of L 0.01 ... 0.99, C 0.05 ... 0.37 and h in steps of 5°
// (each the full search: about 15 halvings, each a conversion and a clipped comparison, in
// linear light, so no power but the last encoding).
void BM_FitToSrgbWorstCase(benchmark::State& state) {
    const Oklch cases[] = {{0.17, 0.33, 5}, {0.29, 0.35, 55}, {0.95, 0.29, 290}};
    const Oklch c = cases[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(fitToSrgb(c));
}
BENCHMARK(BM_FitToSrgbWorstCase)->DenseRange(0, 2);

// Random colours of the OKLCH page's ranges, most outside sRGB.
void BM_FitToSrgbTypical(benchmark::State& state) {
    std::mt19937 random(3);
    std::uniform_real_distribution<double> L(0, 1), C(0, 0.37), h(0, 360);
    std::vector<Oklch> colors(4096);
    for (Oklch& c : colors) c = {L(random), C(random), h(random)};
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(fitToSrgb(colors[i++ & 4095]));
}
BENCHMARK(BM_FitToSrgbTypical);

// Pairs whose mirrored pair falls short of 4.5, so the text is searched for.
const ColorValuePair kMended[] = {{0x767676, 0xFFFFFF}, {0x2E7D32, 0xFFFFFF}, {0x1565C0, 0xF0F0F0}};

void BM_DarkCounterpartMended(benchmark::State& state) {
    const ColorValuePair pair = kMended[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(darkCounterpart(pair, 4.5));
}
BENCHMARK(BM_DarkCounterpartMended)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The one nearest search each of those makes, alone.
void BM_NearestSearchOfTheMendedText(benchmark::State& state) {
    const ColorValuePair pair = kMended[state.range(0)];
    const auto mirror = [](ColorValue c) {
        Oklch lch = toOklch(c);
        lch.L = 1 - lch.L;
        return fitToSrgb(lch);
    };
    const ColorValue background = mirror(pair.background), text = mirror(pair.text);
    ChannelLimits off;
    off.enabled = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(nearestColorWithContrast(text, background, 4.5, off));
    }
}
BENCHMARK(BM_NearestSearchOfTheMendedText)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// Random pairs as a long list brings them, at 4.5: most mirrored pairs fall short and search.
void BM_DarkCounterpartRandomPairs(benchmark::State& state) {
    std::mt19937 random(12345);
    std::vector<ColorValuePair> pairs(4096);
    for (ColorValuePair& p : pairs) {
        p.background = random() & 0xFFFFFFu;
        p.text = random() & 0xFFFFFFu;
    }
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(darkCounterpart(pairs[i++ & 4095], 4.5));
}
BENCHMARK(BM_DarkCounterpartRandomPairs)->Unit(benchmark::kMicrosecond);

// A pair whose mirror passes as it is: two conversions and two fits.
void BM_DarkCounterpartPassing(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(darkCounterpart({0xFFFFFF, 0x1A237E}, 4.5));
}
BENCHMARK(BM_DarkCounterpartPassing);

}  // namespace

BENCHMARK_MAIN();
