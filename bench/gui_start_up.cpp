// Start-up to a drawn window, as a user waits for it: the built pigmix started as a process on
// an Xvfb of its own, beside a bare Qt program that shows one empty window of the main window's
// size ("BM_StartUpToDrawnWindow/bare") and one that shows a line of Japanese text in it, in the
// program's design font ("BM_StartUpToDrawnWindow/bare_text": fontconfig and FreeType at work,
// as for any window with text), each started the same way. The time runs from the start of the
// process until the first frame of its window is on the X server's screen: the root is painted
// one colour that no window shows, and the window counts as drawn once a row through it is not
// that colour any more. Each process is killed once drawn.
//
//   bench_gui_start_up [--benchmark_filter=...]
//
// Counters: "cpu_ms" is the CPU time the process had used by then (all its threads),
// "rss_MB" its resident size then.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/gui_services.h"
#include "ui/main_gui/main_gui.h"

extern char** environ;

namespace {

constexpr char kBareWindowArgument[] = "--bare-window";
// A colour of the root that neither program paints a whole row in.
constexpr std::uint32_t kRootColour = 0xff00ff;

// An Xvfb of its own, on the display it picks; stopped when this goes.
class PrivateXServer {
  public:
    PrivateXServer() {
        xvfb_.start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                     QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                     QStringLiteral("1600x1200x24")});
        if (!xvfb_.waitForStarted(5000)) return;
        QDeadlineTimer deadline(20000);
        QByteArray out;
        while (!out.contains('\n') && !deadline.hasExpired()) {
            xvfb_.waitForReadyRead(200);
            out += xvfb_.readAllStandardOutput();
        }
        if (out.contains('\n')) display_ = ":" + out.trimmed().toStdString();
    }
    ~PrivateXServer() {
        xvfb_.terminate();
        if (!xvfb_.waitForFinished(3000)) xvfb_.kill();
        xvfb_.waitForFinished(3000);
    }
    const std::string& display() const { return display_; }

  private:
    QProcess xvfb_;
    std::string display_;
};

// The connection that watches the screen: the root painted kRootColour, its children's maps
// reported.
class Watcher {
  public:
    explicit Watcher(const std::string& display) {
        // A busy server may refuse a connection for a moment.
        for (int attempt = 0; attempt < 50; ++attempt) {
            connection_ = xcb_connect(display.c_str(), nullptr);
            if (!xcb_connection_has_error(connection_)) break;
            xcb_disconnect(connection_);
            connection_ = nullptr;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (!connection_) return;
        screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        const std::uint32_t values[] = {kRootColour, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
        xcb_change_window_attributes(connection_, screen_->root,
                                     XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        xcb_clear_area(connection_, 0, screen_->root, 0, 0, 0, 0);
        xcb_flush(connection_);
        ok_ = true;
    }
    ~Watcher() {
        if (connection_) xcb_disconnect(connection_);
    }
    bool ok() const { return ok_; }

    // Drops the events of earlier runs.
    void drain() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
    }

    // The first top-level window mapped, or 0.
    xcb_window_t mapped() {
        xcb_window_t window = 0;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (!map->override_redirect && !window) window = map->window;
            }
            std::free(event);
        }
        return window;
    }

    // True once a row across the middle of the window holds anything but the root's colour.
    bool drawn(xcb_window_t window) {
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
        if (!geometry) return false;
        const std::uint16_t width = geometry->width;
        const std::uint16_t height = geometry->height;
        std::free(geometry);
        bool seen = false;
        for (const int y : {height / 4, height / 2, 3 * height / 4}) {
            xcb_get_image_reply_t* image =
                xcb_get_image_reply(connection_,
                                    xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0,
                                                  static_cast<std::int16_t>(y), width, 1, ~0u),
                                    nullptr);
            if (!image) continue;
            const auto* pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image));
            const int count = xcb_get_image_data_length(image) / 4;
            for (int i = 0; i < count && !seen; ++i) seen = (pixels[i] & 0xffffff) != kRootColour;
            std::free(image);
            if (seen) break;
        }
        return seen;
    }

  private:
    xcb_connection_t* connection_ = nullptr;
    xcb_screen_t* screen_ = nullptr;
    bool ok_ = false;
};

// CPU time of every thread of a process so far, in milliseconds.
double processCpuMilliseconds(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = opendir(tasks.c_str());
    if (!folder) return 0;
    double nanoseconds = 0;
    while (dirent* entry = readdir(folder)) {
        if (entry->d_name[0] == '.') continue;
        if (std::FILE* stat =
                std::fopen((tasks + "/" + entry->d_name + "/schedstat").c_str(), "r")) {
            unsigned long long running = 0;
            if (std::fscanf(stat, "%llu", &running) == 1)
                nanoseconds += static_cast<double>(running);
            std::fclose(stat);
        }
    }
    closedir(folder);
    return nanoseconds / 1e6;
}

double processResidentMegabytes(pid_t pid) {
    std::FILE* status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (!status) return 0;
    char line[256];
    double kilobytes = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "VmRSS:", 6) == 0) kilobytes = std::atof(line + 6);
    std::fclose(status);
    return kilobytes / 1024.0;
}

// What one start is measured by.
struct Start {
    std::string program;
    std::vector<std::string> arguments;
};

// pigmix in a program folder of its own (beside emb.txt, as a portable copy), its lock and
// socket in a runtime folder of its own, so that no other copy of it counts.
struct Folders {
    QTemporaryDir program;
    QTemporaryDir runtime;
    std::string pigmix;

    Folders() {
        const QString built = QStringLiteral(PIGMIX_PATH);
        const QString copy = QDir(program.path()).filePath(QStringLiteral("pigmix"));
        if (!QFile::copy(built, copy)) return;
        for (const char* name : {"emb.txt", "base.css"})
            QFile::copy(QStringLiteral(PIGMIX_RESOURCES_DIR "/") + QString::fromLatin1(name),
                        QDir(program.path()).filePath(QString::fromLatin1(name)));
        const QString translations =
            QDir(QFileInfo(built).absolutePath()).filePath(QStringLiteral("translations"));
        QFile::link(translations, QDir(program.path()).filePath(QStringLiteral("translations")));
        pigmix = copy.toStdString();
    }
};

std::vector<std::string> childEnvironment(const std::string& display, const Folders& folders) {
    std::vector<std::string> out;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        for (const char* dropped : {"DISPLAY=", "QT_QPA_PLATFORM=", "XDG_RUNTIME_DIR=", "WAYLAND_"})
            if (text.rfind(dropped, 0) == 0) goto next;
        out.push_back(text);
    next:;
    }
    out.push_back("DISPLAY=" + display);
    out.push_back("QT_QPA_PLATFORM=xcb");
    out.push_back("XDG_RUNTIME_DIR=" + folders.runtime.path().toStdString());
    return out;
}

enum class Program { Pigmix, Bare, BareText };

void startToDrawnWindow(benchmark::State& state, Program program) {
    const bool bare = program != Program::Pigmix;
    static PrivateXServer server;
    if (server.display().empty()) return state.SkipWithError("Xvfb did not start");
    static Folders folders;
    if (folders.pigmix.empty()) return state.SkipWithError("pigmix could not be copied");
    Watcher watcher(server.display());
    if (!watcher.ok()) return state.SkipWithError("no connection to Xvfb");

    // The bare window is as large as pigmix's main window.
    static const QSize size = [] {
        pigmix::bench::Services services;
        const auto windows = services.startWindows();
        return windows->mainWindow()->size();
    }();
    static char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return state.SkipWithError("no path of this program");
    self[length] = '\0';
    std::vector<std::string> args =
        bare ? std::vector<std::string>{self, kBareWindowArgument, std::to_string(size.width()),
                                        std::to_string(size.height()),
                                        program == Program::BareText ? "text" : "empty"}
             : std::vector<std::string>{folders.pigmix};
    std::vector<std::string> env = childEnvironment(server.display(), folders);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);

    double cpu = 0;
    double resident = 0;
    for (auto _ : state) {
        watcher.drain();
        const auto began = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
            return state.SkipWithError("the program did not start");
        xcb_window_t window = 0;
        bool drawn = false;
        const auto deadline = began + std::chrono::seconds(20);
        while (!drawn && std::chrono::steady_clock::now() < deadline) {
            if (!window) window = watcher.mapped();
            if (window) drawn = watcher.drawn(window);
            if (!drawn) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        const auto ended = std::chrono::steady_clock::now();
        cpu += processCpuMilliseconds(pid);
        resident += processResidentMegabytes(pid);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!drawn) return state.SkipWithError("no window was drawn");
        state.SetIterationTime(std::chrono::duration<double>(ended - began).count());
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["rss_MB"] = benchmark::Counter(resident, benchmark::Counter::kAvgIterations);
}

void BM_StartUpToDrawnWindow_pigmix(benchmark::State& state) {
    startToDrawnWindow(state, Program::Pigmix);
}
void BM_StartUpToDrawnWindow_bare(benchmark::State& state) {
    startToDrawnWindow(state, Program::Bare);
}
void BM_StartUpToDrawnWindow_bare_text(benchmark::State& state) {
    startToDrawnWindow(state, Program::BareText);
}

BENCHMARK(BM_StartUpToDrawnWindow_pigmix)
    ->Name("BM_StartUpToDrawnWindow/pigmix")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);
BENCHMARK(BM_StartUpToDrawnWindow_bare)
    ->Name("BM_StartUpToDrawnWindow/bare")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);
BENCHMARK(BM_StartUpToDrawnWindow_bare_text)
    ->Name("BM_StartUpToDrawnWindow/bare_text")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);

// The bare program: one window, empty or with a line of text, shown.
int bareWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel window;
    if (std::strcmp(argv[4], "text") == 0) {
        window.setFont(QFont(QStringLiteral("IPAPGothic"), 9));
        window.setText(QStringLiteral("背景色と文字色を適当に生成 #1A2B3C"));
    }
    window.resize(std::atoi(argv[2]), std::atoi(argv[3]));
    window.show();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], kBareWindowArgument) == 0) return bareWindow(argc, argv);
    return pigmix::bench::runWindowBenchmarks(argc, argv);
}
