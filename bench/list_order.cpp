// 並べ替え on large temporary lists: the sorting permutation for each order, with the machine's
// threads and with one, and the list put in that order (and back) in place. "peak_MiB" is the
// job's peak resident size above what the process held before it; "extra_bytes_per_entry" that
// peak per entry.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_memory.h"
#include "lists/list_order.h"
#include "lists/pair_list.h"

namespace {

using namespace pigmix;

// Random program-made pairs, made once per size.
const PairList& listOf(std::size_t count) {
    static std::size_t madeFor = 0;
    static PairList list;
    if (madeFor != count) {
        list.clear();
        std::mt19937 random(1);
        char background[8], text[8];
        for (std::size_t i = 0; i < count; ++i) {
            std::snprintf(background, sizeof background, "#%06x", random() & 0xFFFFFF);
            std::snprintf(text, sizeof text, "#%06x", random() & 0xFFFFFF);
            list.push_back(background, text);
        }
        madeFor = count;
    }
    return list;
}

// Args: entries, order, threads (0: the machine's, at most 8).
void BM_SortedOrder(benchmark::State& state) {
    const PairList& list = listOf(static_cast<std::size_t>(state.range(0)));
    const auto order = static_cast<ListOrder>(state.range(1));
    const double before = bench::resetPeakResident();
    for (auto _ : state) {
        std::vector<std::uint32_t> sorted =
            sortedOrder(list, order, nullptr, static_cast<unsigned>(state.range(2)));
        benchmark::DoNotOptimize(sorted.data());
    }
    const double peak = bench::peakResidentMegabytes() - before;
    state.counters["peak_MiB"] = peak;
    state.counters["extra_bytes_per_entry"] = peak * 1048576.0 / static_cast<double>(list.size());
    const char* names[] = {"ratio ascending", "ratio descending", "lightness", "hue"};
    state.SetLabel(names[state.range(1)]);
}
BENCHMARK(BM_SortedOrder)
    ->ArgsProduct({{1000000, 10000000}, {0, 1, 2, 3}, {0}})
    ->Args({10000000, 3, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The sorted order applied in place and undone again, as the edit and its undo do.
void BM_PermuteAndBack(benchmark::State& state) {
    PairList list = listOf(static_cast<std::size_t>(state.range(0)));
    const std::vector<std::uint32_t> order = sortedOrder(list, ListOrder::RatioAscending);
    for (auto _ : state) {
        permuteInPlace(list, order, false);
        permuteInPlace(list, order, true);
    }
}
BENCHMARK(BM_PermuteAndBack)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
