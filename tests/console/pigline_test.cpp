// pigline is tested as the program users run: a real process, its output bytes, exit status and,
// on a pseudo-terminal, its pause.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <iconv.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// What a finished run left behind. status is the raw value from waitpid, to be read with the W...
// macros; it stays -1 when no pipe could be made, which exitedWithZero() does not accept. seconds
// runs from just before the fork until the child is reaped.
struct ProcessResult {
    std::string output;
    std::string errors;  // standard error
    int status = -1;
    double seconds = 0;
};

// Where the child's standard output goes: a pipe that is read to its end, a pipe whose reading end
// is closed, or /dev/full, where writes fail as on a full disk.
enum class Stdout { Pipe, ClosedPipe, DevFull };

// Runs pigline with stdin from /dev/null; under faketime when a time is given.
ProcessResult runPigline(const std::vector<std::string>& args, const char* fakeTime = nullptr,
                         Stdout out = Stdout::Pipe) {
    std::vector<std::string> argv;
    // With -f an absolute time holds the clock still, so the second the program reads does not
    // depend on how long it took to start.
    if (fakeTime) argv = {"faketime", "-f", fakeTime};
    argv.push_back(PIGLINE_PATH);
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    // The pointers lead into the strings of argv, so argv must be complete by now: another
    // push_back could move the strings and leave the pointers dangling. execvp needs the null
    // pointer at the end.
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0) return {};
    int errFds[2];
    if (pipe(errFds) != 0) return {};
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, STDIN_FILENO);
        if (out == Stdout::DevFull) {
            dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO);
        } else {
            dup2(fds[1], STDOUT_FILENO);
        }
        dup2(errFds[1], STDERR_FILENO);
        // The child has to drop its own copy of the reading end. While it held one, the pipe would
        // still have a reader, and the ClosedPipe case would fill up and block instead of failing.
        close(fds[0]);
        close(fds[1]);
        close(errFds[0]);
        close(errFds[1]);
        // The faked time is given as a local time; in UTC, 1970-01-01 00:00:00 is second 0 on
        // every machine.
        setenv("TZ", "UTC", 1);
        execvp(cargv[0], cargv.data());
        // Reached only if execvp failed. _exit skips the exit handlers and stdio buffers inherited
        // from the test process, which exit() would run and flush a second time.
        _exit(127);
    }
    // The parent's writing ends must be closed, or the read loops below would never see the end of
    // the output.
    close(fds[1]);
    close(errFds[1]);
    ProcessResult run;
    // The child is already running here, so a short text may still slip into the pipe. A million
    // lines are about 21 MB, far more than a pipe holds, so that run does meet the closed end.
    if (out == Stdout::ClosedPipe) close(fds[0]);
    if (out != Stdout::ClosedPipe) {
        char buffer[65536];
        ssize_t n;
        while ((n = read(fds[0], buffer, sizeof buffer)) > 0) run.output.append(buffer, n);
        close(fds[0]);
    }
    // Only a line or two: it fits the pipe, so reading it after the output cannot block.
    char buffer[4096];
    ssize_t n;
    while ((n = read(errFds[0], buffer, sizeof buffer)) > 0) run.errors.append(buffer, n);
    close(errFds[0]);
    // Waiting comes after draining: a child with more output than the pipe holds would block on
    // its write and never exit.
    waitpid(pid, &run.status, 0);
    run.seconds = secondsSince(start);
    return run;
}

// Tries one run under faketime and remembers the answer for later tests. One line is 21 bytes: two
// quoted colours of 9, a comma, CR and LF. A missing faketime shows as exit status 127.
bool faketimeWorks() {
    static const bool works = [] {
        const ProcessResult run = runPigline({"1"}, "1970-01-01 00:00:00");
        return WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0 && run.output.size() == 21;
    }();
    return works;
}

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper function it
// would leave the helper and the test would carry on.
#define REQUIRE_FAKETIME() \
    if (!faketimeWorks()) GTEST_SKIP() << "faketime is not available"

// The generator restated the slow way, to compare whole outputs with.
std::string expectedLines(std::uint32_t seconds, int count) {
    // The seed is worked out in 32 bits and wraps, then widened to the 64-bit state. Second 0
    // gives state 1, second 1 gives 22695478.
    std::uint64_t state = static_cast<std::uint32_t>(seconds * 22695477u + 1u);
    auto draw = [&state] {
        // The state wraps modulo 2^64 and a colour is the low 24 bits of its upper half. From
        // state 1 the next state is 1486058704438, whose upper half is 346, hex 00015a: the first
        // colour drawn at second 0.
        state = state * 1486058704437ull + 1;
        return static_cast<unsigned>(state >> 32) & 0x7FFFFFFFu & 0xFFFFFFu;
    };
    std::string text;
    char line[32];
    for (int i = 0; i < count; ++i) {
        const unsigned a = draw();
        const unsigned b = draw();
        // The first draw is printed second: at second 0, 00015a stands on the right. Drawing into
        // a and b beforehand fixes the order, which calls placed among the arguments would not.
        std::snprintf(line, sizeof line, "\"#%06x\",\"#%06x\"\r\n", b, a);
        text += line;
    }
    return text;
}

// Converts the expected texts to the bytes the program prints. CP932 needs at most two bytes for a
// character, so twice the UTF-8 length is room enough; the unused tail is cut off at the end.
std::string toCp932(const std::string& utf8) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    std::string in = utf8, out(utf8.size() * 2, '\0');
    char* inp = in.data();
    char* outp = out.data();
    size_t inLeft = in.size(), outLeft = out.size();
    const size_t done = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    iconv_close(cd);
    EXPECT_NE(done, static_cast<size_t>(-1));
    out.resize(out.size() - outLeft);
    return out;
}

const std::string& usageBytes() {
    static const std::string bytes = toCp932(
        "Usage: pigline number\r\n\r\n"
        "number には、適当な数字を入れてください。\r\n"
        "そのままだと標準出力に吐き出しますので、適当に横取りしてください。\r\n\r\n"
        "  ex) 100個生成し、hoge.csv に出力する。\r\n"
        "  pigline 100 > hoge.csv\r\n\r\n"
        "Windows 上で実行された時のための一時停止(5秒)。\r\n"
        "何か押せば、すぐ消えます。\r\n\r\n");
    return bytes;
}

// False for a process ended by a signal, and for the -1 that stands for no status.
bool exitedWithZero(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

// Literal lines, not taken from expectedLines(), so they also hold that restatement to account.
// The last time is exactly 2^32 seconds after the epoch and wraps to 0, hence the same line as the
// first case.
TEST(PiglineOutput, FixedSecondsGiveKnownLines) {
    REQUIRE_FAKETIME();
    const struct {
        const char* time;
        const char* count;
        std::string output;
    } cases[] = {
        {"1970-01-01 00:00:00", "3",
         "\"#d3689e\",\"#00015a\"\r\n\"#a77b1c\",\"#ac1588\"\r\n\"#f164d6\",\"#029796\"\r\n"},
        {"1970-01-01 00:00:01", "1", "\"#16d39c\",\"#0db565\"\r\n"},
        // The seconds are taken modulo 2^32.
        {"2106-02-07 06:28:16", "1", "\"#d3689e\",\"#00015a\"\r\n"},
    };
    for (const auto& c : cases) {
        const ProcessResult run = runPigline({c.count}, c.time);
        EXPECT_EQ(run.output, c.output) << c.time;
        EXPECT_TRUE(exitedWithZero(run.status)) << c.time;
    }
}

// Enough lines to cross several output blocks, compared byte for byte.
TEST(PiglineOutput, LongRunMatchesTheGenerator) {
    REQUIRE_FAKETIME();
    const int count = 123457;
    const ProcessResult run = runPigline({std::to_string(count)}, "2004-03-05 14:07:09");
    // The time above is second 1078495629 in UTC, the seed given to expectedLines() below.
    EXPECT_TRUE(exitedWithZero(run.status));
    ASSERT_EQ(run.output.size(), count * 21u);
    // Compared as a bool so that a mismatch does not print two texts of about 2.6 MB each.
    EXPECT_TRUE(run.output == expectedLines(1078495629u, count));
}

TEST(PiglineOutput, CountIsReadLikeAtoi) {
    const struct {
        const char* argument;
        std::size_t lines;
    } cases[] = {
        {"3", 3},     {"0", 20},   {"abc", 20},         {"", 20},           {"-5", 0},
        {"7x", 7},    {" 12", 12}, {"\t\n\v\f\r 2", 2}, {"+4", 4},          {"-0", 20},
        {"0x10", 20}, {"1 2", 1},  {"4294967299", 3},   {"-4294967295", 1}, {"2147483648", 0},
        {"- 5", 20},  {"+-5", 20},
        // Only "--help" and "--version" themselves are options; anything like them is a count.
        {"-h", 20},   {"-help", 20}, {"--HELP", 20}, {"--help=1", 20}, {"--help ", 20},
        {"--versions", 20}, {"-v", 20}, {"--", 20}, {"help", 20},
    };
    for (const auto& c : cases) {
        const ProcessResult run = runPigline({c.argument});
        EXPECT_EQ(run.output.size(), c.lines * 21) << "'" << c.argument << "'";
        EXPECT_TRUE(exitedWithZero(run.status)) << "'" << c.argument << "'";
    }
}

TEST(PiglineOutput, WrongArgumentCountPrintsUsageWithoutWaitingOffATerminal) {
    const std::vector<std::string> cases[] = {{}, {"1", "2"}, {"1", "2", "3"}};
    for (const auto& args : cases) {
        const ProcessResult run = runPigline(args);
        EXPECT_TRUE(run.output == usageBytes()) << args.size() << " arguments";
        EXPECT_TRUE(exitedWithZero(run.status));
        // The pause on a terminal lasts five seconds, so anything under three shows it was
        // skipped.
        EXPECT_LT(run.seconds, 3.0) << "waited for a key without a terminal";
    }
}

TEST(PiglineOutput, HelpAndVersionPrintAndEndWithZero) {
    const std::string help = toCp932(
        "Usage: pigline number\r\n"
        "       pigline --help | --version\r\n"
        "\r\n"
        "number には、適当な数字を入れてください。\r\n"
        "そのままだと標準出力に吐き出しますので、適当に横取りしてください。\r\n\r\n"
        "  ex) 100個生成し、hoge.csv に出力する。\r\n"
        "  pigline 100 > hoge.csv\r\n\r\n"
        "  --help     この説明を表示して終わります。\r\n"
        "  --version  バージョンを表示して終わります。\r\n");
    const struct {
        const char* argument;
        std::string output;
    } cases[] = {{"--help", help}, {"--version", "pigline 1.0.7\r\n"}};
    for (const auto& c : cases) {
        const ProcessResult run = runPigline({c.argument});
        EXPECT_TRUE(run.output == c.output) << c.argument << ": " << run.output;
        EXPECT_TRUE(exitedWithZero(run.status)) << c.argument;
        EXPECT_EQ(run.errors, "") << c.argument;
    }
    // Beside another argument they are no options: the usage text, as for any two arguments.
    EXPECT_TRUE(runPigline({"--help", "3"}).output == usageBytes());
    EXPECT_TRUE(runPigline({"3", "--version"}).output == usageBytes());
}

// Covers the generated lines and, with no arguments, the usage text. A program killed by SIGPIPE
// would fail here, since a death by signal is not an exit with zero.
TEST(PiglineOutput, AClosedPipeEndsQuietlyWithZero) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"1000000"}, {}}) {
        const ProcessResult run = runPigline(args, nullptr, Stdout::ClosedPipe);
        EXPECT_TRUE(exitedWithZero(run.status));
        EXPECT_EQ(run.errors, "");
    }
    EXPECT_EQ(runPigline({"3"}).errors, "");
}

TEST(PiglineOutput, AnyOtherWriteErrorIsReportedAndExitsWithOne) {
    const std::string diskFull =
        toCp932("pigline: 標準出力に書き込めません。ディスクがいっぱいです。\r\n");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"1000000"}, {}, {"--help"}, {"--version"}}) {
        const ProcessResult run = runPigline(args, nullptr, Stdout::DevFull);
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 1) << run.status;
        EXPECT_EQ(run.errors, diskFull);
    }
}

// A child on a pseudo-terminal; everything it prints is collected from the master side.
class PtyChild {
  public:
    // forkpty gives the child a new terminal as its input, output, errors and controlling
    // terminal; the parent keeps the master side. execv does not search PATH, so argv[0] must be a
    // path.
    explicit PtyChild(const std::vector<std::string>& argv) {
        pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            std::vector<char*> cargv;
            std::vector<std::string> copy = argv;
            for (auto& a : copy) cargv.push_back(a.data());
            cargv.push_back(nullptr);
            execv(cargv[0], cargv.data());
            _exit(127);
        }
    }
    // A negative status_ means waitExit() has not reaped the child, so it is killed and reaped
    // here. Once reaped, its pid may belong to another process and must not be signalled.
    ~PtyChild() {
        if (pid_ > 0 && status_ < 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }

    bool started() const { return pid_ > 0; }
    int master() const { return master_; }
    const std::string& output() const { return output_; }

    // Collects output until `text` has appeared; false after `timeout` seconds.
    bool waitFor(const std::string& text, double timeout = 10) {
        const Clock::time_point start = Clock::now();
        // Searches everything collected so far, so a text split between two reads is found, and
        // one that came earlier counts at once.
        while (output_.find(text) == std::string::npos) {
            if (secondsSince(start) > timeout || !readSome(100)) return false;
        }
        return true;
    }

    // Collects output until the child has ended; its wait status, or -1 after `timeout`.
    int waitExit(double timeout = 10) {
        const Clock::time_point start = Clock::now();
        while (secondsSince(start) < timeout) {
            // Reading goes on while waiting, or a child with much to print could block on a full
            // terminal and not end. The result is ignored because the terminal may close shortly
            // before the child can be reaped.
            readSome(50);
            if (waitpid(pid_, &status_, WNOHANG) == pid_) return status_;
        }
        return -1;
    }

    // The bytes arrive as if typed. The negation is there because GCC warns about an unused
    // write() result even behind a plain cast to void.
    void send(const std::string& bytes) { (void)!write(master_, bytes.data(), bytes.size()); }

  private:
    // False once the terminal is closed.
    bool readSome(int milliseconds) {
        pollfd p{master_, POLLIN, 0};
        // Silence is not the end: a poll that times out or is interrupted counts as still open,
        // and the callers watch the clock.
        if (poll(&p, 1, milliseconds) <= 0) return true;
        char buffer[4096];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        // On Linux, reading the master fails with EIO once the last process has closed the other
        // side.
        if (n <= 0) return false;
        output_.append(buffer, n);
        return true;
    }

    pid_t pid_ = -1;
    int master_ = -1;
    // Set by waitExit() when the child is reaped; the destructor relies on it being negative until
    // then.
    int status_ = -1;
    std::string output_;
};

// The last line of the usage text, in the bytes it is printed in.
std::string lastUsageLine() { return toCp932("すぐ消えます。"); }

// Asks through the master side, which on Linux reports the settings of the child's terminal, even
// after the child has gone.
bool lineEditingOn(int master) {
    termios mode{};
    return tcgetattr(master, &mode) == 0 && (mode.c_lflag & ICANON) && (mode.c_lflag & ECHO);
}

// Until the pause has taken the terminal over, within its five seconds.
bool waitForLineEditingOff(int master) {
    const Clock::time_point start = Clock::now();
    while (lineEditingOn(master)) {
        if (secondsSince(start) > 5.0) return false;
        usleep(1000);
    }
    return true;
}

TEST(PiglinePause, WithoutAKeyItLastsAboutFiveSeconds) {
    const Clock::time_point start = Clock::now();
    PtyChild child({PIGLINE_PATH});
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.waitFor(lastUsageLine()));
    // The wait is longer than the upper bound below, so a pause of, say, ten seconds fails on its
    // length and not as a missing exit status.
    const int status = child.waitExit(15);
    const double seconds = secondsSince(start);
    EXPECT_TRUE(exitedWithZero(status));
    EXPECT_GE(seconds, 4.0);
    EXPECT_LT(seconds, 8.0);
    EXPECT_TRUE(lineEditingOn(child.master()));
}

// The key ends the pause at once and is left for the next reader of the terminal, which gets it
// with line editing back on.
TEST(PiglinePause, KeyEndsItAndStaysUnread) {
    PtyChild child({"/bin/sh", "-c", "\"$0\"; echo DONE; IFS= read -r line; echo \"got[$line]\"",
                    PIGLINE_PATH});
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.waitFor(lastUsageLine()));
    ASSERT_TRUE(waitForLineEditingOff(child.master())) << "keys would wait for Enter";
    const Clock::time_point keyTime = Clock::now();
    child.send("k");
    ASSERT_TRUE(child.waitFor("DONE"));
    EXPECT_LT(secondsSince(keyTime), 2.0);
    EXPECT_TRUE(lineEditingOn(child.master()));
    child.send("\n");
    ASSERT_TRUE(child.waitFor("]"));
    EXPECT_NE(child.output().find("got[k]"), std::string::npos) << child.output();
    EXPECT_TRUE(exitedWithZero(child.waitExit()));
}

TEST(PiglinePause, InterruptRestoresTheTerminal) {
    PtyChild child({PIGLINE_PATH});
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.waitFor(lastUsageLine()));
    ASSERT_TRUE(waitForLineEditingOff(child.master()));
    child.send("\x03");  // Ctrl+C
    const int status = child.waitExit();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
    EXPECT_TRUE(lineEditingOn(child.master()));
}

}  // namespace
