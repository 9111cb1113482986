// The contrast bar and the constrained draws in the running windows: one colour change with
// everything that follows it, a batch of 500 with a minimum ratio, the lists' ratio cells.
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QPushButton>

#include "bench/gui_services.h"
#include "ui/controls/SpinEditEx.h"
#include "ui/main_gui/main_gui.h"
#include "ui/session/temp_list_model.h"

namespace {

using pigmix::bench::child;
using pigmix::bench::Services;

void withMinimumRatio(pigmix::Session& session, bool on, double ratio) {
    pigmix::AppSettings values = session.settings();
    values.additions.contrast.minRatioOn = on;
    values.additions.contrast.minRatio = ratio;
    session.applySettings(values);
}

// One edit of the text colour: the panel, the colour window and the contrast bar follow it.
void BM_TextColourChangeWithContrastBar(benchmark::State& state) {
    Services services;
    const auto windows = services.startWindows();
    QApplication::processEvents();
    pigmix::ColorValue v = 0;
    for (auto _ : state) {
        services.session.setTextColor(v);
        v = (v + 0x010305u) & 0xFFFFFFu;
    }
    benchmark::DoNotOptimize(child<QWidget>(windows->mainWindow(), "contrastBar"));
}
BENCHMARK(BM_TextColourChangeWithContrastBar)->Unit(benchmark::kMicrosecond);

// 適当に生成 with 500 pairs that must all reach the ratio (none held).
void BM_Batch500WithMinimumRatio(benchmark::State& state) {
    Services services;
    const auto windows = services.startWindows();
    QApplication::processEvents();
    withMinimumRatio(services.session, true, static_cast<double>(state.range(0)) / 10);
    TMainGUIForm* main = windows->mainWindow();
    child<TSpinEditEx>(main, "setGenerateNumSpinEditEx")->setValue(500);
    auto* button = child<QPushButton>(main, "specifiedNumGenerateButton");
    for (auto _ : state) {
        button->click();
        QApplication::processEvents();
        state.PauseTiming();
        if (services.session.tempList().count() != 500) state.SkipWithError("no batch");
        services.session.tempList().clear();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Batch500WithMinimumRatio)->Arg(45)->Arg(70)->Arg(200)->Unit(benchmark::kMillisecond);

// The ratio cells of a screenful of rows.
void BM_RatioCellsOfFortyRows(benchmark::State& state) {
    pigmix::TempListModel model;
    model.setRatioColumnShown(true);
    std::vector<pigmix::ColorPair> rows;
    for (int i = 0; i < 40; ++i) {
        const auto v = static_cast<pigmix::ColorValue>(i * 2654435761u) & 0xFFFFFFu;
        rows.push_back({"#" + pigmix::colorToHex(v), "#" + pigmix::colorToHex(v ^ 0xFFFFFFu)});
    }
    model.append(std::move(rows));
    for (auto _ : state) {
        for (int row = 0; row < 40; ++row)
            benchmark::DoNotOptimize(model.data(model.index(row, 2)));
    }
}
BENCHMARK(BM_RatioCellsOfFortyRows)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return pigmix::bench::runWindowBenchmarks(argc, argv); }
