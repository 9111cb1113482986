// The contrast maths: the ratio itself, the exact nearest passing colour over the whole cube,
// constrained draws once their table is set up (also when one colour in 16.7 M passes), the
// set-ups, batches of 500 passing pairs as "適当に生成" makes them, and the count of distinct
// passing pairs the batch checks first.
#include "core/contrast.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/contrast_draw_table.h"
#include "core/contrast_pair_table.h"

namespace {

using namespace pigmix;

ChannelLimits allColors() {
    ChannelLimits limits;
    limits.enabled = false;
    return limits;
}

void BM_ContrastRatio(benchmark::State& state) {
    std::mt19937 random(1);
    std::vector<ColorValue> colors(4096);
    for (ColorValue& c : colors) c = random() & 0xFFFFFF;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(contrastRatio(colors[i & 4095], colors[(i + 1) & 4095]));
        ++i;
    }
}
BENCHMARK(BM_ContrastRatio);

// The slowest cases a search over many starts, others and ratios found: a near-black start
// against a near-black other, where only a thin shell of light colours passes.
void BM_NearestWholeCubeWorstCase(benchmark::State& state) {
    const struct {
        ColorValue start, other;
        double ratio;
    } cases[] = {{0x000817, 0x000C1B, 13.07}, {0x040502, 0x080E05, 13.71}, {0, 0, 15}};
    const auto& c = cases[state.range(0)];
    for (auto _ : state) {
        benchmark::DoNotOptimize(nearestColorWithContrast(c.start, c.other, c.ratio, allColors()));
    }
}
BENCHMARK(BM_NearestWholeCubeWorstCase)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// A typical fix: random start and other, ratio 4.5.
void BM_NearestWholeCubeTypical(benchmark::State& state) {
    std::mt19937 random(2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            nearestColorWithContrast(random() & 0xFFFFFF, random() & 0xFFFFFF, 4.5, allColors()));
    }
}
BENCHMARK(BM_NearestWholeCubeTypical)->Unit(benchmark::kMillisecond);

// Set-up of the single-colour table over the whole cube (columns sorted, then counted).
void BM_DrawTableSetUp(benchmark::State& state) {
    for (auto _ : state) {
        ContrastDrawTable table(allColors(), 0x000000, 21);
        benchmark::DoNotOptimize(table.count());
    }
}
BENCHMARK(BM_DrawTableSetUp)->Unit(benchmark::kMillisecond);

// Set-up of the pair table over two whole cubes; arg = ratio × 100.
void BM_PairTableSetUp(benchmark::State& state) {
    const double ratio = state.range(0) / 100.0;
    for (auto _ : state) {
        ContrastPairTable table(allColors(), allColors(), ratio);
        benchmark::DoNotOptimize(table.empty());
    }
}
BENCHMARK(BM_PairTableSetUp)
    ->Arg(450)
    ->Arg(1500)
    ->Arg(2000)
    ->Arg(2075)
    ->Arg(2100)
    ->Unit(benchmark::kMillisecond);

// One draw with the other colour fixed, table already set up: only white passes against
// black at 21 (1 in 16.7 M), and the common case 4.5 against mid grey.
void BM_ColorDraw(benchmark::State& state) {
    const ColorValue other = state.range(0) ? 0x000000 : 0x808080;
    const double ratio = state.range(0) ? 21 : 4.5;
    RandomSource source(3);
    randomColorWithContrast(source, allColors(), other, ratio);
    for (auto _ : state) {
        benchmark::DoNotOptimize(randomColorWithContrast(source, allColors(), other, ratio));
    }
    state.SetLabel(state.range(0) ? "1 in 16.7M passes" : "4.5 vs #808080");
}
BENCHMARK(BM_ColorDraw)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// One pair drawn from the pair table alone (no trial draws first); arg = ratio × 100.
void BM_PairTableDraw(benchmark::State& state) {
    const ContrastPairTable table(allColors(), allColors(), state.range(0) / 100.0);
    RandomSource source(4);
    for (auto _ : state) benchmark::DoNotOptimize(table.draw(source));
}
BENCHMARK(BM_PairTableDraw)
    ->Arg(450)
    ->Arg(1500)
    ->Arg(2000)
    ->Arg(2075)
    ->Arg(2100)
    ->Unit(benchmark::kMicrosecond);

// 500 passing pairs with both halves free (arg 0), or a fixed background (arg 1: white, or
// black from 15 on, where only light texts can pass); ratio × 100 second. Tables are warm
// after the first batch.
void BM_Batch500(benchmark::State& state) {
    const bool fixedBackground = state.range(0) == 1;
    const double ratio = state.range(1) / 100.0;
    const ColorValue background = ratio >= 15 ? 0x000000 : 0xFFFFFF;
    RandomSource source(5);
    for (auto _ : state) {
        for (int i = 0; i < 500; ++i) {
            if (fixedBackground) {
                benchmark::DoNotOptimize(
                    randomColorWithContrast(source, allColors(), background, ratio));
            } else {
                benchmark::DoNotOptimize(
                    randomPairWithContrast(source, allColors(), allColors(), ratio));
            }
        }
    }
}
BENCHMARK(BM_Batch500)
    ->ArgsProduct({{0, 1}, {450, 700, 1500, 2000, 2075}})
    ->Unit(benchmark::kMillisecond);

// The same batch with a ratio not seen before each time, so it pays its set-up.
void BM_Batch500Cold(benchmark::State& state) {
    RandomSource source(6);
    int round = 0;
    for (auto _ : state) {
        // Three minimums in turn, more than the tables kept: each batch builds its own.
        const double ratio = (state.range(0) + round++ % 3) / 100.0;
        for (int i = 0; i < 500; ++i) {
            benchmark::DoNotOptimize(
                randomPairWithContrast(source, allColors(), allColors(), ratio));
        }
    }
}
BENCHMARK(BM_Batch500Cold)->Arg(450)->Arg(2000)->Arg(2075)->Unit(benchmark::kMillisecond);

// Whether a batch of 500 can be all different pairs, at a common ratio (the cap is reached at
// once), at 21 (only black and white pass: every blue is walked) and in between.
void BM_CountPassingPairsUpTo500(benchmark::State& state) {
    const double ratio = state.range(0) / 100.0;
    for (auto _ : state)
        benchmark::DoNotOptimize(countPassingPairs(allColors(), allColors(), ratio, 500));
}
BENCHMARK(BM_CountPassingPairsUpTo500)
    ->Arg(450)
    ->Arg(2000)
    ->Arg(2100)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
