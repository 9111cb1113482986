// A stylesheet of ten thousand rules: checked alone (the command line's work), with its fixed
// copy, and opened in the stylesheet window as the menu opens it, then sorted by ratio and
// stepped through (the window's work while the user reads it). Bootstrap's sheet as Debian
// ships it, when installed, for a real one.
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTableView>
#include <filesystem>
#include <random>
#include <string>

#include "bench/gui_services.h"
#include "core/color.h"
#include "export/stylesheet_check.h"
#include "text/file_io.h"
#include "ui/stylesheet/stylesheet_rules_model.h"
#include "ui/stylesheet/stylesheet_window.h"

namespace {

using namespace pigmix;

constexpr int kRules = 10'000;
constexpr const char* kBootstrap = "/usr/share/javascript/bootstrap5/css/bootstrap.css";

// Rules as sites write them: some inside @media, some through :root variables, some unknown.
const std::string& sheet() {
    static const std::string text = [] {
        std::mt19937 random(7);
        std::string out = ":root { --ink: #202124; --paper: #ffffff; }\n";
        for (int i = 0; i < kRules; ++i) {
            const std::string bg = "#" + colorToHex(random() & 0xFFFFFF);
            const std::string fg = "#" + colorToHex(random() & 0xFFFFFF);
            if (i % 10 == 0) out += "@media (min-width: 40em) {\n";
            out += ".rule-" + std::to_string(i) + ", .rule-" + std::to_string(i) + ":hover {\n";
            out += "  margin: 0 auto; /* spacing */\n";
            if (i % 7 == 0) out += "  color: var(--ink);\n  background: var(--paper);\n";
            else if (i % 13 == 0) out += "  color: " + fg + ";\n  background: url(a.png) " + bg + ";\n";
            else out += "  color: " + fg + " !important;\n  background-color: " + bg + ";\n";
            out += "}\n";
            if (i % 10 == 0) out += "}\n";
        }
        return out;
    }();
    return text;
}

void BM_CheckTenThousandRules(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(checkStylesheet(sheet(), 4.5));
    state.counters["rules"] = kRules;
}
BENCHMARK(BM_CheckTenThousandRules)->Unit(benchmark::kMillisecond);

void BM_FixTenThousandRules(benchmark::State& state) {
    const auto rules = checkStylesheet(sheet(), 4.5);
    std::size_t fixed = 0;
    for (auto _ : state) benchmark::DoNotOptimize(fixedStylesheet(sheet(), rules, 4.5, &fixed));
    state.counters["fixed"] = double(fixed);
}
BENCHMARK(BM_FixTenThousandRules)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CheckBootstrap(benchmark::State& state) {
    if (!std::filesystem::exists(kBootstrap)) {
        state.SkipWithError("Bootstrap 5 is not installed (libjs-bootstrap5)");
        return;
    }
    const std::string text = readFileBytes(kBootstrap);
    std::size_t listed = 0;
    for (auto _ : state) listed = checkStylesheet(text, 4.5).size();
    state.counters["rules"] = double(listed);
}
BENCHMARK(BM_CheckBootstrap)->Unit(benchmark::kMillisecond);

// From the file to the listed rules on screen, sorted by ratio, then each arrow key's step.
void BM_WindowOpensTenThousandRules(benchmark::State& state) {
    bench::Services services;
    const auto path = services.path("site.css");
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(sheet().data(), 1, sheet().size(), f);
        std::fclose(f);
    }
    StylesheetWindow window(services.session, nullptr);
    auto* view = window.findChild<QTableView*>(QStringLiteral("stylesheetRulesView"));
    for (auto _ : state) {
        window.open(QString::fromStdString(path.string()));
        view->sortByColumn(StylesheetRulesModel::RatioColumn, Qt::AscendingOrder);
        window.repaint();
        QApplication::processEvents();
    }
    state.counters["rows"] = view->model()->rowCount();
}
BENCHMARK(BM_WindowOpensTenThousandRules)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WindowStepsThroughRules(benchmark::State& state) {
    bench::Services services;
    const auto path = services.path("site.css");
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(sheet().data(), 1, sheet().size(), f);
        std::fclose(f);
    }
    StylesheetWindow window(services.session, nullptr);
    window.open(QString::fromStdString(path.string()));
    auto* view = window.findChild<QTableView*>(QStringLiteral("stylesheetRulesView"));
    int row = 0;
    for (auto _ : state) {
        view->setCurrentIndex(view->model()->index(row++ % kRules, 0));
        window.repaint();
    }
}
BENCHMARK(BM_WindowStepsThroughRules)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::runWindowBenchmarks(argc, argv); }
