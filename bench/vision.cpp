// Colour-vision simulation of a whole bar set of the colour window: a page's three bars of 128
// pixels for both halves (768 pixels), as a simulated window would repaint them; the RGB page
// and the HSV page are separate jobs. One job per deficiency, at full severity and between two
// table rows.
#include "core/vision.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "core/color.h"
#include "core/hsv.h"

namespace {

using namespace pigmix;

constexpr int kBarWidth = 128;

// The colour window's bars for one colour: a channel runs 2 × x (mod 256) or 0 … just short
// of its top while the other two stay.
void appendRGBBars(std::vector<ColorValue>& pixels, int red, int green, int blue) {
    for (int channel = 0; channel < 3; ++channel) {
        for (int x = 0; x < kBarWidth; ++x) {
            int c[3] = {red, green, blue};
            c[channel] = (2 * x) % 256;
            pixels.push_back(makeColor(c[0], c[1], c[2]));
        }
    }
}

void appendHSVBars(std::vector<ColorValue>& pixels, int red, int green, int blue) {
    const Hsv hsv = rgbToHsv(red, green, blue);
    for (int channel = 0; channel < 3; ++channel) {
        for (int x = 0; x < kBarWidth; ++x) {
            double h = hsv.hue.value_or(0), s = hsv.saturation, v = hsv.value;
            if (channel == 0) h = 360.0 * x / kBarWidth;
            if (channel == 1) s = 100.0 * x / kBarWidth;
            if (channel == 2) v = 100.0 * x / kBarWidth;
            const Rgb rgb = hsvToRgb(h, s, v);
            pixels.push_back(makeColor(rgb.red, rgb.green, rgb.blue));
        }
    }
}

enum class Page { RGB, HSV };

const std::vector<ColorValue>& barSet(Page page) {
    static const auto make = [](Page p) {
        const auto append = p == Page::RGB ? appendRGBBars : appendHSVBars;
        std::vector<ColorValue> pixels;
        append(pixels, 0x33, 0x66, 0x99);  // background half
        append(pixels, 0xf4, 0xa2, 0x61);  // text half
        return pixels;
    };
    static const std::vector<ColorValue> rgb = make(Page::RGB), hsv = make(Page::HSV);
    return page == Page::RGB ? rgb : hsv;
}

void simulateBarSet(benchmark::State& state, Page page, VisionDeficiency kind, double severity) {
    const std::vector<ColorValue>& pixels = barSet(page);
    std::vector<ColorValue> out(pixels.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < pixels.size(); ++i)
            out[i] = simulateVision(pixels[i], kind, severity);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(pixels.size());
}

BENCHMARK_CAPTURE(simulateBarSet, rgb_protan_100, Page::RGB, VisionDeficiency::Protan, 1.0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(simulateBarSet, rgb_deutan_100, Page::RGB, VisionDeficiency::Deutan, 1.0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(simulateBarSet, rgb_tritan_100, Page::RGB, VisionDeficiency::Tritan, 1.0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(simulateBarSet, rgb_achromat_100, Page::RGB, VisionDeficiency::Achromat, 1.0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(simulateBarSet, rgb_deutan_55, Page::RGB, VisionDeficiency::Deutan, 0.55)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(simulateBarSet, rgb_tritan_35, Page::RGB, VisionDeficiency::Tritan, 0.35)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(simulateBarSet, hsv_protan_100, Page::HSV, VisionDeficiency::Protan, 1.0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(simulateBarSet, hsv_deutan_100, Page::HSV, VisionDeficiency::Deutan, 1.0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(simulateBarSet, hsv_tritan_100, Page::HSV, VisionDeficiency::Tritan, 1.0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(simulateBarSet, hsv_achromat_100, Page::HSV, VisionDeficiency::Achromat, 1.0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(simulateBarSet, hsv_deutan_55, Page::HSV, VisionDeficiency::Deutan, 0.55)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(simulateBarSet, hsv_tritan_35, Page::HSV, VisionDeficiency::Tritan, 0.35)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
