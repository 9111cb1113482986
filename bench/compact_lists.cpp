// The temporary list held compactly (PairList) against a vector of string pairs, on lists of
// 1,000,000 and 10,000,000 lines as pigline writes them: reading the file, memory per entry,
// what a clear gives back, writing, one-row edits and indexing. The favourites (FavList
// against a vector of items) are read from a fav.csv of as many time-stamp names.
//
//   bench_compact_lists [--benchmark_filter=...]
//
// "peak_MiB" is the job's peak resident size above what the process held before it (the
// kernel's high-water mark, reset first); "held_MiB" what the process holds after the job
// above that; "bytes_per_entry" held_MiB per entry; "after_clear_MiB" what is still held
// once the list is cleared (no malloc_trim there: as the program would see it).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_memory.h"
#include "console/line_generator.h"
#include "lists/fav_file.h"
#include "lists/fav_list.h"
#include "lists/pair_list.h"
#include "lists/temp_file.h"

namespace {

namespace fs = std::filesystem;
using namespace pigmix;
using pigmix::bench::peakResidentMegabytes;
using pigmix::bench::resetPeakResident;
using pigmix::bench::residentMegabytes;

// A folder for the generated lists, removed at exit.
class Folder {
  public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "pigmix-compact-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~Folder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

Folder& folder() {
    static Folder f;
    return f;
}

// `pigline lines > file`, through pigline's own line formatter, made once per size.
const fs::path& piglineList(std::size_t lines) {
    static std::map<std::size_t, fs::path> made;
    auto it = made.find(lines);
    if (it != made.end()) return it->second;
    const fs::path path = folder().path() / ("list_" + std::to_string(lines) + ".csv");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pigline::LineRand rand(20040101);
    pigline::LineBlock block(pigline::kBlockLines);
    for (std::size_t left = lines; left > 0;) {
        const std::size_t n = std::min(left, block.capacity());
        const std::size_t bytes = block.fill(rand, n);
        if (::write(fd, block.data(), bytes) != static_cast<ssize_t>(bytes)) break;
        left -= n;
    }
    ::close(fd);
    return made.emplace(lines, path).first->second;
}

template <class T>
void release(std::vector<T>& list) {
    list.clear();
    list.shrink_to_fit();
}
void release(PairList& list) { list.clear(); }
void release(FavList& list) { list.clear(); }

// Reads the file once per iteration with read(path, list); reports the memory of the last read
// and of its clear, and the memory held per item under `perItem`.
template <class List, class Read>
void measureRead(benchmark::State& state, const fs::path& path, std::size_t count, Read read,
                 const char* perItem) {
    double peak = 0, held = 0, afterClear = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ::malloc_trim(0);  // freed memory back first, or a read reusing it would show nothing
        const double before = resetPeakResident();
        state.ResumeTiming();
        List list;
        read(path, list);
        state.PauseTiming();
        if (list.size() != count) state.SkipWithError("wrong item count");
        peak = peakResidentMegabytes() - before;
        held = residentMegabytes() - before;
        release(list);
        afterClear = residentMegabytes() - before;
        state.ResumeTiming();
    }
    state.counters["peak_MiB"] = peak;
    state.counters["held_MiB"] = held;
    state.counters[perItem] = held * 1048576.0 / static_cast<double>(count);
    state.counters["after_clear_MiB"] = afterClear;
}

template <class List>
void BM_Read(benchmark::State& state) {
    const auto lines = static_cast<std::size_t>(state.range(0));
    const fs::path& path = piglineList(lines);
    measureRead<List>(
        state, path, lines, [](const fs::path& p, List& list) { readTempFile(p, list); },
        "bytes_per_entry");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(path)));
}

template <class List>
List readList(std::size_t lines) {
    List list;
    readTempFile(piglineList(lines), list);
    return list;
}

template <class List>
void BM_Write(benchmark::State& state) {
    const auto lines = static_cast<std::size_t>(state.range(0));
    const List list = readList<List>(lines);
    const fs::path out = folder().path() / "out.csv";
    double peak = 0;
    for (auto _ : state) {
        ::malloc_trim(0);
        const double before = resetPeakResident();
        writeTempFile(out, list);
        peak = peakResidentMegabytes() - before;
    }
    state.counters["peak_MiB"] = peak;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(out)));
    fs::remove(out);
}

// One-row edits on a list of range(0) entries; each iteration does the edit and undoes it, so
// the list keeps its length.
enum class Edit { InsertFirst, EraseFirst, InsertMiddle, ReplaceMiddle, Append };

const ColorPair kPair{"#123456", "#abcdef"};

void edit(std::vector<ColorPair>& list, Edit what) {
    const std::size_t middle = list.size() / 2;
    switch (what) {
        case Edit::InsertFirst:
            list.insert(list.begin(), kPair);
            list.erase(list.begin());
            break;
        case Edit::EraseFirst: {
            const ColorPair first = list.front();
            list.erase(list.begin());
            list.insert(list.begin(), first);
            break;
        }
        case Edit::InsertMiddle:
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(middle), kPair);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(middle));
            break;
        case Edit::ReplaceMiddle:
            list[middle] = kPair;
            break;
        case Edit::Append:
            list.push_back(kPair);
            list.pop_back();
            break;
    }
}

void edit(PairList& list, Edit what) {
    const std::size_t middle = list.size() / 2;
    switch (what) {
        case Edit::InsertFirst:
            list.insert(0, kPair);
            list.erase(0);
            break;
        case Edit::EraseFirst: {
            const ColorPair first = list.at(0);
            list.erase(0);
            list.insert(0, first);
            break;
        }
        case Edit::InsertMiddle:
            list.insert(middle, kPair);
            list.erase(middle);
            break;
        case Edit::ReplaceMiddle:
            list.replace(middle, kPair);
            break;
        case Edit::Append:
            list.push_back(kPair);
            list.truncate(list.size() - 1);
            break;
    }
}

template <class List, Edit what>
void BM_Edit(benchmark::State& state) {
    List list = readList<List>(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        edit(list, what);
        benchmark::ClobberMemory();
    }
}

// A batch of 500 pairs appended to a list of range(0), taken off again untimed.
template <class List>
void BM_Append500(benchmark::State& state) {
    const auto lines = static_cast<std::size_t>(state.range(0));
    List list = readList<List>(lines);
    const std::vector<ColorPair> batch(500, kPair);
    for (auto _ : state) {
        if constexpr (std::is_same_v<List, PairList>) {
            list.append(batch);
            state.PauseTiming();
            list.truncate(lines);
        } else {
            list.insert(list.end(), batch.begin(), batch.end());
            state.PauseTiming();
            list.resize(lines);
        }
        state.ResumeTiming();
    }
}

// Reading both texts of 1000 random rows, as a view painting them would. range(1) = 1 first
// inserts one row in the middle, so the compact list leaves its direct indexing.
template <class List>
void BM_RandomRows(benchmark::State& state) {
    List list = readList<List>(static_cast<std::size_t>(state.range(0)));
    if constexpr (std::is_same_v<List, PairList>) {
        if (state.range(1)) list.insert(list.size() / 2, kPair);
    }
    std::mt19937 random(1);
    std::vector<std::size_t> rows(1000);
    for (auto& r : rows) r = random() % list.size();
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const std::size_t r : rows) {
            if constexpr (std::is_same_v<List, PairList>) {
                bytes += list.background(r).view().size() + list.textColor(r).view().size();
            } else {
                bytes += list[r].background.size() + list[r].textColor.size();
            }
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * rows.size()));
}

// A fav.csv of `rows` items with time-stamp names, made once per size.
const fs::path& favFile(std::size_t rows) {
    static std::map<std::size_t, fs::path> made;
    auto it = made.find(rows);
    if (it != made.end()) return it->second;
    const fs::path path = folder().path() / ("fav_" + std::to_string(rows) + ".csv");
    std::FILE* out = std::fopen(path.c_str(), "wb");
    for (std::size_t i = 0; i < rows; ++i) {
        std::fprintf(out, "\"#%06zx\",\"#%06zx\",\"2004%04zu_%09zu\"\r\n", (i * 7919) & 0xFFFFFF,
                     (i * 104729) & 0xFFFFFF, i % 10000, i);
    }
    std::fclose(out);
    return made.emplace(rows, path).first->second;
}

template <class List>
void BM_ReadFavourites(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    measureRead<List>(
        state, favFile(rows), rows, [](const fs::path& p, List& list) { readFavFile(p, list); },
        "bytes_per_item");
}

using Vector = std::vector<ColorPair>;
using FavVector = std::vector<FavItem>;

void sizes(benchmark::internal::Benchmark* b) { b->Arg(1'000'000)->Arg(10'000'000); }

BENCHMARK(BM_Read<Vector>)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Read<PairList>)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadFavourites<FavVector>)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReadFavourites<FavList>)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Write<Vector>)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Write<PairList>)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Edit<Vector, Edit::InsertFirst>)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Edit<PairList, Edit::InsertFirst>)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Edit<Vector, Edit::EraseFirst>)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Edit<PairList, Edit::EraseFirst>)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Edit<Vector, Edit::InsertMiddle>)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Edit<PairList, Edit::InsertMiddle>)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Edit<Vector, Edit::ReplaceMiddle>)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Edit<PairList, Edit::ReplaceMiddle>)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Edit<Vector, Edit::Append>)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Edit<PairList, Edit::Append>)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Append500<Vector>)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Append500<PairList>)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RandomRows<Vector>)->Args({10'000'000, 0})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RandomRows<PairList>)
    ->Args({10'000'000, 0})
    ->Args({10'000'000, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
