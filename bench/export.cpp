// CSS and sample-page export of large lists: the together command on a million entries, and
// its parts. Each job reports the resident size before it (before_rss_MiB) and its own peak
// (peak_rss_MiB, the high-water mark reset as the job starts): the difference is what the job
// needs beyond the list.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_memory.h"
#include "core/color.h"
#include "export/css_writer.h"
#include "export/html_writer.h"
#include "export/list_export.h"
#include "lists/fav_list.h"
#include "lists/pair_list.h"
#include "text/atomic_writer.h"

namespace {

using namespace pigmix;

constexpr std::size_t kEntries = 1'000'000;

std::vector<ColorPair> makeEntries(std::size_t count) {
    std::mt19937 random(12345);
    std::vector<ColorPair> entries;
    entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        ColorPair pair{"#", "#"};
        pair.background += colorToHex(random() & 0xFFFFFFu);
        pair.textColor += colorToHex(random() & 0xFFFFFFu);
        entries.push_back(std::move(pair));
    }
    return entries;
}

const std::vector<ColorPair>& entries() {
    static const std::vector<ColorPair> list = makeEntries(kEntries);
    return list;
}

// A program folder with the shipped side files, removed at exit.
struct ProgramFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() / "pigmix-bench-export";
    ProgramFolder() {
        std::filesystem::create_directories(path);
        for (const char* name : {"emb.txt", "base.css"})
            std::filesystem::copy_file(std::filesystem::path(PIGMIX_RESOURCES_DIR) / name,
                                       path / name,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    ~ProgramFolder() { std::filesystem::remove_all(path); }
};

const ProgramFolder& programFolder() {
    static const ProgramFolder folder;
    return folder;
}

void setCounters(benchmark::State& state, std::size_t bytes, double rssBefore) {
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kEntries));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["before_rss_MiB"] = rssBefore;
    state.counters["peak_rss_MiB"] = pigmix::bench::peakResidentMegabytes();
    state.counters["output_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// The temporary list's "CSS, HTML を同時生成": both files written to disk.
void BM_GenerateCSSAndHTML(benchmark::State& state) {
    const auto& list = entries();
    const ExportContext context{programFolder().path, "dumName", "2026/12/23 19:23:07"};
    const double before = pigmix::bench::resetPeakResident();
    for (auto _ : state) generateCSSAndHTML(context, list, {}, "hoge.css", "hoge.html");
    setCounters(state,
                std::filesystem::file_size(context.programFolder / "hoge.css") +
                    std::filesystem::file_size(context.programFolder / "hoge.html"),
                before);
}
BENCHMARK(BM_GenerateCSSAndHTML)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The same two texts streamed into their temporary files, which are then dropped: the
// together command less its flush to disk and rename.
void BM_StreamCSSAndHTMLUnsynced(benchmark::State& state) {
    const auto& list = entries();
    const PageSideTexts side = readPageSideTexts(programFolder().path);
    const double before = pigmix::bench::resetPeakResident();
    std::size_t bytes = 0;
    for (auto _ : state) {
        AtomicFileWriter css(programFolder().path / "hoge.css");
        writeCSS(css, list, "dumName", "2026/12/23 19:23:07");
        AtomicFileWriter page(programFolder().path / "hoge.html");
        writeHTML(page, "dumName", list.size(), "hoge.css", "2026/12/23 19:23:07", side, nullptr);
        bytes = css.size() + page.size();
    }
    setCounters(state, bytes, before);
}
BENCHMARK(BM_StreamCSSAndHTMLUnsynced)->Unit(benchmark::kMillisecond)->UseRealTime();

// The texts built whole in memory.
void BM_FormatCSS(benchmark::State& state) {
    const auto& list = entries();
    const double before = pigmix::bench::resetPeakResident();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string css = formatCSS(list, "dumName", "2026/12/23 19:23:07");
        bytes = css.size();
        benchmark::DoNotOptimize(css.data());
    }
    setCounters(state, bytes, before);
}
BENCHMARK(BM_FormatCSS)->Unit(benchmark::kMillisecond);

// The page with its selectors numbered as the together command numbers them, and with the
// names built first as a vector.
void BM_FormatHTML(benchmark::State& state) {
    const PageSideTexts side = readPageSideTexts(programFolder().path);
    const double before = pigmix::bench::resetPeakResident();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string page =
            formatHTML("dumName", kEntries, "hoge.css", "2026/12/23 19:23:07", side, nullptr);
        bytes = page.size();
        benchmark::DoNotOptimize(page.data());
    }
    setCounters(state, bytes, before);
}
BENCHMARK(BM_FormatHTML)->Unit(benchmark::kMillisecond);

void BM_FormatHTMLFromNames(benchmark::State& state) {
    const PageSideTexts side = readPageSideTexts(programFolder().path);
    const double before = pigmix::bench::resetPeakResident();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string page = formatHTML(generatedSelectorNames("dumName", kEntries), "hoge.css",
                                            "2026/12/23 19:23:07", side, nullptr);
        bytes = page.size();
        benchmark::DoNotOptimize(page.data());
    }
    setCounters(state, bytes, before);
}
BENCHMARK(BM_FormatHTMLFromNames)->Unit(benchmark::kMillisecond);

// "HTML を生成" on a chosen sheet: the class names read back from a million-rule file.
void BM_SelectorNamesFromText(benchmark::State& state) {
    const std::string css = formatCSS(entries(), "dumName", "2026/12/23 19:23:07");
    const double before = pigmix::bench::resetPeakResident();
    for (auto _ : state) {
        const auto names = selectorNamesFromText(css);
        benchmark::DoNotOptimize(names.data());
    }
    setCounters(state, css.size(), before);
}
BENCHMARK(BM_SelectorNamesFromText)->Unit(benchmark::kMillisecond);

// The together command on a compact temporary list of ten million entries, streamed from the
// list itself: peak_rss_MiB less before_rss_MiB is what the export needs beyond the list
// (list_MiB). Compare the time with dd writing output_MiB with conv=fsync in the same folder.
constexpr std::size_t kCompactEntries = 10'000'000;

const PairList& compactEntries() {
    static const PairList list = [] {
        std::mt19937 random(12345);
        PairList pairs;
        pairs.reserve(kCompactEntries);
        for (std::size_t i = 0; i < kCompactEntries; ++i) {
            ColorPair pair{"#", "#"};
            pair.background += colorToHex(random() & 0xFFFFFFu);
            pair.textColor += colorToHex(random() & 0xFFFFFFu);
            pairs.push_back(pair);
        }
        return pairs;
    }();
    return list;
}

void exportCompactList(benchmark::State& state, bool contrastLines) {
    const PairList& list = compactEntries();
    const FavList favourites;
    ExportContext context{programFolder().path, "dumName", "2026/12/23 19:23:07"};
    context.contrastLines = contrastLines;
    const double before = pigmix::bench::resetPeakResident();
    for (auto _ : state) generateCSSAndHTML(context, list, favourites, "hoge.css", "hoge.html");
    const std::size_t bytes = std::filesystem::file_size(context.programFolder / "hoge.css") +
                              std::filesystem::file_size(context.programFolder / "hoge.html");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCompactEntries));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["list_MiB"] = static_cast<double>(list.memoryBytes()) / (1024.0 * 1024.0);
    state.counters["before_rss_MiB"] = before;
    state.counters["peak_rss_MiB"] = pigmix::bench::peakResidentMegabytes();
    state.counters["output_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    std::filesystem::remove(context.programFolder / "hoge.css");
    std::filesystem::remove(context.programFolder / "hoge.html");
}

void BM_GenerateCSSAndHTMLCompact10M(benchmark::State& state) { exportCompactList(state, false); }
BENCHMARK(BM_GenerateCSSAndHTMLCompact10M)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);

// The same with a contrast line in every block.
void BM_GenerateCSSAndHTMLCompact10MContrast(benchmark::State& state) {
    exportCompactList(state, true);
}
BENCHMARK(BM_GenerateCSSAndHTMLCompact10MContrast)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
