#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

namespace pigmix {

// Reads a plain file front to back in runs of whole lines through one buffer, so a list of
// any length is parsed without holding the whole file and without zero-filling storage the
// read overwrites anyway. Line ends are those of forEachLine: a run never ends between the
// CR and the LF of one line end. A NUL ends the text, as it does for the line split.
class LineBlockReader {
  public:
    static constexpr std::size_t kDefaultBlockSize = std::size_t{1} << 20;

    // Opens the file; throws FileError "ファイル %s は開けません" where it is no plain file or
    // cannot be opened.
    explicit LineBlockReader(const std::filesystem::path& path,
                             std::size_t blockSize = kDefaultBlockSize);
    ~LineBlockReader();
    LineBlockReader(const LineBlockReader&) = delete;
    LineBlockReader& operator=(const LineBlockReader&) = delete;

    // The next run: it ends just after a line end, or where the text ends. False at the end.
    // The view stays valid until the next call. A line longer than the buffer grows it.
    // Throws FileError "ファイル %s は開けません" when a read fails.
    bool next(std::string_view& lines);

    // The size the file had when it was opened; a hint only.
    std::size_t sizeHint() const { return sizeHint_; }
    // True once a NUL byte ended the text short of the file's end.
    bool cutAtNul() const { return cutAtNul_; }

  private:
    void fill();

    std::filesystem::path path_;
    int fd_ = -1;
    std::size_t sizeHint_ = 0;
    std::unique_ptr<char[]> buffer_;  // never initialised: every byte used is read first
    std::size_t capacity_ = 0;
    std::size_t begin_ = 0;  // first byte not yet handed out
    std::size_t end_ = 0;    // end of the bytes read
    bool atEnd_ = false;     // nothing more to read (end of file or a NUL)
    bool cutAtNul_ = false;
};

}  // namespace pigmix
