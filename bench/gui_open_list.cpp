// "開く(&O)" on a 1,000,000-line list made by pigline, the way a user does it: the open dialog
// answered (scripted), the file read into the temporary list and the view painted with the
// list in sight. Runs under the offscreen platform unless another is asked for.
//
//   bench_gui_open_list [--benchmark_filter=...]
//
// "peak_MB" is the whole process's peak resident size so far, Qt and the window set included;
// "list_MB" is what the process holds after the open above what it held before it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "bench/bench_memory.h"
#include "bench/gui_services.h"
#include "core/random.h"
#include "tests/support/scripted_prompts.h"
#include "ui/main_gui/main_gui.h"
#include "ui/services/clock.h"
#include "ui/session/temp_list_model.h"
#include "ui/window_set.h"

extern char** environ;

namespace {

using pigmix::bench::peakResidentMegabytes;
using pigmix::bench::residentMegabytes;
using pigmix::bench::Services;

constexpr int kLines = 1'000'000;

// `pigline N > path`, with no terminal to pause on.
bool runPigline(int lines, const std::string& path) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string program = PIGLINE_PATH;
    std::string count = std::to_string(lines);
    char* argv[] = {program.data(), count.data(), nullptr};
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The list made once for both jobs.
const QString& millionLineList() {
    static QTemporaryDir folder;
    static const QString path = QDir(folder.path()).filePath(QStringLiteral("million.csv"));
    static const bool made = runPigline(kLines, path.toStdString());
    static const QString none;
    return made ? path : none;
}

// What one open leaves: the whole list, nothing reported.
bool openedWhole(const Services& services) {
    return services.session.tempList().count() == kLines && services.prompts.messages().isEmpty();
}

void openThroughTheMenu(Services& services, TMainGUIForm* main, const QString& list) {
    services.prompts.texts.push_back(list);
    pigmix::bench::child<QAction>(main, "OpenMainMenuItem")->trigger();
    // The view painted once with the new rows, the last ones in sight.
    pigmix::bench::child<QAbstractItemView>(main, "colorsListView")->scrollToBottom();
    pigmix::bench::child<QAbstractItemView>(main, "colorsListView")->viewport()->repaint();
    QApplication::processEvents();
}

void setCounters(benchmark::State& state, const QString& list, double before) {
    state.counters["file_MB"] = static_cast<double>(QFileInfo(list).size()) / 1048576.0;
    state.counters["list_MB"] = residentMegabytes() - before;
    state.counters["peak_MB"] = peakResidentMegabytes();
}

// The first open after start-up: an empty list and a view that has never held rows. Run first,
// so its peak is not one of the later job's.
void BM_OpenMillionLineListAfterStart(benchmark::State& state) {
    const QString list = millionLineList();
    if (list.isEmpty()) {
        state.SkipWithError("pigline did not write the list");
        return;
    }
    Services services;
    const auto windows = services.startWindows();
    TMainGUIForm* main = windows->mainWindow();
    QApplication::processEvents();
    const double before = residentMegabytes();
    for (auto _ : state) openThroughTheMenu(services, main, list);
    if (!openedWhole(services)) state.SkipWithError("the list was not opened whole");
    setCounters(state, list, before);
}
// One iteration: the peak is the process's, so only the first open after start-up shows it.
BENCHMARK(BM_OpenMillionLineListAfterStart)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// Open over a list of the same size: the old entries are let go before the new ones are read.
void BM_OpenMillionLineListOverAnother(benchmark::State& state) {
    const QString list = millionLineList();
    if (list.isEmpty()) {
        state.SkipWithError("pigline did not write the list");
        return;
    }
    Services services;
    const auto windows = services.startWindows();
    TMainGUIForm* main = windows->mainWindow();
    QApplication::processEvents();
    const double before = residentMegabytes();
    openThroughTheMenu(services, main, list);
    bool whole = openedWhole(services);
    for (auto _ : state) {
        openThroughTheMenu(services, main, list);
        whole = whole && openedWhole(services);
    }
    if (!whole) state.SkipWithError("the list was not opened whole");
    setCounters(state, list, before);
}
BENCHMARK(BM_OpenMillionLineListOverAnother)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return pigmix::bench::runWindowBenchmarks(argc, argv); }
