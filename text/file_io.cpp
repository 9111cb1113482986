#include "text/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <system_error>

#include "text/atomic_writer.h"

namespace pigmix {

void throwCannotOpen(const std::filesystem::path& path) {
    throw FileError("ファイル " + path.string() + " は開けません");
}

void throwCannotCreate(const std::filesystem::path& path) {
    throw FileError("ファイル " + path.string() + " を作成できません");
}

void throwCannotCreate(const std::filesystem::path& path, int systemError) {
    throw FileError("ファイル " + path.string() + " を作成できません。" +
                    systemErrorReason(systemError));
}

void throwCannotOpenBecause(const std::filesystem::path& path, const std::string& reason) {
    throw FileError("ファイル " + path.string() + " は開けません。" + reason);
}

void throwCannotOpen(const std::filesystem::path& path, int systemError) {
    // Reading, a missing name is the file itself (or a folder on its way) that is not there.
    throwCannotOpenBecause(path, systemError == ENOENT ? std::string("ファイルがありません。")
                                                       : systemErrorReason(systemError));
}

std::string systemErrorReason(int systemError) {
    switch (systemError) {
        case ENOSPC:
            return "ディスクがいっぱいです。";
        case EDQUOT:
            return "ディスクの使用量の割り当てを超えています。";
        case EROFS:
            return "読み取り専用です。";
        case EACCES:
        case EPERM:
            return "アクセス権がありません。";
        case ENOENT:
            return "フォルダがありません。";
        case ENOTDIR:
            return "途中にフォルダでないものがあります。";
        case EISDIR:
            return "フォルダです。";
        case ENAMETOOLONG:
            return "名前が長すぎます。";
        case EIO:
            return "読み書きのエラーです。";
        case EFBIG:
            return "ファイルが大きすぎます。";
        case EMFILE:
        case ENFILE:
            return "開いているファイルが多すぎます。";
        case ENOMEM:
            return "メモリが足りません。";
        case EBUSY:
        case ETXTBSY:
            return "使用中です。";
        case ELOOP:
            return "リンクが循環しています。";
        case EXDEV:
            return "別のファイルシステムにあります。";
        default:
            return "システムのエラー " + std::to_string(systemError) + " です。";
    }
}

std::string cutAtNulMessage(const std::filesystem::path& path) {
    return "ファイル " + path.string() +
           " は途中に NUL 文字があるため、その手前までしか読み込めませんでした。";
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
    void release() { fd_ = -1; }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

  private:
    int fd_;
};

}  // namespace

bool isMissingFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::status(path, ec).type() == std::filesystem::file_type::not_found;
}

int openPlainFile(const std::filesystem::path& path, std::size_t* sizeHint) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer, and the program would hang.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) throwCannotOpen(path);
    struct stat st {};
    // Only plain files are lists or settings; a FIFO or a device (/dev/zero) could never end.
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) throwCannotOpen(path);
    if (sizeHint) *sizeHint = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
    const int result = fd.get();
    fd.release();
    return result;
}

void ensureReadableFile(const std::filesystem::path& path) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) throwCannotOpen(path, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) throwCannotOpen(path, errno);
    if (S_ISDIR(st.st_mode)) throwCannotOpen(path, EISDIR);
    if (!S_ISREG(st.st_mode)) throwCannotOpenBecause(path, "普通のファイルではありません。");
}

std::string readFileBytes(const std::filesystem::path& path) {
    std::size_t sizeHint = 0;
    FileDescriptor fd(openPlainFile(path, &sizeHint));

    // The size is a hint only: /proc files report 0, and a file may grow. One byte more lets
    // the read that finds the end go without a larger buffer. The string only reserves: the
    // bytes are read into a small buffer and appended, so the whole file is written once
    // instead of being zero-filled first.
    std::string bytes;
    bytes.reserve(sizeHint + 1);
    constexpr std::size_t kPiece = std::size_t{64} << 10;
    const std::unique_ptr<char[]> piece(new char[kPiece]);
    for (;;) {
        const ssize_t n = ::read(fd.get(), piece.get(), kPiece);
        if (n < 0) {
            if (errno == EINTR) continue;
            throwCannotOpen(path);
        }
        if (n == 0) break;
        bytes.append(piece.get(), static_cast<std::size_t>(n));
    }
    return bytes;
}

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    forEachLine(text, [&](std::string_view line) { lines.push_back(line); });
    return lines;
}

void writeFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                     NewFileAccess access) {
    // Large enough that small files go out in one write, without copying big ones through it.
    AtomicFileWriter out(path, std::min(bytes.size(), AtomicFileWriter::kDefaultBufferSize),
                         access);
    out.append(bytes);
    out.commit();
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
