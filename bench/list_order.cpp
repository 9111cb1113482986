// 並べ替え on large temporary lists: the sorting permutation for each order, with the machine's
// threads and with one, and the list arranged in that order (and back), as the edit does.
// "peak_MiB" is the job's peak resident size above what the process held before it;
// "extra_bytes_per_entry" that peak per entry.

#include "lists/list_order.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_memory.h"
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
            std::snprintf(background, sizeof background, "#%06x",
                          static_cast<unsigned>(random() & 0xFFFFFF));
            std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(random() & 0xFFFFFF));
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

// The list arranged in the sorted order and back again, as the edit and its undo do; args:
// entries, threads (0: the machine's, at most 8).
void BM_ArrangeAndBack(benchmark::State& state) {
    PairList list = listOf(static_cast<std::size_t>(state.range(0)));
    const auto threads = static_cast<unsigned>(state.range(1));
    const std::vector<std::uint32_t> order = sortedOrder(list, ListOrder::RatioAscending);
    double forward = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        list.adopt(list.arranged(order, false, threads));
        forward =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        list.adopt(list.arranged(order, true, threads));
    }
    state.counters["forward_ms"] = forward;
}
BENCHMARK(BM_ArrangeAndBack)
    ->ArgsProduct({{1000000, 10000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
