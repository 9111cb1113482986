#include "text/atomic_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <random>
#include <string>
#include <system_error>

#include "text/file_io.h"

namespace pigmix {

namespace {

// Once this much has been handed to the file, the kernel is asked to start writing it to disk,
// so that the disk works while the rest is still being produced and the final sync finds
// little left to do.
constexpr std::size_t kWritebackChunk = std::size_t{4} << 20;

std::string uniqueSuffix() {
    static std::atomic<unsigned> counter{0};
    thread_local std::mt19937 random{std::random_device{}()};
    return std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(random() % 1000000u);
}

// At most `bytes` bytes of `text`, not ending inside a UTF-8 sequence.
std::string utf8Prefix(const std::string& text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
    return text.substr(0, bytes);
}

// The file actually written: a link is followed, so writing through it updates its target
// rather than replacing the link with a plain file.
std::filesystem::path resolveTarget(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::is_symlink(path, ec)) {
        auto target = std::filesystem::canonical(path, ec);
        if (!ec) return target;
    }
    return path;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(const std::filesystem::path& path, std::size_t bufferSize)
    : path_(path), target_(resolveTarget(path)) {
    const std::filesystem::path folder = target_.parent_path();
    const std::string base = target_.filename().string();
    if (base.empty()) throwCannotCreate(path_);

    struct stat existing {};
    targetExists_ = ::stat(target_.c_str(), &existing) == 0;
    if (targetExists_ && !S_ISREG(existing.st_mode)) throwCannotCreate(path_);
    // The rename would replace a write-protected file too; writing it in place would fail.
    if (targetExists_ && ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0)
        throwCannotCreate(path_);
    targetMode_ = existing.st_mode & 07777;
    targetUid_ = existing.st_uid;
    targetGid_ = existing.st_gid;

    // The temporary name must fit the file-name limit whatever the length of the target's.
    std::string tempBase(1, '.');
    tempBase += utf8Prefix(base, 128);
    tempBase += ".tmp-";
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temp_ = folder / (tempBase + uniqueSuffix());
        // 0666 lets the umask decide the mode of a new file, as a plain create would.
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        temp_.clear();
        throwCannotCreate(path_);
    }
    capacity_ = bufferSize > 0 ? bufferSize : 1;
    buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
}

AtomicFileWriter::~AtomicFileWriter() {
    if (fd_ >= 0) ::close(fd_);
    if (!temp_.empty()) ::unlink(temp_.c_str());
}

void AtomicFileWriter::fail() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    used_ = 0;
    throwCannotCreate(path_);
}

void AtomicFileWriter::writeOut(const char* data, std::size_t size) {
    if (fd_ < 0) fail();
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail();
        }
        data += n;
        size -= static_cast<std::size_t>(n);
        written_ += static_cast<std::size_t>(n);
    }
    if (written_ - writebackFrom_ >= kWritebackChunk) {
        // Only a hint: a failure here shows again, and is reported, at the sync in commit().
        ::sync_file_range(fd_, static_cast<off_t>(writebackFrom_),
                          static_cast<off_t>(written_ - writebackFrom_), SYNC_FILE_RANGE_WRITE);
        writebackFrom_ = written_;
    }
}

void AtomicFileWriter::flush() {
    const std::size_t pending = used_;
    used_ = 0;
    writeOut(buffer_.get(), pending);
}

void AtomicFileWriter::appendLarge(std::string_view bytes) {
    flush();
    if (bytes.size() <= capacity_) {
        std::memcpy(buffer_.get(), bytes.data(), bytes.size());
        used_ = bytes.size();
    } else {
        writeOut(bytes.data(), bytes.size());  // no point copying it through the buffer
    }
}

void AtomicFileWriter::commit() {
    flush();
    bool ok = true;
    if (targetExists_) {
        ok = ::fchmod(fd_, targetMode_) == 0;
        // Keeping the owner only works with the right to do so; failing that is not an error.
        if (ok && (targetUid_ != ::geteuid() || targetGid_ != ::getegid())) {
            [[maybe_unused]] int ignored = ::fchown(fd_, targetUid_, targetGid_);
        }
    }
    ok = ok && ::fsync(fd_) == 0;
    const int fd = fd_;
    fd_ = -1;
    ok = ::close(fd) == 0 && ok;  // a late write error shows here
    ok = ok && ::rename(temp_.c_str(), target_.c_str()) == 0;
    if (!ok) fail();
    temp_.clear();
    buffer_.reset();
    capacity_ = 0;
    // Make the rename itself durable; the data is already safe if this fails.
    const std::filesystem::path folder = target_.parent_path();
    const int dir =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace pigmix
