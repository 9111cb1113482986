// pigline: prints random colour pairs as the CSV lines of pigmix's temporary list files.

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

#include "console/key_pause.h"
#include "console/line_generator.h"

namespace pigmix::pigline {
namespace {

// Shift_JIS bytes, as the program has always printed them; each line shows the text in UTF-8.
// clang-format off
constexpr char kUsage[] =
    // Usage: pigline number
    "Usage: pigline number\r\n"
    //
    "\r\n"
    // number には、適当な数字を入れてください。
    "number \x82\xc9\x82\xcd\x81\x41\x93\x4b\x93\x96\x82\xc8\x90\x94\x8e\x9a\x82\xf0\x93\xfc"
    "\x82\xea\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42\r\n"
    // そのままだと標準出力に吐き出しますので、適当に横取りしてください。
    "\x82\xbb\x82\xcc\x82\xdc\x82\xdc\x82\xbe\x82\xc6\x95\x57\x8f\x80\x8f\x6f\x97\xcd\x82\xc9"
    "\x93\x66\x82\xab\x8f\x6f\x82\xb5\x82\xdc\x82\xb7\x82\xcc\x82\xc5\x81\x41\x93\x4b\x93\x96"
    "\x82\xc9\x89\xa1\x8e\xe6\x82\xe8\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42"
    "\r\n"
    //
    "\r\n"
    //   ex) 100個生成し、hoge.csv に出力する。
    "  ex) 100\x8c\xc2\x90\xb6\x90\xac\x82\xb5\x81\x41hoge.csv \x82\xc9\x8f\x6f\x97\xcd"
    "\x82\xb7\x82\xe9\x81\x42\r\n"
    //   pigline 100 > hoge.csv
    "  pigline 100 > hoge.csv\r\n"
    //
    "\r\n"
    // Windows 上で実行された時のための一時停止(5秒)。
    "Windows \x8f\xe3\x82\xc5\x8e\xc0\x8d\x73\x82\xb3\x82\xea\x82\xbd\x8e\x9e\x82\xcc\x82\xbd"
    "\x82\xdf\x82\xcc\x88\xea\x8e\x9e\x92\xe2\x8e\x7e(5\x95\x62)\x81\x42\r\n"
    // 何か押せば、すぐ消えます。
    "\x89\xbd\x82\xa9\x89\x9f\x82\xb9\x82\xce\x81\x41\x82\xb7\x82\xae\x8f\xc1\x82\xa6\x82\xdc"
    "\x82\xb7\x81\x42\r\n"
    //
    "\r\n";
// clang-format on

// What --help prints: the synopsis with the two options, the usage text's explanation and
// example, and the options; no pause, since it was asked for.
constexpr std::string_view kUsageText(kUsage, sizeof kUsage - 1);
constexpr std::size_t kExplanationStart = kUsageText.find("\r\n") + 2;
// From the blank line after "Usage: pigline number" to the line about the pause.
constexpr std::string_view kExplanation =
    kUsageText.substr(kExplanationStart, kUsageText.find("Windows ") - kExplanationStart);
constexpr char kHelpSynopsis[] =
    "Usage: pigline number\r\n"
    "       pigline --help | --version\r\n";
// clang-format off
constexpr char kHelpOptions[] =
    //   --help     この説明を表示して終わります。
    "  --help     \x82\xb1\x82\xcc\x90\xe0\x96\xbe\x82\xf0\x95\x5c\x8e\xa6\x82\xb5\x82\xc4\x8f\x49"
    "\x82\xed\x82\xe8\x82\xdc\x82\xb7\x81\x42\r\n"
    //   --version  バージョンを表示して終わります。
    "  --version  \x83\x6f\x81\x5b\x83\x57\x83\x87\x83\x93\x82\xf0\x95\x5c\x8e\xa6\x82\xb5\x82\xc4"
    "\x8f\x49\x82\xed\x82\xe8\x82\xdc\x82\xb7\x81\x42\r\n";
// clang-format on

constexpr char kVersion[] = "pigline " PIGLINE_VERSION "\r\n";

// The message of a failed standard output, and the reasons after it, in Shift_JIS as well.
// clang-format off
constexpr char kCannotWrite[] =
    // pigline: 標準出力に書き込めません。
    "pigline: \x95\x57\x8f\x80\x8f\x6f\x97\xcd\x82\xc9\x8f\x91\x82\xab\x8d\x9e\x82\xdf\x82\xdc\x82\xb9"
    "\x82\xf1\x81\x42";
// ディスクがいっぱいです。
constexpr char kDiskFull[] = "\x83\x66\x83\x42\x83\x58\x83\x4e\x82\xaa\x82\xa2\x82\xc1\x82\xcf\x82\xa2"
                             "\x82\xc5\x82\xb7\x81\x42";
// ディスクの使用量の割り当てを超えています。
constexpr char kQuota[] = "\x83\x66\x83\x42\x83\x58\x83\x4e\x82\xcc\x8e\x67\x97\x70\x97\xca\x82\xcc"
                          "\x8a\x84\x82\xe8\x93\x96\x82\xc4\x82\xf0\x92\xb4\x82\xa6\x82\xc4\x82\xa2"
                          "\x82\xdc\x82\xb7\x81\x42";
// 読み書きのエラーです。
constexpr char kIoError[] = "\x93\xc7\x82\xdd\x8f\x91\x82\xab\x82\xcc\x83\x47\x83\x89\x81\x5b\x82\xc5"
                            "\x82\xb7\x81\x42";
// ファイルが大きすぎます。
constexpr char kTooLarge[] = "\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x91\xe5\x82\xab\x82\xb7\x82\xac"
                             "\x82\xdc\x82\xb7\x81\x42";
// 読み取り専用です。
constexpr char kReadOnly[] = "\x93\xc7\x82\xdd\x8e\xe6\x82\xe8\x90\xea\x97\x70\x82\xc5\x82\xb7\x81\x42";
// アクセス権がありません。
constexpr char kNoAccess[] = "\x83\x41\x83\x4e\x83\x5a\x83\x58\x8c\xa0\x82\xaa\x82\xa0\x82\xe8\x82\xdc"
                             "\x82\xb9\x82\xf1\x81\x42";
// 標準出力が閉じています。
constexpr char kClosed[] = "\x95\x57\x8f\x80\x8f\x6f\x97\xcd\x82\xaa\x95\xc2\x82\xb6\x82\xc4\x82\xa2"
                           "\x82\xdc\x82\xb7\x81\x42";
// システムのエラー %d です。
constexpr char kOtherBefore[] = "\x83\x56\x83\x58\x83\x65\x83\x80\x82\xcc\x83\x47\x83\x89\x81\x5b ";
constexpr char kOtherAfter[] = " \x82\xc5\x82\xb7\x81\x42";
// clang-format on

constexpr int kPauseSeconds = 5;
constexpr int kDefaultLines = 20;

// Writes everything; returns 0, or the errno of the first lasting error.
int writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written > 0) {
            data += written;
            size -= static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd out{fd, POLLOUT, 0};
            poll(&out, 1, -1);
        } else {
            return written < 0 ? errno : EIO;
        }
    }
    return 0;
}

// Says on standard error why standard output failed.
void reportWriteError(int error) {
    std::string message = kCannotWrite;
    switch (error) {
        case ENOSPC:
            message += kDiskFull;
            break;
        case EDQUOT:
            message += kQuota;
            break;
        case EIO:
            message += kIoError;
            break;
        case EFBIG:
            message += kTooLarge;
            break;
        case EROFS:
            message += kReadOnly;
            break;
        case EACCES:
        case EPERM:
            message += kNoAccess;
            break;
        case EBADF:
            message += kClosed;
            break;
        default:
            message += kOtherBefore;
            message += std::to_string(error);
            message += kOtherAfter;
    }
    message += "\r\n";
    writeAll(STDERR_FILENO, message.data(), message.size());  // nowhere left to complain
}

// The exit status after writing: a reader that stopped reading (a closed pipe, as in
// "pigline 100000000 | head") is no failure; any other write error is.
int exitStatusFor(int writeError) {
    if (writeError == 0 || writeError == EPIPE) return 0;
    reportWriteError(writeError);
    return 1;
}

// Like the C runtime's atoi: leading white space, an optional sign, digits up to the first
// non-digit; no digits give 0 and the value wraps modulo 2^32.
std::int32_t parseCount(const char* text) {
    while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    std::uint32_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) value = value * 10u + (*text - '0');
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
}

// Returns 0, or the errno of the write that failed.
int printHelp() {
    std::string text = kHelpSynopsis;
    text += kExplanation;
    text += kHelpOptions;
    return writeAll(STDOUT_FILENO, text.data(), text.size());
}

// Returns 0, or the errno of the write that failed.
int printLines(std::int32_t count, LineRand& rand) {
    if (count == 0) count = kDefaultLines;
    if (count < 0) return 0;
    std::size_t left = static_cast<std::size_t>(count);
    LineBlock block(std::min(left, kBlockLines));
    while (left > 0) {
        const std::size_t lines = std::min(left, block.capacity());
        if (const int error = writeAll(STDOUT_FILENO, block.data(), block.fill(rand, lines)))
            return error;
        left -= lines;
    }
    return 0;
}

}  // namespace
}  // namespace pigmix::pigline

int main(int argc, char** argv) {
    using namespace pigmix::pigline;
    // A closed pipe (pigline 100000000 | head) is a write error to ignore, not a reason to die.
    std::signal(SIGPIPE, SIG_IGN);
    // Whole seconds, so two runs in the same second print the same lines.
    LineRand rand(static_cast<std::uint32_t>(std::time(nullptr)));
    if (argc == 2) {
        // Read as a count these would print twenty lines, which nobody asking for them wants.
        if (std::strcmp(argv[1], "--help") == 0) return exitStatusFor(printHelp());
        if (std::strcmp(argv[1], "--version") == 0)
            return exitStatusFor(writeAll(STDOUT_FILENO, kVersion, sizeof kVersion - 1));
        return exitStatusFor(printLines(parseCount(argv[1]), rand));
    }
    if (const int error = writeAll(STDOUT_FILENO, kUsage, sizeof kUsage - 1))
        return exitStatusFor(error);
    pauseForKeyPress(STDIN_FILENO, kPauseSeconds);
    return 0;
}
