#include "text/atomic_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <mutex>
#include <random>
#include <set>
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

// The temporary files this process is writing right now. A leftover with this process's id is
// one of an earlier process that had the same id, unless it is listed here.
std::mutex liveTempsMutex;
std::set<std::string>& liveTemps() {
    static std::set<std::string> temps;
    return temps;
}

void addLiveTemp(const std::filesystem::path& temp) {
    const std::lock_guard lock(liveTempsMutex);
    liveTemps().insert(temp.string());
}

void removeTemp(std::filesystem::path& temp) {
    if (temp.empty()) return;
    ::unlink(temp.c_str());
    {
        const std::lock_guard lock(liveTempsMutex);
        liveTemps().erase(temp.string());
    }
    temp.clear();
}

bool isLiveTemp(const std::string& temp) {
    const std::lock_guard lock(liveTempsMutex);
    return liveTemps().count(temp) != 0;
}

// The process id of a temporary name's "<pid>-<n>-<random>" tail, or 0 when the tail is not
// of that form.
pid_t tempOwner(std::string_view tail) {
    pid_t pid = 0;
    std::size_t fields = 0;
    while (!tail.empty()) {
        unsigned long long number = 0;
        const auto [end, error] = std::from_chars(tail.data(), tail.data() + tail.size(), number);
        if (error != std::errc{} || end == tail.data()) return 0;
        if (fields++ == 0) {
            if (number == 0 || number > static_cast<unsigned long long>(INT32_MAX)) return 0;
            pid = static_cast<pid_t>(number);
        }
        tail.remove_prefix(static_cast<std::size_t>(end - tail.data()));
        if (tail.empty()) break;
        if (tail.front() != '-' || fields == 3) return 0;
        tail.remove_prefix(1);
        if (tail.empty()) return 0;
    }
    return fields == 3 ? pid : 0;
}

bool processIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

[[noreturn]] void throwCannotCreateBecause(const std::filesystem::path& path,
                                           std::string_view reason) {
    throw FileError("ファイル " + path.string() + " を作成できません。" + std::string(reason));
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

AtomicFileWriter::AtomicFileWriter(const std::filesystem::path& path, std::size_t bufferSize,
                                   NewFileAccess access)
    : path_(path), target_(resolveTarget(path)) {
    const std::filesystem::path folder = target_.parent_path();
    const std::string base = target_.filename().string();
    if (base.empty()) throwCannotCreate(path_, EISDIR);

    struct stat existing {};
    targetExists_ = ::stat(target_.c_str(), &existing) == 0;
    if (targetExists_ && S_ISDIR(existing.st_mode)) throwCannotCreate(path_, EISDIR);
    if (targetExists_ && !S_ISREG(existing.st_mode))
        throwCannotCreateBecause(path_, "普通のファイルではありません。");
    // The rename would replace a write-protected file too; writing it in place would fail.
    if (targetExists_ && ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0)
        throwCannotCreate(path_, errno == EACCES ? EROFS : errno);  // the file is read-only
    targetMode_ = existing.st_mode & 07777;
    targetUid_ = existing.st_uid;
    targetGid_ = existing.st_gid;

    // The temporary name must fit the file-name limit whatever the length of the target's.
    std::string tempBase(1, '.');
    tempBase += utf8Prefix(base, 128);
    tempBase += kTempMarker;
    // 0666 lets the umask decide the mode of a new file, as a plain create would. The bytes of
    // a file that exists go no further than its own mode lets them while they are written.
    const mode_t createMode = targetExists_                        ? targetMode_ & 0666
                              : access == NewFileAccess::OwnerOnly ? 0600
                                                                   : 0666;
    int error = 0;
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temp_ = folder / (tempBase + uniqueSuffix());
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
        error = errno;
        if (fd_ < 0 && error != EEXIST) break;
    }
    if (fd_ < 0) {
        temp_.clear();
        throwCannotCreate(path_, error);
    }
    addLiveTemp(temp_);
    capacity_ = bufferSize > 0 ? bufferSize : 1;
    buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
}

AtomicFileWriter::~AtomicFileWriter() {
    if (fd_ >= 0) ::close(fd_);
    removeTemp(temp_);
}

void AtomicFileWriter::fail(int systemError) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    removeTemp(temp_);
    used_ = 0;
    failure_ = systemError;
    throwCannotCreate(path_, systemError);
}

void AtomicFileWriter::writeOut(const char* data, std::size_t size) {
    // A finished writer reports again what finished it.
    if (fd_ < 0) fail(failure_ != 0 ? failure_ : EBADF);
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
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

void AtomicFileWriter::commit() { finish(true); }

int AtomicFileWriter::commitUnsynced() { return finish(false); }

int AtomicFileWriter::finish(bool sync) {
    flush();
    int error = 0;
    auto check = [&error](bool done) {
        if (!done && error == 0) error = errno != 0 ? errno : EIO;
        return done;
    };
    bool ok = true;
    if (targetExists_) {
        ok = check(::fchmod(fd_, targetMode_) == 0);
        // Keeping the owner only works with the right to do so; failing that is not an error.
        if (ok && (targetUid_ != ::geteuid() || targetGid_ != ::getegid())) {
            [[maybe_unused]] int ignored = ::fchown(fd_, targetUid_, targetGid_);
        }
    }
    if (sync) ok = ok && check(::fsync(fd_) == 0);
    const int fd = fd_;
    fd_ = -1;
    int kept = -1;
    if (sync) {
        ok = check(::close(fd) == 0) && ok;  // a late write error shows here
    } else {
        kept = fd;
    }
    ok = ok && check(::rename(temp_.c_str(), target_.c_str()) == 0);
    if (!ok) {
        if (kept >= 0) ::close(kept);
        fail(error);
    }
    {
        const std::lock_guard lock(liveTempsMutex);
        liveTemps().erase(temp_.string());
    }
    temp_.clear();
    buffer_.reset();
    capacity_ = 0;
    if (sync) {
        // Make the rename itself durable; the data is already safe if this fails.
        const std::filesystem::path folder = target_.parent_path();
        const int dir =
            ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    removeLeftovers();
    return kept;
}

void AtomicFileWriter::removeLeftovers() const {
    const std::filesystem::path folder = target_.parent_path();
    std::string prefix(1, '.');
    prefix += utf8Prefix(target_.filename().string(), 128);
    prefix += kTempMarker;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return;  // the save itself is done; leftovers wait for the next one
    const pid_t self = ::getpid();
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix)) continue;
        const pid_t owner = tempOwner(name.substr(prefix.size()));
        if (owner == 0) continue;
        // A process that still runs may be writing it right now.
        if (owner == self ? isLiveTemp((folder / name).string()) : !processIsGone(owner)) continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode))
            continue;
        ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

}  // namespace pigmix
