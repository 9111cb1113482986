// CSS and sample-page export of large lists: the together command on a million entries, and
// its parts. Peak RSS is the process's high-water mark after the run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/color.h"
#include "export/css_writer.h"
#include "export/html_writer.h"
#include "export/list_export.h"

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

double peakRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void setCounters(benchmark::State& state, std::size_t bytes) {
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kEntries));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["peak_rss_MiB"] = peakRssMiB();
    state.counters["output_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// The temporary list's "CSS, HTML を同時生成": both files written to disk.
void BM_GenerateCSSAndHTML(benchmark::State& state) {
    const auto& list = entries();
    const ExportContext context{programFolder().path, "dumName", "2026/12/23 19:23:07"};
    for (auto _ : state) generateCSSAndHTML(context, list, {}, "hoge.css", "hoge.html");
    setCounters(state, std::filesystem::file_size(context.programFolder / "hoge.css") +
                           std::filesystem::file_size(context.programFolder / "hoge.html"));
}
BENCHMARK(BM_GenerateCSSAndHTML)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FormatCSS(benchmark::State& state) {
    const auto& list = entries();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string css = formatCSS(list, "dumName", "2026/12/23 19:23:07");
        bytes = css.size();
        benchmark::DoNotOptimize(css.data());
    }
    setCounters(state, bytes);
}
BENCHMARK(BM_FormatCSS)->Unit(benchmark::kMillisecond);

void BM_FormatHTML(benchmark::State& state) {
    const auto selectors = generatedSelectorNames("dumName", kEntries);
    const PageSideTexts side = readPageSideTexts(programFolder().path);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string page =
            formatHTML(selectors, "hoge.css", "2026/12/23 19:23:07", side, nullptr);
        bytes = page.size();
        benchmark::DoNotOptimize(page.data());
    }
    setCounters(state, bytes);
}
BENCHMARK(BM_FormatHTML)->Unit(benchmark::kMillisecond);

// "HTML を生成" on a chosen sheet: the class names read back from a million-rule file.
void BM_SelectorNamesFromText(benchmark::State& state) {
    const std::string css = formatCSS(entries(), "dumName", "2026/12/23 19:23:07");
    for (auto _ : state) {
        const auto names = selectorNamesFromText(css);
        benchmark::DoNotOptimize(names.data());
    }
    setCounters(state, css.size());
}
BENCHMARK(BM_SelectorNamesFromText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
