// The journal of unsaved list changes: what a change costs the thread that makes it, how fast
// the writing thread gets records to disk, and the rarer jobs (a snapshot of a large list, the
// reference to a large list file, replay at start-up, damaged and very large journals).
//
//   bench_journal [--benchmark_filter=...]
//
// "p999_us" and "max_us" are per-call times on the caller's thread.

#include "lists/journal.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_memory.h"
#include "lists/journal_encoder.h"
#include "lists/journal_format.h"
#include "lists/journal_writer.h"
#include "lists/temp_file.h"

namespace {

namespace fs = std::filesystem;
using namespace pigmix;
using Clock = std::chrono::steady_clock;

class Folder {
  public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "pigmix-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~Folder() { fs::remove_all(path_); }
    fs::path operator/(const std::string& name) const { return path_ / name; }

  private:
    fs::path path_;
};

std::vector<ColorPair> randomPairs(std::size_t n, unsigned seed = 12345) {
    std::mt19937 random(seed);
    std::vector<ColorPair> pairs;
    pairs.reserve(n);
    char text[8];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(random() & 0xFFFFFF));
        std::string background = text;
        std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(random() & 0xFFFFFF));
        pairs.push_back({std::move(background), text});
    }
    return pairs;
}

// Per-call times on the caller's thread: the slowest, and the one that 999 of 1000 calls beat
// (the slowest also catches the moments the shared machine gave the thread to someone else).
class Latencies {
  public:
    Latencies() { times_.reserve(1 << 22); }
    void add(Clock::duration d) {
        if (times_.size() < times_.capacity()) times_.push_back(d);
    }
    void report(benchmark::State& state) {
        if (times_.empty()) return;
        const auto micro = [](Clock::duration d) {
            return std::chrono::duration<double, std::micro>(d).count();
        };
        auto p999 = times_.begin() + static_cast<long>(times_.size() * 999 / 1000);
        std::nth_element(times_.begin(), p999, times_.end());
        state.counters["p999_us"] = micro(*p999);
        state.counters["max_us"] = micro(*std::max_element(times_.begin(), times_.end()));
    }

  private:
    std::vector<Clock::duration> times_;
};

// One register on the caller's thread, the writing thread running beside it.
void BM_Register(benchmark::State& state) {
    Folder folder;
    const auto pairs = randomPairs(4096);
    JournalWriter writer(folder / "pigmix.journal");
    std::size_t i = 0;
    Latencies latencies;
    for (auto _ : state) {
        const auto start = Clock::now();
        writer.tempRegister(pairs[i++ & 4095]);
        latencies.add(Clock::now() - start);
    }
    writer.close();
    state.SetItemsProcessed(state.iterations());
    latencies.report(state);
    state.counters["syncs"] = static_cast<double>(writer.stats().syncs);
}

// A batch of 500 is one record.
void BM_Batch500(benchmark::State& state) {
    Folder folder;
    const auto pairs = randomPairs(500);
    JournalWriter writer(folder / "pigmix.journal");
    Latencies latencies;
    for (auto _ : state) {
        const auto start = Clock::now();
        writer.tempBatch(pairs);
        latencies.add(Clock::now() - start);
    }
    writer.close();
    state.SetItemsProcessed(state.iterations() * 500);
    latencies.report(state);
}

// Amends on a list of 10,000 with the owner's snapshot source set: the snapshots the
// journal's growth calls for are paid on this thread, and show in max_us.
void BM_AmendWithSnapshots_10k(benchmark::State& state) {
    Folder folder;
    auto list = randomPairs(10'000);
    const auto pairs = randomPairs(4096, 99);
    JournalWriter writer(folder / "pigmix.journal");
    writer.setSnapshotSource([&] { return JournalView{list, {}, true, {}, false}; });
    writer.tempBatch(list);
    std::mt19937 random(1);
    std::size_t i = 0;
    Latencies latencies;
    for (auto _ : state) {
        const std::size_t row = random() % list.size();
        const auto start = Clock::now();
        list[row] = pairs[i++ & 4095];
        writer.tempAmend(row, list[row]);
        latencies.add(Clock::now() - start);
    }
    writer.close();
    state.SetItemsProcessed(state.iterations());
    latencies.report(state);
    state.counters["rewrites"] = static_cast<double>(writer.stats().rewrites);
}

// The writing thread's rate: 1,000,000 pairs in batches of 500, until they are on disk.
void BM_WriteRate_1M(benchmark::State& state) {
    Folder folder;
    const auto pairs = randomPairs(500);
    std::uint64_t bytes = 0, writes = 0, syncs = 0;
    for (auto _ : state) {
        JournalWriter writer(folder / "pigmix.journal");
        for (int i = 0; i < 2000; ++i) writer.tempBatch(pairs);
        writer.flush();
        const auto stats = writer.stats();
        bytes += stats.bytesWritten;
        writes += stats.writes;
        syncs += stats.syncs;
        writer.discard();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.SetItemsProcessed(state.iterations() * 1'000'000);
    state.counters["writes"] =
        static_cast<double>(writes) / static_cast<double>(state.iterations());
    state.counters["syncs"] = static_cast<double>(syncs) / static_cast<double>(state.iterations());
}

// Registers one at a time as fast as the caller can, until on disk.
void BM_WriteRate_Registers_100k(benchmark::State& state) {
    Folder folder;
    const auto pairs = randomPairs(4096);
    std::uint64_t bytes = 0, writes = 0;
    for (auto _ : state) {
        JournalWriter writer(folder / "pigmix.journal");
        for (int i = 0; i < 100'000; ++i) writer.tempRegister(pairs[i & 4095]);
        writer.flush();
        bytes += writer.stats().bytesWritten;
        writes += writer.stats().writes;
        writer.discard();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.SetItemsProcessed(state.iterations() * 100'000);
    state.counters["writes"] =
        static_cast<double>(writes) / static_cast<double>(state.iterations());
}

// The caller's share of a snapshot of a 1,000,000-entry list (rare: the journal must first
// have grown past the list's size).
void BM_Snapshot_1M(benchmark::State& state) {
    Folder folder;
    const auto list = randomPairs(1'000'000);
    JournalWriter writer(folder / "pigmix.journal");
    writer.tempClear();
    for (auto _ : state) {
        writer.rewrite({list, {}, true, {}, false});
        state.PauseTiming();
        writer.flush();
        state.ResumeTiming();
    }
    writer.discard();
}

// Open, append and save describe the file they read or wrote: a stat and a CRC of its bytes.
void BM_FileRef_1M(benchmark::State& state) {
    Folder folder;
    const auto path = folder / "big.csv";
    writeTempFile(path, randomPairs(1'000'000));
    for (auto _ : state) benchmark::DoNotOptimize(fileRefOf(path, 1'000'000));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(path)));
}

// Start-up after a crash: a journal of 2,000 batches of 500.
void BM_Replay_1M(benchmark::State& state) {
    Folder folder;
    const auto pairs = randomPairs(500);
    const auto path = folder / "pigmix.journal";
    {
        JournalWriter writer(path);
        for (int i = 0; i < 2000; ++i) writer.tempBatch(pairs);
    }
    for (auto _ : state) {
        const JournalReplay replay = replayJournal(path);
        if (replay.state.tempEntries.size() != 1'000'000) state.SkipWithError("wrong count");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(path)));
}

// ---- From a change to the file, while the disk is slow ----------------------------------------

// A register every 10 ms for 4 s, each timed from the call until the journal's size shows it
// ("max_ms", "median_ms"), and the syncs that ran meanwhile. Run under the slow-sync library to
// see a loaded disk: LD_PRELOAD=build/tests/helpers/slow_sync.so PIGMIX_SLOW_SYNC_MS=3000.
void BM_RecordToFile_SlowDisk(benchmark::State& state) {
    const auto pairs = randomPairs(400);
    std::vector<double> latencies;
    std::uint64_t syncs = 0;
    for (auto _ : state) {
        Folder folder;
        const auto path = folder / "pigmix.journal";
        JournalWriter writer(path);
        latencies.clear();
        std::uintmax_t size = 0;
        for (const ColorPair& pair : pairs) {
            const auto start = Clock::now();
            writer.tempRegister(pair);
            std::error_code ec;
            for (;;) {
                const std::uintmax_t now = fs::file_size(path, ec);
                if (!ec && now > size) {
                    size = now;
                    break;
                }
                if (Clock::now() - start > std::chrono::seconds(30)) break;
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
            latencies.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            std::this_thread::sleep_until(start + std::chrono::milliseconds(10));
        }
        syncs = writer.stats().syncs;
        state.PauseTiming();
        writer.close();
        state.ResumeTiming();
    }
    std::sort(latencies.begin(), latencies.end());
    state.counters["max_ms"] = latencies.back();
    state.counters["median_ms"] = latencies[latencies.size() / 2];
    state.counters["syncs"] = static_cast<double>(syncs);
}

// ---- Damaged and large journals at start-up --------------------------------------------------

// Writes `bytes` as the whole journal at `path`.
void writeJournal(const fs::path& path, std::string_view bytes) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
}

// A record as the writer frames it: sync byte, kind, varint length, payload, CRC-32.
std::string framed(JournalKind kind, std::string_view payload) {
    std::string record;
    JournalEncoder out(record);
    out.begin(kind);
    record += payload;
    out.finish();
    return record;
}

// The worst a reader that tries every byte after a bad record could meet: a register whose CRC
// is wrong, then nothing but headers of registers that each claim half of the file, so that
// every one of them looks like a record worth checking.
std::string craftedJournal(std::size_t size) {
    std::string journal = journalHeader();
    std::string bad = framed(JournalKind::TempRegister, std::string("\0\1\2\3\0\4\5\6", 8));
    bad.back() ^= 1;
    journal += bad;
    std::string claim;
    JournalEncoder(claim).varint(size / 2);
    while (journal.size() < size) {
        journal.push_back(static_cast<char>(kJournalSync));
        journal.push_back(static_cast<char>(JournalKind::TempRegister));
        journal += claim;
    }
    return journal;
}

void BM_ReplayDamaged_Crafted(benchmark::State& state) {
    Folder folder;
    const auto path = folder / "pigmix.journal";
    writeJournal(path, craftedJournal(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        const JournalReplay replay = replayJournal(path);
        if (replay.status != JournalStatus::Read || replay.records != 0 || replay.dropped == 0)
            state.SkipWithError("not read as a journal cut at its first record");
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// A snapshot of 1,000,000 pairs, as a rewrite leaves it, with one byte in its middle changed:
// the snapshot and the favourites' base after it are dropped.
void BM_ReplayDamaged_Snapshot1M(benchmark::State& state) {
    Folder folder;
    const auto path = folder / "pigmix.journal";
    {
        const auto list = randomPairs(1'000'000);
        JournalWriter writer(path);
        writer.tempRegister(list[0]);
        writer.rewrite({list, {}, true, {}, false});
        writer.flush();
    }
    std::string bytes;
    {
        std::FILE* in = std::fopen(path.c_str(), "rb");
        bytes.resize(fs::file_size(path));
        if (std::fread(bytes.data(), 1, bytes.size(), in) != bytes.size()) bytes.clear();
        std::fclose(in);
    }
    bytes[bytes.size() / 2] ^= 0x40;
    writeJournal(path, bytes);
    for (auto _ : state) {
        const JournalReplay replay = replayJournal(path);
        if (replay.status != JournalStatus::Read || replay.records != 0 || replay.dropped != 2)
            state.SkipWithError("not read as a journal cut at its snapshot");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

// Memory of a replay: "peak_above_MB" is the highest resident size during it above what the
// process held before; "file_MB" the journal's size, "rebuilt_MB" what the lists it gives back
// take as the window keeps them (8 bytes a pair).
void replayMemory(benchmark::State& state, const fs::path& path, std::size_t pairs) {
    double peak = 0;
    for (auto _ : state) {
        const double before = pigmix::bench::resetPeakResident();
        {
            const JournalReplay replay = replayJournal(path);
            if (replay.state.tempEntries.size() != pairs) state.SkipWithError("wrong count");
            peak = std::max(peak, pigmix::bench::peakResidentMegabytes() - before);
        }
    }
    state.counters["file_MB"] = static_cast<double>(fs::file_size(path)) / 1048576.0;
    state.counters["rebuilt_MB"] = static_cast<double>(pairs) * 8 / 1048576.0;
    state.counters["peak_above_MB"] = peak;
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(path)));
}

// A long session of amends on a list of 1,000 pairs: the journal grows, what it rebuilds does not.
void BM_ReplayMemory_Amends(benchmark::State& state) {
    Folder folder;
    const auto path = folder / "pigmix.journal";
    const std::size_t size = static_cast<std::size_t>(state.range(0)) << 20;
    {
        const auto pairs = randomPairs(1000);
        std::FILE* out = std::fopen(path.c_str(), "wb");
        std::string chunk = journalHeader();
        JournalEncoder batch(chunk);
        batch.begin(JournalKind::TempBatch);
        batch.varint(pairs.size());
        for (const ColorPair& pair : pairs) batch.pair(pair);
        batch.finish();
        std::size_t written = 0;
        std::mt19937 random(7);
        while (written < size) {
            JournalEncoder amend(chunk);
            for (int i = 0; i < 10000; ++i) {
                amend.begin(JournalKind::TempAmend);
                amend.varint(random() % pairs.size());
                amend.pair(pairs[random() % pairs.size()]);
                amend.finish();
            }
            std::fwrite(chunk.data(), 1, chunk.size(), out);
            written += chunk.size();
            chunk.clear();
        }
        std::fclose(out);
    }
    replayMemory(state, path, 1000);
}

// Batches of 500 building one long list: what it rebuilds is most of the journal's size.
void BM_ReplayMemory_Batches(benchmark::State& state) {
    Folder folder;
    const auto path = folder / "pigmix.journal";
    const std::size_t batches = (static_cast<std::size_t>(state.range(0)) << 20) / 4000;
    {
        const auto pairs = randomPairs(500);
        std::FILE* out = std::fopen(path.c_str(), "wb");
        std::string chunk = journalHeader();
        for (std::size_t i = 0; i < batches; ++i) {
            JournalEncoder batch(chunk);
            batch.begin(JournalKind::TempBatch);
            batch.varint(pairs.size());
            for (const ColorPair& pair : pairs) batch.pair(pair);
            batch.finish();
            if (chunk.size() > (std::size_t{1} << 20) || i + 1 == batches) {
                std::fwrite(chunk.data(), 1, chunk.size(), out);
                chunk.clear();
            }
        }
        std::fclose(out);
    }
    replayMemory(state, path, batches * 500);
}

BENCHMARK(BM_Register);
BENCHMARK(BM_Batch500);
BENCHMARK(BM_AmendWithSnapshots_10k);
BENCHMARK(BM_WriteRate_1M)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteRate_Registers_100k)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Snapshot_1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileRef_1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Replay_1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordToFile_SlowDisk)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ReplayDamaged_Crafted)
    ->Arg(100'000)
    ->Arg(400'000)
    ->Arg(1'600'000)
    ->Arg(100'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_ReplayDamaged_Snapshot1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayMemory_Amends)
    ->Arg(256)
    ->Arg(1024)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_ReplayMemory_Batches)->Arg(256)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
