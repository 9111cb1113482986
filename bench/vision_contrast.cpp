// Contrast for every reader: the worst ratio of a pair over the simulated views, the exact
// nearest colour that passes for every reader over the whole cube, and the constrained draws,
// with their set-up (a new other colour or ratio each time) and with warm tables.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/contrast.h"
#include "core/vision_counts.h"
#include "core/vision_pair_table.h"

namespace {

using namespace pigmix;

ChannelLimits allColors() {
    ChannelLimits limits;
    limits.enabled = false;
    return limits;
}

void BM_WorstVisionRatio(benchmark::State& state) {
    std::mt19937 random(1);
    std::vector<ColorValue> colors(4096);
    for (ColorValue& c : colors) c = random() & 0xFFFFFF;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(worstVisionRatio(colors[i & 4095], colors[(i + 1) & 4095]));
        ++i;
    }
}
BENCHMARK(BM_WorstVisionRatio);

// The slowest cases a search over 6 000 starts, others and ratios found: dark starts against
// dark others, where the passing shell is thin and bent differently in every view.
void BM_VisionNearestWorstCase(benchmark::State& state) {
    const struct {
        ColorValue start, other;
        double ratio;
    } cases[] = {
        {0x1C041B, 0x2D2122, 10.57}, {0x140F0C, 0x170900, 15.21}, {0x081C1A, 0x130315, 7.38}};
    const auto& c = cases[state.range(0)];
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            nearestColorWithVisionContrast(c.start, c.other, c.ratio, allColors()));
    }
}
BENCHMARK(BM_VisionNearestWorstCase)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_VisionNearestTypical(benchmark::State& state) {
    std::mt19937 random(2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(nearestColorWithVisionContrast(
            random() & 0xFFFFFF, random() & 0xFFFFFF, 4.5, allColors()));
    }
}
BENCHMARK(BM_VisionNearestTypical)->Unit(benchmark::kMillisecond);

// One colour against a fixed other, each time a new other colour, so the table (when the
// trial draws do not find one) is set up every time. Arg 0: random others at 4.5; 1: a
// near-black other at 20.5 (about 300 colours in 16.7 M pass); 2: a near-yellow other at 18.
void BM_VisionColorDrawCold(benchmark::State& state) {
    std::mt19937 random(3);
    RandomSource source(3);
    const int kind = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const std::uint32_t jitter = random() & 0x030303;  // 64 others, more than the tables keep
        ColorValue other = random() & 0xFFFFFF;
        double ratio = 4.5;
        if (kind == 1) {
            other = jitter;
            ratio = 20.5;
        } else if (kind == 2) {
            other = 0x00FCFC | jitter;
            ratio = 18;
        }
        benchmark::DoNotOptimize(randomColorWithVisionContrast(source, allColors(), other, ratio));
    }
    const char* labels[] = {"random other, 4.5", "near black, 20.5", "near yellow, 18"};
    state.SetLabel(labels[kind]);
}
BENCHMARK(BM_VisionColorDrawCold)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// Both halves free from two whole cubes, a ratio not seen before each time (three in turn,
// more than the tables kept); arg = ratio × 100.
void BM_VisionPairDrawCold(benchmark::State& state) {
    RandomSource source(4);
    int round = 0;
    for (auto _ : state) {
        const double ratio = (state.range(0) + round++ % 3) / 100.0;
        benchmark::DoNotOptimize(
            randomPairWithVisionContrast(source, allColors(), allColors(), ratio));
    }
}
BENCHMARK(BM_VisionPairDrawCold)
    ->Arg(450)
    ->Arg(1200)
    ->Arg(1800)
    ->Arg(2000)
    ->Arg(2050)
    ->Arg(2098)
    ->Unit(benchmark::kMillisecond);

// The same with the table warm (the free function, trial draws first).
void BM_VisionPairDrawWarm(benchmark::State& state) {
    const double ratio = state.range(0) / 100.0;
    RandomSource source(5);
    randomPairWithVisionContrast(source, allColors(), allColors(), ratio);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            randomPairWithVisionContrast(source, allColors(), allColors(), ratio));
    }
}
BENCHMARK(BM_VisionPairDrawWarm)
    ->Arg(450)
    ->Arg(1200)
    ->Arg(1800)
    ->Arg(2000)
    ->Arg(2050)
    ->Arg(2098)
    ->Unit(benchmark::kMicrosecond);

// 500 passing pairs as "適当に生成" makes them with both halves free; ratio × 100.
void BM_VisionBatch500(benchmark::State& state) {
    const double ratio = state.range(0) / 100.0;
    RandomSource source(6);
    for (auto _ : state) {
        for (int i = 0; i < 500; ++i) {
            benchmark::DoNotOptimize(
                randomPairWithVisionContrast(source, allColors(), allColors(), ratio));
        }
    }
}
BENCHMARK(BM_VisionBatch500)->Arg(450)->Arg(700)->Arg(2000)->Unit(benchmark::kMillisecond);

// The batch's question whether 500 pairs can all be different, for every reader: both halves
// free from two whole cubes (arg = ratio × 100), and one half held (args: ratio × 100, the
// held colour: 0 black, 1 a dark blue, 2 mid grey, 3 a near yellow).
void BM_CountVisionPassingPairsUpTo500(benchmark::State& state) {
    const double ratio = state.range(0) / 100.0;
    for (auto _ : state)
        benchmark::DoNotOptimize(countVisionPassingPairs(allColors(), allColors(), ratio, 500));
}
BENCHMARK(BM_CountVisionPassingPairsUpTo500)
    ->Arg(450)
    ->Arg(1200)
    ->Arg(1800)
    ->Arg(2000)
    ->Arg(2050)
    ->Arg(2098)
    ->Arg(2100)
    ->Unit(benchmark::kMillisecond);

void BM_CountVisionPassingColorsUpTo500(benchmark::State& state) {
    const double ratio = state.range(0) / 100.0;
    const ColorValue held[] = {0x000000, 0x400000, 0x777777, 0x00FCFC};
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            countVisionPassingColors(allColors(), held[state.range(1)], ratio, 500));
    }
}
BENCHMARK(BM_CountVisionPassingColorsUpTo500)
    ->ArgsProduct({{450, 1500, 2000, 2050, 2100}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
