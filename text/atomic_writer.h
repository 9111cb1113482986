#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>

#include "text/file_io.h"

namespace pigmix {

// Writes a file of any size through a fixed buffer, with the guarantees of writeFileAtomic:
// the bytes go to a temporary file in the target's folder, and commit() flushes them to disk
// and renames the file over the target. Until then the target is untouched, and a writer
// destroyed without commit() removes its temporary file, so a failed or abandoned export
// never leaves a truncated file behind.
//
// The target is resolved as writeFileAtomic does: a link is followed and its target updated,
// an existing file keeps its mode (and its owner where allowed), a new one gets the umask's (or
// 0600 for NewFileAccess::OwnerOnly), and a bare name lands in the working folder. The
// temporary file is never readable by more than the file it becomes. Every failure throws FileError
// "ファイル %s を作成できません。" naming the path as given, followed by the system's reason.
//
// The temporary file is named ".<target's name>.pigmix-tmp-<process id>-<n>-<random>", so one
// left behind by an interrupted save (power loss, a killed process) is told by its name; the
// next successful save of the same target removes such leftovers of processes that are gone.
class AtomicFileWriter {
  public:
    static constexpr std::size_t kDefaultBufferSize = std::size_t{2} << 20;

    // Checks the target and creates the temporary file; throws FileError.
    explicit AtomicFileWriter(const std::filesystem::path& path,
                              std::size_t bufferSize = kDefaultBufferSize,
                              NewFileAccess access = NewFileAccess::Umask);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    void append(std::string_view bytes) {
        // An empty view may have no data at all, and memcpy must not be handed a null pointer.
        if (bytes.empty()) return;
        if (bytes.size() <= capacity_ - used_) {
            std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
            used_ += bytes.size();
        } else {
            appendLarge(bytes);
        }
    }
    void append(char byte) {
        if (used_ == capacity_) flush();
        buffer_[used_++] = byte;
    }

    // Flushes, syncs the file to disk and renames it over the target (then syncs the folder).
    // Throws FileError; afterwards the writer accepts no more bytes.
    void commit();

    // For a caller that syncs on a thread of its own (the journal, which must never wait for a
    // slow disk): writeOut() hands the bytes appended so far to the file unsynced, descriptor()
    // is the temporary file until the commit, and commitUnsynced() renames it without syncing
    // the file or the folder and returns a descriptor of the renamed file, which the caller
    // syncs and closes. Throws FileError.
    void writeOut() { flush(); }
    int descriptor() const { return fd_; }
    int commitUnsynced();

    // The path as given, for messages.
    const std::filesystem::path& path() const { return path_; }
    // Bytes appended so far.
    std::size_t size() const { return written_ + used_; }

    // The part of a temporary file's name after the target's name (the name cut to at most 128
    // bytes, as temporary names are): leftovers of interrupted saves of `target` are the files
    // of its folder named "." + that part + "<pid>-<n>-<random>".
    static constexpr std::string_view kTempMarker = ".pigmix-tmp-";

  private:
    void appendLarge(std::string_view bytes);
    void flush();
    int finish(bool sync);
    void writeOut(const char* data, std::size_t size);
    [[noreturn]] void fail(int systemError);
    void removeLeftovers() const;

    std::filesystem::path path_;    // as given
    std::filesystem::path target_;  // the file replaced: a link's target
    std::filesystem::path temp_;
    int fd_ = -1;
    int failure_ = 0;  // the errno of the failure that finished the writer
    bool targetExists_ = false;
    mode_t targetMode_ = 0;
    uid_t targetUid_ = 0;
    gid_t targetGid_ = 0;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
    std::size_t written_ = 0;        // bytes handed to the file so far
    std::size_t writebackFrom_ = 0;  // start of the bytes whose write-back is not yet started
};

}  // namespace pigmix
