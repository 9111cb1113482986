// The colour detail window's per-change work: every colour change hands six gradient bars their
// new colour; the pixels are computed when a bar is painted or read, so dragging a slider costs
// one setBGColor per position plus the repaint of what shows.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTabWidget>

#include "bench/gui_services.h"
#include "core/random.h"
#include "ui/colform/colform.h"
#include "ui/controls/ScrollBarEx.h"
#include "ui/controls/gradient_bars.h"

namespace {

void BM_RGBBarPicture(benchmark::State& state) {
    int x = 0;
    for (auto _ : state) {
        QImage picture = pigmix::rgbBarPicture(x & 255, 128, 64, x % 3);
        benchmark::DoNotOptimize(picture.constBits());
        ++x;
    }
}
BENCHMARK(BM_RGBBarPicture);

void BM_HSVBarPicture(benchmark::State& state) {
    int x = 0;
    for (auto _ : state) {
        QImage picture = pigmix::hsvBarPicture(x % 360, 80, 90, x % 3);
        benchmark::DoNotOptimize(picture.constBits());
        ++x;
    }
}
BENCHMARK(BM_HSVBarPicture);

// Store, move six controls, repaint six bars, select the colour box entry.
void BM_SetBGColor(benchmark::State& state) {
    pigmix::bench::Services services;
    TcolorForm form(services.session);
    pigmix::ColorValue v = 0;
    for (auto _ : state) {
        form.setBGColor(v);
        v = (v + 0x010307) & 0xFFFFFF;
    }
}
BENCHMARK(BM_SetBGColor);

// One step of dragging the HSV page's hue slider: colour rebuilt, both pages updated.
void BM_DragHueSlider(benchmark::State& state) {
    pigmix::bench::Services services;
    TcolorForm form(services.session);
    form.setBGColor(pigmix::makeColor(200, 40, 40));
    pigmix::bench::child<QTabWidget>(&form, "colorPageControl")->setCurrentIndex(1);
    form.refreshHSVPage();
    auto* hue = form.findChild<TScrollBarEx*>(QStringLiteral("HSVBGColorHScrollBarEx"));
    int h = 0;
    for (auto _ : state) {
        hue->setValue(h);
        h = (h + 1) % 360;
    }
}
BENCHMARK(BM_DragHueSlider);

// The same with the window on the screen and the change painted.
void BM_SetBGColorShown(benchmark::State& state) {
    pigmix::bench::Services services;
    TcolorForm form(services.session);
    form.show();
    QApplication::processEvents();
    pigmix::ColorValue v = 0;
    for (auto _ : state) {
        form.setBGColor(v);
        QApplication::processEvents();
        v = (v + 0x010307) & 0xFFFFFF;
    }
}
BENCHMARK(BM_SetBGColorShown)->Unit(benchmark::kMicrosecond);

// One slider moved and painted on its own.
void BM_PaintSlider(benchmark::State& state) {
    QWidget host;
    host.resize(200, 40);
    auto* slider = new TScrollBarEx(&host);
    slider->setGeometry(10, 10, 174, 16);
    slider->setRange(0, 255);
    host.show();
    QApplication::processEvents();
    int v = 0;
    for (auto _ : state) {
        slider->setValue(v);
        slider->repaint();
        v = (v + 37) % 256;
    }
}
BENCHMARK(BM_PaintSlider)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
