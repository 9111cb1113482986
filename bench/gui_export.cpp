// The favourites' "CSS, HTML を同時生成" on a million favourites, as the menu runs it, and where
// its time goes: producing the two texts and handing them to the files, the flush to disk and
// rename that follow, and for comparison the texts built whole in memory and written the way
// whole texts are (with and without the flush). Each job reports the peak resident size
// during its own run (peak_MB) beside the resident size before it (before_MB): their
// difference is what the job itself needs. Runs under the offscreen platform unless another
// is asked for.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_memory.h"
#include "bench/gui_services.h"
#include "core/random.h"
#include "export/css_writer.h"
#include "export/html_writer.h"
#include "tests/support/scripted_prompts.h"
#include "text/atomic_writer.h"
#include "text/file_io.h"
#include "ui/fav/fav.h"
#include "ui/main_gui/main_gui.h"
#include "ui/services/clock.h"
#include "ui/session/fav_list_model.h"
#include "ui/window_set.h"

namespace {

// The shipped side files, and the clock at a whole second of local time as a user would see it.
struct Services : pigmix::bench::Services {
    Services() : pigmix::bench::Services({"emb.txt", "base.css"}) {
        clock.set(QDateTime(QDate(2004, 3, 5), QTime(14, 7, 9), Qt::LocalTime));
    }
};

constexpr std::size_t kFavourites = 1'000'000;
constexpr const char* kDateText = "2004-03-05 14:07:09";

// Favourites as registering makes them: random pairs named with a time stamp.
std::vector<pigmix::FavItem> favourites() {
    std::vector<pigmix::FavItem> out;
    out.reserve(kFavourites);
    for (std::size_t i = 0; i < kFavourites; ++i) {
        const auto v = static_cast<pigmix::ColorValue>(i * 2654435761u) & 0xFFFFFFu;
        char name[32];
        std::snprintf(name, sizeof name, "20040305_14%02zu%02zu%04zu", i / 6000 % 60, i / 100 % 60,
                      i % 10000);
        out.push_back(
            {{"#" + pigmix::colorToHex(v), "#" + pigmix::colorToHex(v ^ 0xFFFFFFu)}, name});
    }
    return out;
}

// Counts the peak of the code between construction and report().
class PeakMemory {
  public:
    PeakMemory() : before_(pigmix::bench::resetPeakResident()) {}
    void report(benchmark::State& state) const {
        state.counters["before_MB"] = before_;
        state.counters["peak_MB"] = pigmix::bench::peakResidentMegabytes();
    }

  private:
    double before_ = 0;
};

double megabytes(std::uintmax_t bytes) { return static_cast<double>(bytes) / 1048576.0; }

// The whole command from the menu: both files written, the message box answered.
void BM_FavouritesTogetherCommand(benchmark::State& state) {
    Services services;
    const auto windows = services.startWindows();
    TMainGUIForm* main = windows->mainWindow();
    services.session.favourites().append(favourites());
    QApplication::processEvents();
    const PeakMemory memory;
    for (auto _ : state) {
        services.prompts.clear();
        pigmix::bench::child<QAction>(main, "generateFavCSSHTMLMainMenuItem")->trigger();
    }
    memory.report(state);
    if (services.prompts.messages() !=
        QStringList{QStringLiteral("CSS ファイルと HTML ファイルを作りました。")}) {
        state.SkipWithError("the command did not succeed");
        return;
    }
    const auto bytes = std::filesystem::file_size(services.path("fav.css")) +
                       std::filesystem::file_size(services.path("fav.html"));
    state.counters["output_MB"] = megabytes(bytes);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kFavourites));
}
BENCHMARK(BM_FavouritesTogetherCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// The command's work without its flush and rename: both texts streamed into their temporary
// files, which are then dropped. The command's time less this one is what making the files
// durable costs.
void BM_FavouritesTogetherStreamedUnsynced(benchmark::State& state) {
    Services services;
    const std::vector<pigmix::FavItem> items = favourites();
    const pigmix::PageSideTexts side =
        pigmix::readPageSideTexts(services.folder.path().toStdString());
    const PeakMemory memory;
    std::size_t bytes = 0;
    for (auto _ : state) {
        pigmix::AtomicFileWriter css(services.path("fav.css"));
        pigmix::writeCSS(css, items, "dumName", kDateText);
        pigmix::AtomicFileWriter page(services.path("fav.html"));
        pigmix::writeHTML(page, "dumName", items.size(), "fav.css", kDateText, side, &items);
        bytes = css.size() + page.size();
    }
    memory.report(state);
    state.counters["output_MB"] = megabytes(bytes);
}
BENCHMARK(BM_FavouritesTogetherStreamedUnsynced)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two texts built whole in memory only, one job each: the style sheet, and the page with
// its numbered selectors (as the command numbers them) and with a vector of names built first.
void BM_FavouritesStyleSheetText(benchmark::State& state) {
    const std::vector<pigmix::FavItem> items = favourites();
    const PeakMemory memory;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string css = pigmix::formatCSS(items, "dumName", kDateText);
        bytes = css.size();
        benchmark::DoNotOptimize(css.data());
    }
    memory.report(state);
    state.counters["output_MB"] = megabytes(bytes);
}
BENCHMARK(BM_FavouritesStyleSheetText)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FavouritesPageText(benchmark::State& state) {
    Services services;
    const std::vector<pigmix::FavItem> items = favourites();
    const pigmix::PageSideTexts side =
        pigmix::readPageSideTexts(services.folder.path().toStdString());
    const PeakMemory memory;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string page =
            pigmix::formatHTML("dumName", items.size(), "fav.css", kDateText, side, &items);
        bytes = page.size();
        benchmark::DoNotOptimize(page.data());
    }
    memory.report(state);
    state.counters["output_MB"] = megabytes(bytes);
}
BENCHMARK(BM_FavouritesPageText)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FavouritesPageTextFromNames(benchmark::State& state) {
    Services services;
    const std::vector<pigmix::FavItem> items = favourites();
    const pigmix::PageSideTexts side =
        pigmix::readPageSideTexts(services.folder.path().toStdString());
    const PeakMemory memory;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string page =
            pigmix::formatHTML(pigmix::generatedSelectorNames("dumName", items.size()), "fav.css",
                               kDateText, side, &items);
        bytes = page.size();
        benchmark::DoNotOptimize(page.data());
    }
    memory.report(state);
    state.counters["output_MB"] = megabytes(bytes);
}
BENCHMARK(BM_FavouritesPageTextFromNames)->Unit(benchmark::kMillisecond)->UseRealTime();

// Whole texts written as writeFileAtomic writes them: temporary file, flush, rename. How the
// command wrote before it streamed, and the disk's share of any way of writing these bytes.
void BM_FavouritesTogetherWritesOnly(benchmark::State& state) {
    Services services;
    const std::vector<pigmix::FavItem> items = favourites();
    const pigmix::PageSideTexts side =
        pigmix::readPageSideTexts(services.folder.path().toStdString());
    const std::string css = pigmix::formatCSS(items, "dumName", kDateText);
    const std::string page =
        pigmix::formatHTML("dumName", items.size(), "fav.css", kDateText, side, &items);
    for (auto _ : state) {
        pigmix::writeFileAtomic(services.path("fav.css"), css);
        pigmix::writeFileAtomic(services.path("fav.html"), page);
    }
    state.counters["output_MB"] = megabytes(css.size() + page.size());
}
BENCHMARK(BM_FavouritesTogetherWritesOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// For comparison only: the same temporary-file-and-rename without the flush to disk, to show
// what the flush costs. The program never writes this way.
void writeAndRenameUnflushed(const std::filesystem::path& path, const std::string& bytes) {
    const std::string temp = path.string() + ".unflushed";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    std::rename(temp.c_str(), path.c_str());
}

void BM_FavouritesTogetherWritesUnflushed(benchmark::State& state) {
    Services services;
    const std::vector<pigmix::FavItem> items = favourites();
    const pigmix::PageSideTexts side =
        pigmix::readPageSideTexts(services.folder.path().toStdString());
    const std::string css = pigmix::formatCSS(items, "dumName", kDateText);
    const std::string page =
        pigmix::formatHTML("dumName", items.size(), "fav.css", kDateText, side, &items);
    for (auto _ : state) {
        writeAndRenameUnflushed(services.path("fav.css"), css);
        writeAndRenameUnflushed(services.path("fav.html"), page);
    }
}
BENCHMARK(BM_FavouritesTogetherWritesUnflushed)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return pigmix::bench::runWindowBenchmarks(argc, argv); }
