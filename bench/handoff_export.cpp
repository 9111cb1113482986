// The hand-off exports of a million entries against dd writing the same number of bytes with
// conv=fsync (the floor any atomic export of that size stands on), and the dark scheme's
// counterparts of a million pairs on one core.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "core/color.h"
#include "core/css_color.h"
#include "export/handoff_export.h"
#include "lists/pair_list.h"

namespace {

using namespace pigmix;

constexpr std::size_t kEntries = 1'000'000;

const PairList& entries() {
    static const PairList list = [] {
        std::mt19937 random(12345);
        PairList made;
        made.reserve(kEntries);
        for (std::size_t i = 0; i < kEntries; ++i)
            made.push_back("#" + colorToHex(random() & 0xFFFFFFu),
                           "#" + colorToHex(random() & 0xFFFFFFu));
        return made;
    }();
    return list;
}

const std::filesystem::path& folder() {
    static const std::filesystem::path path = [] {
        auto p = std::filesystem::temp_directory_path() / "pigmix-bench-handoff";
        std::filesystem::create_directories(p);
        return p;
    }();
    return path;
}

// Writes the light scheme of the million entries; reports the bytes, and what dd takes for them.
void BM_Export(benchmark::State& state) {
    const auto format = static_cast<HandoffFormat>(state.range(0));
    const auto path = folder() / ("out" + std::string(handoffExtension(format)));
    HandoffOptions options;
    options.format = format;
    options.paletteName = "bench";
    entries();
    for (auto _ : state) exportHandoff(path, options, entries());
    const auto bytes = std::filesystem::file_size(path);
    state.counters["MB"] = double(bytes) / 1e6;

    // dd with conv=fsync writing as many bytes, in the same folder.
    const auto ddPath = folder() / "dd.out";
    const std::string command = "dd if=/dev/zero of='" + ddPath.string() + "' bs=65536 count=" +
                                std::to_string(bytes / 65536 + 1) + " conv=fsync status=none";
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) state.SkipWithError("dd failed");
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["dd_ms"] = best * 1e3;
    std::filesystem::remove(ddPath);
    std::filesystem::remove(path);
}
BENCHMARK(BM_Export)
    ->ArgName("format")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// The counterparts alone, on the calling thread: what a one-core machine waits for.
void BM_DarkCounterpartsOneCore(benchmark::State& state) {
    const std::size_t count = static_cast<std::size_t>(state.range(0));
    std::size_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const auto background = parseCssColor(entries().background(i));
            const auto text = parseCssColor(entries().textColor(i));
            found += darkCounterpart({*background, *text}, 4.5).has_value();
        }
    }
    state.counters["pairs"] = double(count);
    state.counters["with_counterpart"] = double(found);
    state.counters["us_per_pair"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DarkCounterpartsOneCore)->Arg(10'000)->Arg(kEntries)->Unit(benchmark::kMillisecond)->Iterations(1);

// The whole dark-scheme export as the program runs it (all cores).
void BM_ExportBothSchemes(benchmark::State& state) {
    const auto path = folder() / "both.json";
    HandoffOptions options;
    options.format = HandoffFormat::DesignTokens;
    options.scheme = ColorScheme::Both;
    entries();
    for (auto _ : state) exportHandoff(path, options, entries());
    std::filesystem::remove(path);
}
BENCHMARK(BM_ExportBothSchemes)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
