// What the journal of unsaved work adds to the main window's register, batch and undone erase,
// measured on the whole path (button, model, view, journal link, the writer's encoding): the same
// commands with the journal off (/0) and on (/1). The writing thread's own work runs beside the UI
// thread and is not in these figures. Runs under the offscreen platform unless another is asked
// for.
//
//   bench_gui_journal [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/gui_services.h"
#include "ui/controls/SpinEditEx.h"
#include "ui/main_gui/main_gui.h"
#include "ui/session/journal_link.h"
#include "ui/session/temp_list_model.h"

namespace {

using pigmix::bench::child;
using pigmix::bench::Services;
using Clock = std::chrono::steady_clock;

struct Started {
    Services services;
    std::unique_ptr<pigmix::WindowSet> windows;

    explicit Started(bool journal) {
        if (journal) services.session.setJournalFile(services.path("pigmix.journal"));
        windows = services.startWindows();
        QApplication::processEvents();
    }
    TMainGUIForm* main() const { return windows->mainWindow(); }
};

void report(benchmark::State& state, std::vector<Clock::duration>& times) {
    if (times.empty()) return;
    auto p999 = times.begin() + static_cast<long>(times.size() * 999 / 1000);
    std::nth_element(times.begin(), p999, times.end());
    state.counters["p999_us"] = std::chrono::duration<double, std::micro>(*p999).count();
}

// One pair registered, as the button does it; the list is emptied (untimed) every 50 000.
void BM_Register(benchmark::State& state) {
    Started s(state.range(0) != 0);
    QPushButton* regist = child<QPushButton>(s.main(), "registToTempButton");
    std::vector<Clock::duration> times;
    times.reserve(1 << 20);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        regist->click();
        times.push_back(Clock::now() - t0);
        if (s.services.session.tempList().count() >= 50000) {
            state.PauseTiming();
            s.services.session.tempList().clear();
            state.ResumeTiming();
        }
    }
    report(state, times);
    if (auto* journal = s.services.session.journal()) {
        journal->writer().flush();
        state.counters["journal_writes"] = static_cast<double>(journal->writer().stats().writes);
    }
}
BENCHMARK(BM_Register)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The batch button with 500: 499 pairs in one insert, then the panel's pair registered.
void BM_Batch500(benchmark::State& state) {
    Started s(state.range(0) != 0);
    child<TSpinEditEx>(s.main(), "setGenerateNumSpinEditEx")->setValue(500);
    QPushButton* batch = child<QPushButton>(s.main(), "specifiedNumGenerateButton");
    for (auto _ : state) {
        batch->click();
        if (s.services.session.tempList().count() >= 200000) {
            state.PauseTiming();
            s.services.session.tempList().clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_Batch500)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// An erase near the top undone, as the history puts the row back: the one-row insert at row 1
// of a long list (range(1) rows), timed; the erase before it is not.
void BM_UndoEraseNearTheTop(benchmark::State& state) {
    Started s(state.range(0) != 0);
    pigmix::TempListModel& list = s.services.session.tempList();
    pigmix::PairList entries;
    for (std::int64_t i = 0; i < state.range(1); ++i)
        entries.push_back(i % 2 ? "#123456" : "#abcdef", i % 3 ? "#000000" : "#ffffff");
    list.append(std::move(entries));
    list.append(pigmix::ColorPair{"#010203", "#040506"});  // a change, so the journal is kept
    for (auto _ : state) {
        state.PauseTiming();
        pigmix::ColorPair taken = list.entry(1);
        list.erase(1);
        state.ResumeTiming();
        list.insert(1, std::move(taken));
    }
    if (auto* journal = s.services.session.journal()) {
        journal->writer().flush();
        state.counters["rewrites"] = static_cast<double>(journal->writer().stats().rewrites);
    }
}
BENCHMARK(BM_UndoEraseNearTheTop)
    ->Args({0, 1'000'000})
    ->Args({1, 1'000'000})
    ->Args({0, 10'000'000})
    ->Args({1, 10'000'000})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return pigmix::bench::runWindowBenchmarks(argc, argv); }
