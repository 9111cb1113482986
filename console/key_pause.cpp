#include "console/key_pause.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>

namespace pigmix::pigline {
namespace {

// A key counts once it reaches the input queue, which needs canonical mode off; echo is off
// too so the key does not land on the screen twice. The settings are put back on every way out,
// signals included, or the user's shell would be left without line editing.
int keyModeFd = -1;
termios savedMode;
termios keyMode;

constexpr int kEndingSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

bool inForeground(int fd) { return tcgetpgrp(fd) == getpgrp(); }

void restoreMode() {
    if (keyModeFd >= 0) tcsetattr(keyModeFd, TCSANOW, &savedMode);
}

void onEndingSignal(int signal) {
    restoreMode();
    std::signal(signal, SIG_DFL);
    raise(signal);  // delivered with the default action once the handler returns
}

void onStop(int) {
    const int saved = errno;
    restoreMode();
    std::signal(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    errno = saved;
}

void onContinue(int) {
    const int saved = errno;
    std::signal(SIGTSTP, onStop);
    if (keyModeFd >= 0 && inForeground(keyModeFd)) tcsetattr(keyModeFd, TCSANOW, &keyMode);
    errno = saved;
}

void install(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

class KeyMode {
  public:
    explicit KeyMode(int fd) {
        if (tcgetattr(fd, &savedMode) != 0) return;
        keyMode = savedMode;
        keyMode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        keyMode.c_cc[VMIN] = 1;
        keyMode.c_cc[VTIME] = 0;
        keyModeFd = fd;
        for (int signal : kEndingSignals) install(signal, onEndingSignal);
        install(SIGTSTP, onStop);
        install(SIGCONT, onContinue);
        // TCSANOW, not TCSAFLUSH: a key typed before the pause still counts.
        tcsetattr(fd, TCSANOW, &keyMode);
    }

    ~KeyMode() {
        if (keyModeFd < 0) return;
        restoreMode();
        for (int signal : kEndingSignals) install(signal, SIG_DFL);
        install(SIGTSTP, SIG_DFL);
        install(SIGCONT, SIG_DFL);
        keyModeFd = -1;
    }

    KeyMode(const KeyMode&) = delete;
    KeyMode& operator=(const KeyMode&) = delete;
};

}  // namespace

void pauseForKeyPress(int fd, int seconds) {
    if (!isatty(fd) || !inForeground(fd)) return;
    const KeyMode mode(fd);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0) return;
        pollfd input{fd, POLLIN, 0};
        const int ready = poll(&input, 1, static_cast<int>(left.count()));
        if (ready > 0) return;  // a key, or the terminal went away
        if (ready < 0 && errno != EINTR) return;
    }
}

}  // namespace pigmix::pigline
