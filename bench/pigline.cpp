// pigline's output rate: its block formatter against the printf loop it replaces, into memory
// and into /dev/null, and the whole program writing to /dev/null.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console/line_generator.h"

namespace {

using pigmix::pigline::kBlockLines;
using pigmix::pigline::kLineLength;
using pigmix::pigline::LineBlock;
using pigmix::pigline::LineRand;

// Call this after the timing loop, when state.iterations() is final. Items are lines, so the item
// rate reads as lines per second; one full block counts as 49,932 lines and 1,048,572 bytes.
void setLines(benchmark::State& state, std::size_t linesPerIteration) {
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * linesPerIteration));
    state.SetBytesProcessed(
        static_cast<int64_t>(state.iterations() * linesPerIteration * kLineLength));
}

// The generator and block are built outside the timed loop, so the template copy is not measured.
// The generator state carries over, giving every iteration new digits.
void BM_BlockFormatterToMemory(benchmark::State& state) {
    LineRand rand(0);
    LineBlock block(kBlockLines);
    for (auto _ : state) {
        benchmark::DoNotOptimize(block.fill(rand, kBlockLines));
        // fill() returns just count * kLineLength, so keeping that result alone would not force
        // the digit stores to happen.
        benchmark::ClobberMemory();
    }
    setLines(state, kBlockLines);
}
BENCHMARK(BM_BlockFormatterToMemory);

void BM_BlockFormatterToDevNull(benchmark::State& state) {
    const int fd = open("/dev/null", O_WRONLY);
    LineRand rand(0);
    LineBlock block(kBlockLines);
    for (auto _ : state) {
        const std::size_t bytes = block.fill(rand, kBlockLines);
        // One system call per block of about 1 MiB.
        benchmark::DoNotOptimize(write(fd, block.data(), bytes));
    }
    close(fd);
    setLines(state, kBlockLines);
}
BENCHMARK(BM_BlockFormatterToDevNull);

// The straightforward program: one printf per line on a buffered stream.
void BM_PrintfLoopToDevNull(benchmark::State& state) {
    FILE* out = std::fopen("/dev/null", "w");
    LineRand rand(0);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kBlockLines; ++i) {
            // Named draws fix the order: the first goes into the second field, as in
            // LineBlock::fill. A draw has up to 31 bits; the mask keeps %06x at six digits.
            const unsigned a = rand.next() & 0xFFFFFF;
            const unsigned b = rand.next() & 0xFFFFFF;
            std::fprintf(out, "\"#%06x\",\"#%06x\"\r\n", b, a);
        }
    }
    std::fclose(out);
    setLines(state, kBlockLines);
}
BENCHMARK(BM_PrintfLoopToDevNull);

void BM_SnprintfLoopToMemory(benchmark::State& state) {
    // The extra byte holds the NUL after the last line.
    std::vector<char> buffer(kBlockLines * kLineLength + 1);
    LineRand rand(0);
    for (auto _ : state) {
        char* out = buffer.data();
        for (std::size_t i = 0; i < kBlockLines; ++i) {
            const unsigned a = rand.next() & 0xFFFFFF;
            const unsigned b = rand.next() & 0xFFFFFF;
            // snprintf returns 21, without the NUL, so the next line overwrites that NUL.
            out += std::snprintf(out, kLineLength + 1, "\"#%06x\",\"#%06x\"\r\n", b, a);
        }
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    setLines(state, kBlockLines);
}
BENCHMARK(BM_SnprintfLoopToMemory);

// The program itself, start-up included, as `pigline N > /dev/null`.
void BM_PiglineProcessToDevNull(benchmark::State& state) {
    const std::string count = std::to_string(state.range(0));
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The redirection happens in the child; the benchmark's own standard output stays as it
        // is.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        std::string path = PIGLINE_PATH;
        char* argv[] = {path.data(), const_cast<char*>(count.c_str()), nullptr};
        pid_t pid;
        const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            state.SkipWithError("cannot start pigline");
            break;
        }
        int status = 0;
        // Waiting inside the loop makes an iteration cover the child's whole run.
        waitpid(pid, &status, 0);
    }
    setLines(state, static_cast<std::size_t>(state.range(0)));
}
// Real time is needed because the work burns CPU in the child, not in this process.
BENCHMARK(BM_PiglineProcessToDevNull)->Arg(10000000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
