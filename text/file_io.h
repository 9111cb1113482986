#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pigmix {

// Messages are UTF-8: "ファイル %s は開けません" / "ファイル %s を作成できません".
class FileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void throwCannotOpen(const std::filesystem::path& path);
[[noreturn]] void throwCannotCreate(const std::filesystem::path& path);
// "ファイル %s を作成できません。" followed by the system's reason for `systemError` (an errno
// value), e.g. "ディスクがいっぱいです。".
[[noreturn]] void throwCannotCreate(const std::filesystem::path& path, int systemError);

// The reason for an errno value as the user reads it, ending in "。".
std::string systemErrorReason(int systemError);

// "ファイル %s は開けません。" followed by why, as a write failure says it: for `systemError`
// of opening the file for reading (ENOENT: "ファイルがありません。"), else `reason` as given.
[[noreturn]] void throwCannotOpen(const std::filesystem::path& path, int systemError);
[[noreturn]] void throwCannotOpenBecause(const std::filesystem::path& path,
                                         const std::string& reason);
// Returns when `path` is a plain file that can be opened for reading; otherwise throws the
// message above saying why: missing, a folder, no permission, not a plain file (a FIFO is not
// waited for).
void ensureReadableFile(const std::filesystem::path& path);

// True when a NUL byte cut the text short: every reader stops there, so what follows it was
// not read, and writing the file back would lose it.
inline bool isCutAtNul(std::string_view bytes) {
    return bytes.find('\0') != std::string_view::npos;
}

// "ファイル %s は途中に NUL 文字があるため、その手前までしか読み込めませんでした。"
std::string cutAtNulMessage(const std::filesystem::path& path);

// True when nothing exists at the path (a dangling link included). A path that cannot be
// checked counts as present, so that reading it reports the error instead of hiding it.
bool isMissingFile(const std::filesystem::path& path);

// Opens a plain file for reading and returns its descriptor (the caller closes it); the size
// it had goes to `sizeHint` where given. Throws FileError "ファイル %s は開けません", also for a
// FIFO or a device, which could never end.
int openPlainFile(const std::filesystem::path& path, std::size_t* sizeHint = nullptr);

// The whole file as bytes; throws FileError "ファイル %s は開けません".
std::string readFileBytes(const std::filesystem::path& path);

// Splits on CR LF, LF or CR. A NUL byte ends the text; a final line end adds no empty line.
// The views point into `text`.
std::vector<std::string_view> splitLines(std::string_view text);

// Calls `line` for each line as splitLines would, without building a vector.
template <class F>
void forEachLine(std::string_view text, F&& line) {
    const std::size_t nul = text.find('\0');
    if (nul != std::string_view::npos) text = text.substr(0, nul);
    const char* const data = text.data();
    const std::size_t n = text.size();
    std::size_t pos = 0;
    while (pos < n) {
        // A plain loop: lines are short, and find_first_of calls memchr once per byte.
        std::size_t end = pos;
        while (end < n && data[end] != '\n' && data[end] != '\r') ++end;
        line(text.substr(pos, end - pos));
        if (end == n) return;
        pos = end + 1;
        if (data[end] == '\r' && pos < n && data[pos] == '\n') ++pos;
    }
}

// Who may read a file that a writer creates: whom the umask lets, or its owner only (the
// settings, the favourites and the journal of an installed copy). A file replaced keeps the
// mode it had either way.
enum class NewFileAccess { Umask, OwnerOnly };

// Writes to a temporary file in the same folder, flushes it and renames it over `path`,
// so a failed write leaves an existing file untouched. Throws FileError
// "ファイル %s を作成できません".
void writeFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                     NewFileAccess access = NewFileAccess::Umask);

// Joins the lines with CR LF after each, the last included, and writes them atomically.
void writeLinesAtomic(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace pigmix
