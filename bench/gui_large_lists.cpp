// The temporary list at 1 M and 10 M lines made by pigline, the way a user works with it:
// "開く(&O)" until the rows are painted, the memory that takes and what is left after clearing,
// then single actions on the full list (一時登録, erase, amend, a click on a row, Down from row 0,
// Home, End, a jump to a far row, a page of scrolling), undo and redo of a clear, a batch of 500
// into the 10 M list and its export as CSS + HTML beside dd writing as many bytes. Beside each
// single action, the same on a bare Qt QTreeView and QTableView of the list view's size over a
// model as long ("BM_Bare..."), so the two run side by side. Runs under the offscreen platform
// unless another is asked for (QT_QPA_PLATFORM=xcb with DISPLAY set for an X server such as
// Xvfb).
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
#include <time.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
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
#include "ui/controls/color_list_view.h"
#include "ui/main_gui/main_gui.h"
#include "ui/session/journal_link.h"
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

void dropBareView();

Opened* opened(int lines) {
    std::unique_ptr<Opened>& slot = openedSlot();
    if (slot && slot->lines == lines) return slot.get();
    slot.reset();
    dropBareView();  // one large list in memory at a time
    const QString list = piglineList(lines);
    if (list.isEmpty()) return nullptr;
    slot = std::make_unique<Opened>();
    slot->lines = lines;
    QApplication::processEvents();
    openThroughTheMenu(slot->services, slot->main, list);
    if (slot->main->tempList()->count() != lines) slot.reset();
    return slot.get();
}

void sendKey(QWidget* to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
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

// CPU time of the calling thread (the window's), in milliseconds: work handed to other threads
// is not in it.
double threadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The open through the menu with the window thread's CPU time counted as "main_thread_cpu_ms".
void openCountingMainThread(benchmark::State& state, Services& services, TMainGUIForm* main,
                            const QString& list) {
    double cpu = 0;
    for (auto _ : state) {
        const double before = threadCpuMilliseconds();
        openThroughTheMenu(services, main, list);
        cpu += threadCpuMilliseconds() - before;
    }
    state.counters["main_thread_cpu_ms"] =
        benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}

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
    openCountingMainThread(state, services, main, list);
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
    openCountingMainThread(state, services, main, list);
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

// The timed part of a single action, out of line so that a profiler can count it alone
// (valgrind --tool=callgrind --toggle-collect='*actAndPaint*').
template <class Act, class Target>
[[gnu::noinline]] void actAndPaint(Act& act, Target& target) {
    act(target);
    QApplication::processEvents();
}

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
        actAndPaint(act, main);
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

// ---- Undo and redo of a clear ------------------------------------------------------------

// "一時領域リストをクリア(&D)" of the whole list, then "元に戻す(&U)" or "やり直し(&R)", timed with
// the paint it asks for; the other half of each round is untimed. "peak_above_list_MB" is the
// highest resident size during the timed actions above the program with its list open (the
// list is "list_MB"); "journal_record_KB" what each timed action added to the journal.
struct ClearRounds {
    Opened* list;
    double peakAbove = 0;
    std::uint64_t journalBytes = 0;
    std::uint64_t rounds = 0;

    void trigger(const char* action) const {
        child<QAction>(list->main, action)->trigger();
        QApplication::processEvents();
    }
    std::uint64_t journaled() const {
        pigmix::JournalLink* journal = list->services.session.journal();
        if (!journal) return 0;
        journal->writer().flush();
        return journal->writer().stats().bytesWritten;
    }
    template <class Act>
    void timed(benchmark::State& state, Act act) {
        const std::uint64_t written = journaled();
        const double before = resetPeakResident();
        state.ResumeTiming();
        act();
        state.PauseTiming();
        peakAbove = std::max(peakAbove, peakResidentMegabytes() - before);
        journalBytes += journaled() - written;
        ++rounds;
    }
    void report(benchmark::State& state) const {
        state.counters["list_MB"] =
            static_cast<double>(list->main->tempList()->entries().memoryBytes()) / 1048576.0;
        state.counters["peak_above_list_MB"] = peakAbove;
        state.counters["journal_record_KB"] =
            rounds ? static_cast<double>(journalBytes) / 1024.0 / static_cast<double>(rounds) : 0;
    }
};

void clearThroughTheMenu(Opened* list) {
    list->services.prompts.answers.push_back(pigmix::Answer::Ok);
    child<QAction>(list->main, "clearTmpListMainMenuItem")->trigger();
    QApplication::processEvents();
    list->services.prompts.clear();
}

void BM_UndoClear(benchmark::State& state) {
    Opened* list = opened(static_cast<int>(state.range(0)));
    if (!list) return state.SkipWithError("the list could not be opened");
    const int lines = list->main->tempList()->count();
    ClearRounds rounds{list};
    clearThroughTheMenu(list);
    for (auto _ : state) {
        state.PauseTiming();
        if (list->main->tempList()->count() != 0) rounds.trigger("redoMainMenuItem");
        rounds.timed(state, [&] { rounds.trigger("undoMainMenuItem"); });
        state.ResumeTiming();
    }
    if (list->main->tempList()->count() != lines) state.SkipWithError("the undo lost entries");
    rounds.report(state);
}

void BM_RedoClear(benchmark::State& state) {
    Opened* list = opened(static_cast<int>(state.range(0)));
    if (!list) return state.SkipWithError("the list could not be opened");
    const int lines = list->main->tempList()->count();
    ClearRounds rounds{list};
    clearThroughTheMenu(list);
    for (auto _ : state) {
        state.PauseTiming();
        rounds.trigger("undoMainMenuItem");
        rounds.timed(state, [&] { rounds.trigger("redoMainMenuItem"); });
        state.ResumeTiming();
    }
    if (list->main->tempList()->count() != 0) state.SkipWithError("the redo left entries");
    rounds.trigger("undoMainMenuItem");  // the list whole again for the jobs after
    if (list->main->tempList()->count() != lines) state.SkipWithError("the undo lost entries");
    rounds.report(state);
}
BENCHMARK(BM_UndoClear)->LIST_SIZES->Iterations(5);
BENCHMARK(BM_RedoClear)->LIST_SIZES->Iterations(5);

// ---- The same actions on a bare Qt view ---------------------------------------------------

// As many rows as the list, three columns of colour texts made from the row number, nothing
// stored: what Qt's own views cost over a model of that length.
class BareModel : public QAbstractTableModel {
  public:
    explicit BareModel(int rows) : rows_(rows) {}
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : rows_;
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        const quint32 value = (quint32(index.row()) + salt_) * 2654435761u;
        if (index.column() == 2) return QString::number(1.0 + (value % 2000) / 100.0, 'f', 2);
        const quint32 color = (index.column() == 0 ? value : ~value) & 0xFFFFFFu;
        return QStringLiteral("#%1").arg(color, 6, 16, QLatin1Char('0')).toUpper();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        return QString::number(section);
    }
    void appendRow() {
        beginInsertRows({}, rows_, rows_);
        ++rows_;
        endInsertRows();
    }
    void eraseRow(int row) {
        beginRemoveRows({}, row, row);
        --rows_;
        endRemoveRows();
    }
    void amendRow(int row) {
        ++salt_;
        emit dataChanged(index(row, 0), index(row, 2));
    }

  private:
    int rows_;
    quint32 salt_ = 0;
};

// A top-level Qt view as large as the program's list view, over a bare model, one at a time.
struct BareView {
    int lines = 0;
    bool tree = true;
    BareModel model{lines};
    std::unique_ptr<QAbstractItemView> view;

    BareView(int rows, bool treeView) : lines(rows), tree(treeView), model(rows) {
        if (tree) {
            auto* treeView = new QTreeView;
            treeView->setUniformRowHeights(true);
            treeView->setRootIsDecorated(false);
            view.reset(treeView);
        } else {
            view.reset(new QTableView);
        }
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setModel(&model);
        // The same cells in sight as in the program's list: its size, font and column widths,
        // and no row numbers down the side.
        const ListLook& look = listLook();
        view->setFont(look.font);
        QHeaderView* header = nullptr;
        if (auto* treeView = qobject_cast<QTreeView*>(view.get())) {
            header = treeView->header();
        } else {
            auto* tableView = static_cast<QTableView*>(view.get());
            tableView->verticalHeader()->hide();
            tableView->verticalHeader()->setDefaultSectionSize(look.rowHeight);
            header = tableView->horizontalHeader();
        }
        header->setStretchLastSection(false);
        for (int column = 0; column < look.columnWidths.size(); ++column)
            header->resizeSection(column, look.columnWidths[column]);
        view->resize(look.size);
        view->show();
        QApplication::processEvents();
    }

    // The program's list view as it starts (the window is fixed, so it never changes size).
    struct ListLook {
        QSize size;
        QFont font;
        QList<int> columnWidths;
        int rowHeight = 0;
    };
    static const ListLook& listLook() {
        static const ListLook look = [] {
            Services services;
            const auto windows = services.startWindows();
            QApplication::processEvents();
            auto* list = static_cast<pigmix::ColorListView*>(listView(windows->mainWindow()));
            ListLook seen{list->size(), list->font(), {}, 0};
            for (int column = 0; column < list->header()->count(); ++column)
                seen.columnWidths.append(list->columnWidth(column));
            services.session.tempList().append(pigmix::ColorPair{"#000000", "#FFFFFF"});
            seen.rowHeight = list->rowHeight();
            return seen;
        }();
        return look;
    }

    void select(int row) {
        view->selectionModel()->setCurrentIndex(
            model.index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    Qt::KeyboardModifiers rowKeyModifier() const {
        return tree ? Qt::NoModifier : Qt::ControlModifier;
    }
    int selectedRow() const {
        const QModelIndexList rows = view->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.constFirst().row();
    }
};

std::unique_ptr<BareView>& bareSlot() {
    static std::unique_ptr<BareView> slot;
    return slot;
}

void dropBareView() { bareSlot().reset(); }

BareView* bareView(int lines, bool tree) {
    std::unique_ptr<BareView>& slot = bareSlot();
    if (!slot || slot->lines != lines || slot->tree != tree) {
        slot.reset();
        openedSlot().reset();  // one large list in memory at a time
        slot = std::make_unique<BareView>(lines, tree);
    }
    return slot.get();
}

template <class Prepare, class Act>
void bareAction(benchmark::State& state, Prepare prepare, Act act) {
    BareView* bare = bareView(static_cast<int>(state.range(0)), state.range(1) != 0);
    state.SetLabel(bare->tree ? "QTreeView" : "QTableView");
    for (auto _ : state) {
        state.PauseTiming();
        prepare(*bare);
        QApplication::processEvents();
        state.ResumeTiming();
        actAndPaint(act, *bare);
    }
}

void bareNothing(BareView&) {}

void BM_BareRegister(benchmark::State& state) {
    bareAction(state, bareNothing, [](BareView& bare) { bare.model.appendRow(); });
}

void BM_BareEraseRow(benchmark::State& state) {
    bareAction(
        state,
        [](BareView& bare) {
            if (bare.selectedRow() < 0) bare.select(bare.model.rowCount() / 2);
        },
        [](BareView& bare) {
            const int row = bare.selectedRow();
            bare.model.eraseRow(row);
            bare.select(row);
        });
}

void BM_BareAmendRow(benchmark::State& state) {
    bareAction(
        state, [](BareView& bare) { bare.select(bare.model.rowCount() / 2); },
        [](BareView& bare) {
            const int row = bare.selectedRow();
            bare.model.amendRow(row);
            bare.select(row);
        });
}

void BM_BareClickRow(benchmark::State& state) {
    int turn = 0;
    bareAction(state, bareNothing, [&turn](BareView& bare) {
        QAbstractItemView* view = bare.view.get();
        const int row = view->indexAt(QPoint(5, 5)).row() + (turn++ % 2 ? 2 : 5);
        click(view->viewport(), view->visualRect(view->model()->index(row, 0)).center());
    });
}

void BM_BareDownFromRowZero(benchmark::State& state) {
    bareAction(
        state, [](BareView& bare) { bare.select(0); },
        [](BareView& bare) { sendKey(bare.view.get(), Qt::Key_Down); });
}

// Home and End go to the first and last row: a table view wants Ctrl for that.
void BM_BareHome(benchmark::State& state) {
    bareAction(
        state, [](BareView& bare) { bare.select(bare.model.rowCount() - 1); },
        [](BareView& bare) { sendKey(bare.view.get(), Qt::Key_Home, bare.rowKeyModifier()); });
}

void BM_BareEnd(benchmark::State& state) {
    bareAction(
        state, [](BareView& bare) { bare.select(0); },
        [](BareView& bare) { sendKey(bare.view.get(), Qt::Key_End, bare.rowKeyModifier()); });
}

void BM_BareJumpToFarRow(benchmark::State& state) {
    int turn = 0;
    bareAction(state, bareNothing, [&turn](BareView& bare) {
        const int count = bare.model.rowCount();
        bare.select(turn++ % 2 ? count / 3 : 2 * count / 3);
    });
}

void BM_BareScrollPage(benchmark::State& state) {
    int turn = 0;
    bareAction(state, bareNothing, [&turn](BareView& bare) {
        bare.view->verticalScrollBar()->triggerAction(turn++ % 2
                                                          ? QAbstractSlider::SliderPageStepSub
                                                          : QAbstractSlider::SliderPageStepAdd);
    });
}

// Each size, on the tree view (1) and on the table view (0).
#define BARE_SIZES                                                            \
    ArgsProduct({{1'000'000, 10'000'000}, {1, 0}})->ArgNames({"", "tree"})  \
        ->Unit(benchmark::kMillisecond)                                       \
        ->UseRealTime()
BENCHMARK(BM_BareRegister)->BARE_SIZES;
BENCHMARK(BM_BareEraseRow)->BARE_SIZES;
BENCHMARK(BM_BareAmendRow)->BARE_SIZES;
BENCHMARK(BM_BareClickRow)->BARE_SIZES;
BENCHMARK(BM_BareDownFromRowZero)->BARE_SIZES;
BENCHMARK(BM_BareHome)->BARE_SIZES;
BENCHMARK(BM_BareEnd)->BARE_SIZES;
BENCHMARK(BM_BareJumpToFarRow)->BARE_SIZES;
BENCHMARK(BM_BareScrollPage)->BARE_SIZES;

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
    return pigmix::bench::runWindowBenchmarks(argc, argv, [] {
        openedSlot().reset();
        dropBareView();
    });
}
