// Main window jobs users wait on: start-up, a batch of 500, a million-row list, one selection.
// Runs under the offscreen platform unless another is asked for.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/bench_memory.h"
#include "bench/gui_services.h"
#include "core/random.h"
#include "tests/support/scripted_prompts.h"
#include "ui/colform/colform.h"
#include "ui/controls/SpinEditEx.h"
#include "ui/main_gui/main_gui.h"
#include "ui/services/clock.h"
#include "ui/session/pair_history.h"
#include "ui/session/session.h"
#include "ui/session/temp_list_model.h"
#include "ui/window_set.h"

namespace {

using pigmix::bench::child;
using pigmix::bench::peakResidentMegabytes;
using pigmix::bench::residentMegabytes;
using pigmix::bench::Services;

std::vector<pigmix::ColorPair> pairs(std::size_t n) {
    std::vector<pigmix::ColorPair> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto v = static_cast<pigmix::ColorValue>(i * 2654435761u) & 0xFFFFFFu;
        out.push_back({"#" + pigmix::colorToHex(v), "#" + pigmix::colorToHex(v ^ 0xFFFFFFu)});
    }
    return out;
}

// The five windows created in their order until the main window is on the screen.
void BM_CreateWindowSetUntilMainShown(benchmark::State& state) {
    Services services;
    for (auto _ : state) {
        auto windows = services.startWindows();
        QApplication::processEvents();
        benchmark::DoNotOptimize(windows->mainWindow()->isVisible());
        state.PauseTiming();
        windows.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateWindowSetUntilMainShown)->Unit(benchmark::kMillisecond);

// "適当に生成" with 500 pairs and nothing fixed, into an empty list.
void BM_Batch500(benchmark::State& state) {
    Services services;
    const auto windows = services.startWindows();
    TMainGUIForm* main = windows->mainWindow();
    child<TSpinEditEx>(main, "setGenerateNumSpinEditEx")->setValue(500);
    main->setFixationItemIndex(2);
    for (auto _ : state) {
        child<QPushButton>(main, "specifiedNumGenerateButton")->click();
        QApplication::processEvents();
        state.PauseTiming();
        main->tempList()->clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Batch500)->Unit(benchmark::kMillisecond);

// A million entries into the list model, then the view painted with the last rows in sight.
void BM_LoadMillionEntriesAndShow(benchmark::State& state) {
    Services services;
    const auto windows = services.startWindows();
    TMainGUIForm* main = windows->mainWindow();
    QApplication::processEvents();
    state.counters["before_MB"] = residentMegabytes();
    for (auto _ : state) {
        state.PauseTiming();
        main->tempList()->clear();
        std::vector<pigmix::ColorPair> entries = pairs(1'000'000);
        state.ResumeTiming();
        main->tempList()->append(std::move(entries));
        child<QAbstractItemView>(main, "colorsListView")->scrollToBottom();
        child<QAbstractItemView>(main, "colorsListView")->viewport()->repaint();
        QApplication::processEvents();
    }
    state.counters["peak_MB"] = peakResidentMegabytes();
}
BENCHMARK(BM_LoadMillionEntriesAndShow)->Unit(benchmark::kMillisecond)->Iterations(3);

// Clearing a million-entry list and undoing the clear: the block moves out and back, never
// copied, so the peak stays near one list.
void BM_ClearAndUndoMillionEntries(benchmark::State& state) {
    Services services;
    const auto windows = services.startWindows();
    TMainGUIForm* main = windows->mainWindow();
    main->tempList()->append(pairs(1'000'000));
    QApplication::processEvents();
    state.counters["list_MB"] = residentMegabytes();
    for (auto _ : state) {
        services.prompts.answers.push_back(pigmix::Answer::Ok);
        child<QAction>(main, "clearPopupItem")->trigger();
        QApplication::processEvents();
        services.session.history().undo();
        child<QAbstractItemView>(main, "colorsListView")->viewport()->repaint();
        QApplication::processEvents();
    }
    state.counters["peak_MB"] = peakResidentMegabytes();
}
BENCHMARK(BM_ClearAndUndoMillionEntries)->Unit(benchmark::kMillisecond)->Iterations(5);

// Selecting an entry: the panel, both pages of the colour detail window and its bars repainted.
// Each combination of active page and window shown or hidden is its own figure.
void selectEntry(benchmark::State& state, int page, bool shown) {
    Services services;
    const auto windows = services.startWindows();
    TMainGUIForm* main = windows->mainWindow();
    auto* color = main->ensureColorForm();
    main->tempList()->append(pairs(1000));
    if (shown) color->show();
    child<QTabWidget>(color, "colorPageControl")->setCurrentIndex(page);
    QApplication::processEvents();
    int row = 0;
    for (auto _ : state) {
        main->selectTempItem(row);
        row = (row + 1) % 1000;
        // What the selection made dirty is painted now: panel, controls, gradient bars.
        QApplication::processEvents();
    }
}
BENCHMARK_CAPTURE(selectEntry, RGBPage_ColourWindowHidden, 0, false)
    ->Name("BM_SelectEntry/RGBPage/ColourWindowHidden")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(selectEntry, HSVPage_ColourWindowHidden, 1, false)
    ->Name("BM_SelectEntry/HSVPage/ColourWindowHidden")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(selectEntry, RGBPage_ColourWindowShown, 0, true)
    ->Name("BM_SelectEntry/RGBPage/ColourWindowShown")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(selectEntry, HSVPage_ColourWindowShown, 1, true)
    ->Name("BM_SelectEntry/HSVPage/ColourWindowShown")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return pigmix::bench::runWindowBenchmarks(argc, argv); }
