#include "text/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <random>
#include <string>
#include <system_error>

namespace pigmix {

void throwCannotOpen(const std::filesystem::path& path) {
    throw FileError("ファイル " + path.string() + " は開けません");
}

void throwCannotCreate(const std::filesystem::path& path) {
    throw FileError("ファイル " + path.string() + " を作成できません");
}

namespace {

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    // Closes now and reports whether the close succeeded (a late write error shows here).
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

  private:
    int fd_;
};

bool writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string uniqueSuffix() {
    static std::atomic<unsigned> counter{0};
    thread_local std::mt19937 random{std::random_device{}()};
    return std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(random() % 1000000u);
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

bool isMissingFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::status(path, ec).type() == std::filesystem::file_type::not_found;
}

std::string readFileBytes(const std::filesystem::path& path) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer, and the program would hang.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) throwCannotOpen(path);
    struct stat st {};
    // Only plain files are lists or settings; a FIFO or a device (/dev/zero) could never end.
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) throwCannotOpen(path);

    std::string bytes;
    // The size is a hint only: /proc files report 0, and a file may grow. One byte
    // more lets the read that finds the end go without a larger buffer.
    bytes.resize(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : std::size_t{65536});
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd.get(), bytes.data() + used, bytes.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            throwCannotOpen(path);
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    bytes.resize(used);
    return bytes;
}

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    forEachLine(text, [&](std::string_view line) { lines.push_back(line); });
    return lines;
}

void writeFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path target = resolveTarget(path);
    const std::filesystem::path folder = target.parent_path();
    const std::string base = target.filename().string();
    if (base.empty()) throwCannotCreate(path);

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) throwCannotCreate(path);
    // The rename would replace a write-protected file too; writing it in place would fail.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        throwCannotCreate(path);
    }

    std::filesystem::path temp;
    FileDescriptor fd;
    for (int attempt = 0; attempt < 100 && fd.get() < 0; ++attempt) {
        temp = folder / ("." + base + ".tmp-" + uniqueSuffix());
        // 0666 lets the umask decide the mode of a new file, as a plain create would.
        const int opened = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (opened < 0 && errno != EEXIST) break;
        fd.reset(opened);
    }
    if (fd.get() < 0) throwCannotCreate(path);

    bool ok = writeAll(fd.get(), bytes);
    if (ok && exists) {
        ok = ::fchmod(fd.get(), existing.st_mode & 07777) == 0;
        // Keeping the owner only works with the right to do so; failing that is not an error.
        if (ok && (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())) {
            [[maybe_unused]] int ignored = ::fchown(fd.get(), existing.st_uid, existing.st_gid);
        }
    }
    ok = ok && ::fsync(fd.get()) == 0;
    ok = fd.close() && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        throwCannotCreate(path);
    }
    // Make the rename itself durable; the data is already safe if this fails.
    FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY));
    if (dir.get() >= 0) ::fsync(dir.get());
}

void writeLinesAtomic(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const auto& line : lines) size += line.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (const auto& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    writeFileAtomic(path, bytes);
}

}  // namespace pigmix
