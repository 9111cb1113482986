// The temporary list at 1 M and 10 M lines made by pigline, the way a user works with it:
// "開く(&O)" until the rows are painted, the memory that takes and what is left after clearing,
// then single actions on the full list (一時登録, erase, amend, a click on a row, Down from row 0,
// Home, End, a jump to a far row, a page of scrolling), a batch of 500 into the 10 M list and its
// export as CSS + HTML beside dd writing as many bytes. Runs under the offscreen platform unless
// another is asked for.
//
//   bench_gui_large_lists [--benchmark_filter=...]
//
// Memory counters, in MiB: "empty_MB" is the program with its windows and an empty list;
// "peak_above_empty_MB" the highest resident size during the open above that;
// "list_above_empty_MB" what the open left; "cleared_above_empty_MB" what is left after
// "一時領域リストをクリア(&D)". A process's freed heap may stay with it, so the open figures
// are the process's own only for the first open it runs: run each with its own filter.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_memory.h"
#include "bench/gui_services.h"
#include "tests/support/scripted_prompts.h"
#include "ui/controls/SpinEditEx.h"
#include "ui/main_gui/main_gui.h"
#include "ui/session/pair_history.h"
#include "ui/session/temp_list_model.h"
#include "ui/window_set.h"

extern char** environ;

namespace {

using pigmix::bench::child;
using pigmix::bench::peakResidentMegabytes;
using pigmix::bench::resetPeakResident;
using pigmix::bench::residentMegabytes;

// The side files the exports read, and the journal of unsaved work as the program keeps it
// (PIGMIX_BENCH_NO_JOURNAL=1 leaves it off, for a build that has none).
struct Services : pigmix::bench::Services {
    Services() : pigmix::bench::Services({"emb.txt", "base.css"}) {
        if (qEnvironmentVariableIsEmpty("PIGMIX_BENCH_NO_JOURNAL"))
            session.setJournalFile(path("pigmix.journal"));
    }
};

bool run(std::vector<std::string> args, const std::string& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const bool started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

QTemporaryDir& scratch() {
    static QTemporaryDir folder;
    return folder;
}

// `pigline N > file`, made once per size.
QString piglineList(int lines) {
    static std::map<int, QString> made;
    auto found = made.find(lines);
    if (found != made.end()) return found->second;
    const QString path = QDir(scratch().path()).filePath(QStringLiteral("%1.csv").arg(lines));
    const bool ok = run({PIGLINE_PATH, std::to_string(lines)}, path.toStdString());
    return made[lines] = ok ? path : QString();
}

QAbstractItemView* listView(TMainGUIForm* main) {
    return child<QAbstractItemView>(main, "colorsListView");
}

void openThroughTheMenu(Services& services, TMainGUIForm* main, const QString& list) {
    services.prompts.texts.push_back(list);
    child<QAction>(main, "OpenMainMenuItem")->trigger();
    QApplication::processEvents();  // painted with the new rows
    services.prompts.clear();
}

// The program with a list opened, kept for the single-row jobs: one size at a time.
struct Opened {
    int lines = 0;
    Services services;
    std::unique_ptr<pigmix::WindowSet> windows = services.startWindows();
    TMainGUIForm* main = windows->mainWindow();
};

std::unique_ptr<Opened>& openedSlot() {
    static std::unique_ptr<Opened> opened;
    return opened;
}

Opened* opened(int lines) {
    std::unique_ptr<Opened>& slot = openedSlot();
    if (slot && slot->lines == lines) return slot.get();
    slot.reset();
    const QString list = piglineList(lines);
    if (list.isEmpty()) return nullptr;
    slot = std::make_unique<Opened>();
    slot->lines = lines;
    QApplication::processEvents();
    openThroughTheMenu(slot->services, slot->main, list);
    if (slot->main->tempList()->count() != lines) slot.reset();
    return slot.get();
}

void sendKey(QWidget* to, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(to, &release);
}

void click(QWidget* viewport, QPoint at) {
    const QPointF global = viewport->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
}

// ---- Open and clear ----------------------------------------------------------------------

void BM_OpenListAfterStart(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const QString list = piglineList(lines);
    if (list.isEmpty()) return state.SkipWithError("pigline did not write the list");
    openedSlot().reset();
    Services services;
    const auto windows = services.startWindows();
    TMainGUIForm* main = windows->mainWindow();
    QApplication::processEvents();
    const double empty = resetPeakResident();
    for (auto _ : state) openThroughTheMenu(services, main, list);
    if (main->tempList()->count() != lines) state.SkipWithError("the list was not opened whole");
    state.counters["empty_MB"] = empty;
    state.counters["peak_above_empty_MB"] = peakResidentMegabytes() - empty;
    state.counters["list_above_empty_MB"] = residentMegabytes() - empty;
    services.prompts.answers.push_back(pigmix::Answer::Ok);
    child<QAction>(main, "clearTmpListMainMenuItem")->trigger();
    QApplication::processEvents();
    if (main->tempList()->count() != 0) state.SkipWithError("the list was not cleared");
    state.counters["cleared_above_empty_MB"] = residentMegabytes() - empty;
}
BENCHMARK(BM_OpenListAfterStart)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// A second open over a list as long: the old rows go before the new ones come.
void BM_OpenListOverAnother(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const QString list = piglineList(lines);
    if (list.isEmpty()) return state.SkipWithError("pigline did not write the list");
    openedSlot().reset();
    Services services;
    const auto windows = services.startWindows();
    TMainGUIForm* main = windows->mainWindow();
    QApplication::processEvents();
    const double empty = residentMegabytes();
    openThroughTheMenu(services, main, list);
    resetPeakResident();
    for (auto _ : state) openThroughTheMenu(services, main, list);
    if (main->tempList()->count() != lines) state.SkipWithError("the list was not opened whole");
    state.counters["empty_MB"] = empty;
    state.counters["peak_above_empty_MB"] = peakResidentMegabytes() - empty;
}
BENCHMARK(BM_OpenListOverAnother)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// ---- Single actions on the whole list ----------------------------------------------------

// Each job: set up untimed by `prepare`, then `act` and the paint it asks for, timed.
template <class Prepare, class Act>
void singleAction(benchmark::State& state, Prepare prepare, Act act) {
    Opened* list = opened(static_cast<int>(state.range(0)));
    if (!list) return state.SkipWithError("the list could not be opened");
    TMainGUIForm* main = list->main;
    for (auto _ : state) {
        state.PauseTiming();
        prepare(main);
        QApplication::processEvents();
        state.ResumeTiming();
        act(main);
        QApplication::processEvents();
    }
    list->services.prompts.clear();
}

void nothing(TMainGUIForm*) {}

void BM_Register(benchmark::State& state) {
    singleAction(state, nothing, [](TMainGUIForm* main) {
        child<QPushButton>(main, "registToTempButton")->click();
    });
}

void BM_EraseRow(benchmark::State& state) {
    // The erase selects the row that took the erased one's place.
    singleAction(
        state,
        [](TMainGUIForm* main) {
            if (main->selectedTempIndex() < 0) main->selectTempItem(main->tempList()->count() / 2);
        },
        [](TMainGUIForm* main) {
            child<QAction>(main, "eraseTmpSelectedItemMainMenuItem")->trigger();
        });
}

void BM_AmendRow(benchmark::State& state) {
    singleAction(
        state,
        [](TMainGUIForm* main) {
            main->selectTempItem(main->tempList()->count() / 2);
            child<QPushButton>(main, "generateBothButton")->click();
        },
        [](TMainGUIForm* main) { child<QPushButton>(main, "amendmentToTempButton")->click(); });
}

// A click on a row in sight, two rows taking turns.
void BM_ClickRow(benchmark::State& state) {
    int turn = 0;
    singleAction(state, nothing, [&turn](TMainGUIForm* main) {
        QAbstractItemView* view = listView(main);
        const int row = view->indexAt(QPoint(5, 5)).row() + (turn++ % 2 ? 2 : 5);
        click(view->viewport(), view->visualRect(view->model()->index(row, 0)).center());
    });
}

void BM_DownFromRowZero(benchmark::State& state) {
    singleAction(
        state, [](TMainGUIForm* main) { main->selectTempItem(0); },
        [](TMainGUIForm* main) { sendKey(listView(main), Qt::Key_Down); });
}

void BM_Home(benchmark::State& state) {
    singleAction(
        state, [](TMainGUIForm* main) { main->selectTempItem(main->tempList()->count() - 1); },
        [](TMainGUIForm* main) { sendKey(listView(main), Qt::Key_Home); });
}

void BM_End(benchmark::State& state) {
    singleAction(
        state, [](TMainGUIForm* main) { main->selectTempItem(0); },
        [](TMainGUIForm* main) { sendKey(listView(main), Qt::Key_End); });
}

// Selecting a row a third or two thirds down: the view scrolls it into sight.
void BM_JumpToFarRow(benchmark::State& state) {
    int turn = 0;
    singleAction(state, nothing, [&turn](TMainGUIForm* main) {
        const int count = main->tempList()->count();
        main->selectTempItem(turn++ % 2 ? count / 3 : 2 * count / 3);
    });
}

// One page down with the scroll bar, then back up.
void BM_ScrollPage(benchmark::State& state) {
    int turn = 0;
    singleAction(state, nothing, [&turn](TMainGUIForm* main) {
        QScrollBar* bar = listView(main)->verticalScrollBar();
        bar->triggerAction(turn++ % 2 ? QAbstractSlider::SliderPageStepSub
                                      : QAbstractSlider::SliderPageStepAdd);
    });
}

// "適当に生成" of 500 pairs, nothing fixed.
void BM_Batch500(benchmark::State& state) {
    singleAction(
        state,
        [](TMainGUIForm* main) {
            child<TSpinEditEx>(main, "setGenerateNumSpinEditEx")->setValue(500);
            main->setFixationItemIndex(2);
        },
        [](TMainGUIForm* main) {
            child<QPushButton>(main, "specifiedNumGenerateButton")->click();
        });
}

#define LIST_SIZES Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond)->UseRealTime()
BENCHMARK(BM_Register)->LIST_SIZES;
BENCHMARK(BM_EraseRow)->LIST_SIZES;
BENCHMARK(BM_AmendRow)->LIST_SIZES;
BENCHMARK(BM_ClickRow)->LIST_SIZES;
BENCHMARK(BM_DownFromRowZero)->LIST_SIZES;
BENCHMARK(BM_Home)->LIST_SIZES;
BENCHMARK(BM_End)->LIST_SIZES;
BENCHMARK(BM_JumpToFarRow)->LIST_SIZES;
BENCHMARK(BM_ScrollPage)->LIST_SIZES;
BENCHMARK(BM_Batch500)->Arg(10'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- Export of the 10 M list ----------------------------------------------------------------

std::uintmax_t exportedBytes = 0;

std::uintmax_t fileBytes(const Services& services, const char* name) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(services.path(name), error);
    return error ? 0 : size;
}

// "CSS, HTML を同時生成(&B)" of the temporary list, as the menu runs it.
void exportList(Opened* list) {
    child<QAction>(list->main, "generateTempCSSHTMLMainMenuItem")->trigger();
    QApplication::processEvents();
    list->services.prompts.clear();
    exportedBytes = fileBytes(list->services, "hoge.css") + fileBytes(list->services, "hoge.html");
}

void BM_ExportCSSAndHTML(benchmark::State& state) {
    Opened* list = opened(static_cast<int>(state.range(0)));
    if (!list) return state.SkipWithError("the list could not be opened");
    const double before = resetPeakResident();
    for (auto _ : state) exportList(list);
    state.counters["peak_above_list_MB"] = peakResidentMegabytes() - before;
    state.counters["written_MB"] = static_cast<double>(exportedBytes) / 1048576.0;
    if (exportedBytes == 0) state.SkipWithError("nothing was written");
}
BENCHMARK(BM_ExportCSSAndHTML)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// dd writing as many bytes as the export did, flushed to disk, in the same folder.
void BM_DdSameBytes(benchmark::State& state) {
    if (exportedBytes == 0) {
        Opened* list = opened(static_cast<int>(state.range(0)));
        if (!list) return state.SkipWithError("the list could not be opened");
        exportList(list);
    }
    const std::string out = QDir(scratch().path()).filePath(QStringLiteral("dd.out")).toStdString();
    const std::uintmax_t blocks = (exportedBytes + 65535) / 65536;
    for (auto _ : state) {
        if (!run({"dd", "if=/dev/zero", "of=" + out, "bs=64K", "count=" + std::to_string(blocks),
                  "conv=fsync"},
                 "/dev/null"))
            state.SkipWithError("dd failed");
    }
    state.counters["written_MB"] = static_cast<double>(blocks * 65536) / 1048576.0;
}
BENCHMARK(BM_DdSameBytes)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// ---- 並べ替え ------------------------------------------------------------------------------

// The list sorted through its pop-up menu until the rows are painted, then the sort undone
// (Ctrl+Z's path); args: lines, order (0 ratio ascending, 2 lightness, 3 hue).
// "longest_stall_ms" is the longest the window went without its event loop turning (painting,
// its timers) while the sort ran, as a 5 ms timer sees it.
// "held_above_MB" is what the sorted list with its step in the history holds above the list
// before; "peak_above_MB" the highest resident size on the way.
void BM_SortThroughTheMenu(benchmark::State& state) {
    Opened* list = opened(static_cast<int>(state.range(0)));
    if (!list) return state.SkipWithError("the list could not be opened");
    const char* items[] = {"tempSortRatioAscendingItem", "tempSortRatioDescendingItem",
                           "tempSortLightnessItem", "tempSortHueItem"};
    QAction* item = child<QAction>(list->main, items[state.range(1)]);
    pigmix::PairHistory& history = list->services.session.history();
    double undoMs = 0, held = 0, peak = 0;
    // The event loop's longest wait between two turns of a 5 ms timer during the sort.
    QElapsedTimer sinceTick;
    qint64 longestStall = 0;
    QTimer ticks;
    ticks.setInterval(5);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longestStall = std::max(longestStall, sinceTick.nsecsElapsed());
        sinceTick.restart();
    });
    for (auto _ : state) {
        const double before = resetPeakResident();
        longestStall = 0;
        sinceTick.start();
        ticks.start();
        item->trigger();
        QApplication::processEvents();
        longestStall = std::max(longestStall, sinceTick.nsecsElapsed());
        ticks.stop();
        held = residentMegabytes() - before;
        peak = peakResidentMegabytes() - before;
        state.PauseTiming();
        QElapsedTimer undoTime;
        undoTime.start();
        history.undo();
        QApplication::processEvents();
        undoMs = static_cast<double>(undoTime.elapsed());
        state.ResumeTiming();
    }
    state.counters["longest_stall_ms"] = static_cast<double>(longestStall) / 1e6;
    state.counters["undo_ms"] = undoMs;
    state.counters["held_above_MB"] = held;
    state.counters["peak_above_MB"] = peak;
}
BENCHMARK(BM_SortThroughTheMenu)
    ->ArgsProduct({{1'000'000, 10'000'000}, {0, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// 合格のみ表示 on the whole list (ratio 4.5 as the bar has it), until painted; then, in the
// filtered view, 一時登録 of a passing pair, a click on the second row shown and its erase,
// each on its own ("register_ms", "click_ms", "erase_ms"); "held_above_MB" what the view holds.
void BM_PassingOnly(benchmark::State& state) {
    Opened* list = opened(static_cast<int>(state.range(0)));
    if (!list) return state.SkipWithError("the list could not be opened");
    QAction* item = child<QAction>(list->main, "passingOnlyPopupItem");
    QAbstractItemView* view = listView(list->main);
    double held = 0, registerMs = 0, clickMs = 0, eraseMs = 0;
    for (auto _ : state) {
        const double before = residentMegabytes();
        item->trigger();
        QApplication::processEvents();
        held = residentMegabytes() - before;
        state.PauseTiming();
        QElapsedTimer timer;
        list->services.session.setBackground(0xFFFFFF);
        list->services.session.setTextColor(0x000000);
        timer.start();
        child<QPushButton>(list->main, "registToTempButton")->click();
        QApplication::processEvents();
        registerMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        view->scrollToTop();
        QApplication::processEvents();
        const QRect second = view->visualRect(view->model()->index(1, 0));
        timer.restart();
        click(view->viewport(), second.center());
        QApplication::processEvents();
        clickMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        child<QAction>(list->main, "ErasePopupItem")->trigger();
        QApplication::processEvents();
        eraseMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        item->trigger();  // the whole list again
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["held_above_MB"] = held;
    state.counters["register_ms"] = registerMs;
    state.counters["click_ms"] = clickMs;
    state.counters["erase_ms"] = eraseMs;
}
BENCHMARK(BM_PassingOnly)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// Single actions in the filtered view of the whole list, as the unfiltered ones above: the
// erase of the selected row (the next one shown is selected), 一時登録 of a passing pair and a
// click on a row in sight.
template <class Prepare, class Act>
void passingOnlyAction(benchmark::State& state, Prepare prepare, Act act) {
    Opened* list = opened(static_cast<int>(state.range(0)));
    if (!list) return state.SkipWithError("the list could not be opened");
    QAction* item = child<QAction>(list->main, "passingOnlyPopupItem");
    if (!item->isChecked()) item->trigger();
    QApplication::processEvents();
    singleAction(state, prepare, act);
    item->trigger();
    QApplication::processEvents();
}

void BM_PassingOnlyEraseRow(benchmark::State& state) {
    passingOnlyAction(
        state,
        [](TMainGUIForm* main) {
            if (main->selectedTempIndex() < 0) main->selectTempItem(main->tempList()->count() / 2);
        },
        [](TMainGUIForm* main) {
            child<QAction>(main, "eraseTmpSelectedItemMainMenuItem")->trigger();
        });
}

void BM_PassingOnlyRegister(benchmark::State& state) {
    pigmix::Session* session = nullptr;
    if (Opened* list = opened(static_cast<int>(state.range(0)))) session = &list->services.session;
    passingOnlyAction(
        state,
        [session](TMainGUIForm*) {
            session->setBackground(0xFFFFFF);
            session->setTextColor(0x000000);
        },
        [](TMainGUIForm* main) { child<QPushButton>(main, "registToTempButton")->click(); });
}

void BM_PassingOnlyClickRow(benchmark::State& state) {
    int turn = 0;
    passingOnlyAction(state, nothing, [&turn](TMainGUIForm* main) {
        QAbstractItemView* view = listView(main);
        const int row = view->indexAt(QPoint(5, 5)).row() + (turn++ % 2 ? 2 : 5);
        click(view->viewport(), view->visualRect(view->model()->index(row, 0)).center());
    });
}

BENCHMARK(BM_PassingOnlyEraseRow)->LIST_SIZES;
BENCHMARK(BM_PassingOnlyRegister)->LIST_SIZES;
BENCHMARK(BM_PassingOnlyClickRow)->LIST_SIZES;

}  // namespace

int main(int argc, char** argv) {
    return pigmix::bench::runWindowBenchmarks(argc, argv, [] { openedSlot().reset(); });
}
