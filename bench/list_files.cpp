// Reading and writing large list files: a 1,000,000-line temporary list (the size pigline
// users make) and a 100,000-row fav.csv. Where python3 is present, its csv module does the
// same jobs on the same files, timed inside Python, so the figures can be compared directly.
//
//   bench_list_files [--benchmark_filter=...]
//
// "job_peak_MiB" is the memory a job needed at its peak, above what the process already held
// (the generated lists the write jobs start from); "process_peak_MiB" is the whole process.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "lists/fav_file.h"
#include "lists/temp_file.h"
#include "text/file_io.h"

namespace {

namespace fs = std::filesystem;
using namespace pigmix;

constexpr int kListLines = 1'000'000;
constexpr int kFavRows = 100'000;

class Workspace {
  public:
    Workspace() {
        std::string pattern = (fs::temp_directory_path() / "pigmix-bench-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        std::mt19937 random(12345);
        char text[32];
        for (int i = 0; i < kListLines; ++i) {
            std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(random() & 0xFFFFFF));
            std::string background = text;
            std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(random() & 0xFFFFFF));
            list_.push_back({std::move(background), text});
        }
        for (int i = 0; i < kFavRows; ++i) {
            // Time-stamp names, with a Japanese name here and there.
            std::snprintf(text, sizeof text, "2004%04d_%07d", i % 10000, i);
            std::string name = i % 10 == 0 ? std::string(text) + " \x95\x5C\x8E\xA6" : text;
            favs_.push_back({list_[i], std::move(name)});
        }
        writeTempFile(listPath(), list_);
        writeFavFile(favPath(), favs_);
    }
    ~Workspace() { fs::remove_all(folder_); }

    fs::path listPath() const { return folder_ / "big.csv"; }
    fs::path favPath() const { return folder_ / "fav.csv"; }
    fs::path outPath() const { return folder_ / "out.csv"; }
    const std::vector<ColorPair>& list() const { return list_; }
    const std::vector<FavItem>& favs() const { return favs_; }

  private:
    fs::path folder_;
    std::vector<ColorPair> list_;
    std::vector<FavItem> favs_;
};

Workspace& workspace() {
    static Workspace w;
    return w;
}

// Resident memory in KiB from /proc/self/status ("VmRSS", "VmHWM"), 0 where unknown.
long statusKiB(const char* key) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long value = 0;
    const std::size_t keyLength = std::strlen(key);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, key, keyLength) == 0 && line[keyLength] == ':') {
            value = std::atol(line + keyLength + 1);
            break;
        }
    }
    std::fclose(f);
    return value;
}

// Peak memory of one job: the process's high-water mark is reset before it (Linux
// clear_refs), so "job_peak_MiB" is what the job needed above the data already held.
class JobMemory {
  public:
    JobMemory() {
        ::malloc_trim(0);  // hand freed memory back, or a job reusing it would show nothing
        if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", f);
            std::fclose(f);
        }
        baseline_ = statusKiB("VmRSS");
    }
    void report(benchmark::State& state) const {
        long peak = statusKiB("VmHWM");
        if (peak == 0) {
            rusage usage{};
            ::getrusage(RUSAGE_SELF, &usage);
            peak = usage.ru_maxrss;
        }
        state.counters["job_peak_MiB"] = static_cast<double>(peak - baseline_) / 1024.0;
        state.counters["process_peak_MiB"] = static_cast<double>(peak) / 1024.0;
    }

  private:
    long baseline_ = 0;
};

void BM_ReadTempFile_1M(benchmark::State& state) {
    const auto path = workspace().listPath();
    const JobMemory memory;
    for (auto _ : state) {
        std::vector<ColorPair> entries;
        readTempFile(path, entries);
        benchmark::DoNotOptimize(entries.data());
        if (entries.size() != kListLines) state.SkipWithError("wrong line count");
    }
    state.SetBytesProcessed(state.iterations() * fs::file_size(path));
    memory.report(state);
}

void BM_WriteTempFile_1M(benchmark::State& state) {
    const auto& w = workspace();
    const JobMemory memory;
    for (auto _ : state) writeTempFile(w.outPath(), w.list());
    state.SetBytesProcessed(state.iterations() * fs::file_size(w.outPath()));
    memory.report(state);
}

// The same without the file: how much of the write is formatting and how much is the disk.
void BM_FormatTempFile_1M(benchmark::State& state) {
    const auto& w = workspace();
    for (auto _ : state) benchmark::DoNotOptimize(formatTempFile(w.list()));
}

void BM_ReadFavFile_100k(benchmark::State& state) {
    const auto path = workspace().favPath();
    const JobMemory memory;
    for (auto _ : state) {
        std::vector<FavItem> items;
        readFavFile(path, items);
        benchmark::DoNotOptimize(items.data());
        if (items.size() != kFavRows) state.SkipWithError("wrong row count");
    }
    state.SetBytesProcessed(state.iterations() * fs::file_size(path));
    memory.report(state);
}

void BM_WriteFavFile_100k(benchmark::State& state) {
    const auto& w = workspace();
    const JobMemory memory;
    for (auto _ : state) writeFavFile(w.outPath(), w.favs());
    state.SetBytesProcessed(state.iterations() * fs::file_size(w.outPath()));
    memory.report(state);
}

// Python's csv module on the same file; the time is measured inside Python, without the
// interpreter's start-up. Reading keeps all rows in a list, as a list view would.
const char* const kPythonRead =
    "import csv,sys,time\n"
    "t=time.perf_counter()\n"
    "with open(sys.argv[1],encoding='cp932',newline='') as f: rows=list(csv.reader(f))\n"
    "print(time.perf_counter()-t)\n";
const char* const kPythonWrite =
    "import csv,sys,time\n"
    "with open(sys.argv[1],encoding='cp932',newline='') as f: rows=list(csv.reader(f))\n"
    "t=time.perf_counter()\n"
    "with open(sys.argv[2],'w',encoding='cp932',newline='') as f:\n"
    "    csv.writer(f,quoting=csv.QUOTE_ALL,lineterminator='\\r\\n').writerows(rows)\n"
    "print(time.perf_counter()-t)\n";

double runPython(const char* script, const fs::path& in, const fs::path& out) {
    const fs::path scriptPath = in.parent_path() / "job.py";
    {
        std::FILE* f = std::fopen(scriptPath.c_str(), "w");
        if (!f) return -1;
        std::fputs(script, f);
        std::fclose(f);
    }
    const std::string command =
        "python3 '" + scriptPath.string() + "' '" + in.string() + "' '" + out.string() + "'";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    double seconds = -1;
    if (std::fscanf(pipe, "%lf", &seconds) != 1) seconds = -1;
    if (::pclose(pipe) != 0) return -1;
    return seconds;
}

void pythonJob(benchmark::State& state, const char* script, const fs::path& in) {
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) {
        state.SkipWithError("python3 missing");
        return;
    }
    for (auto _ : state) {
        const double seconds = runPython(script, in, workspace().outPath());
        if (seconds < 0) {
            state.SkipWithError("python3 failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_PythonCsvRead_1M(benchmark::State& state) {
    pythonJob(state, kPythonRead, workspace().listPath());
}
void BM_PythonCsvWrite_1M(benchmark::State& state) {
    pythonJob(state, kPythonWrite, workspace().listPath());
}
void BM_PythonCsvRead_Fav100k(benchmark::State& state) {
    pythonJob(state, kPythonRead, workspace().favPath());
}
void BM_PythonCsvWrite_Fav100k(benchmark::State& state) {
    pythonJob(state, kPythonWrite, workspace().favPath());
}

BENCHMARK(BM_ReadTempFile_1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PythonCsvRead_1M)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_WriteTempFile_1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatTempFile_1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PythonCsvWrite_1M)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_ReadFavFile_100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PythonCsvRead_Fav100k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_WriteFavFile_100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PythonCsvWrite_Fav100k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
