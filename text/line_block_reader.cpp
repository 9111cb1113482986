/*
 * Turns a file descriptor into successive views of whole lines. next() hands out the bytes from
 * begin_ up to the last certain line end and calls fill() when there is none. fill() moves the
 * unfinished rest to the front, doubles a full buffer and takes in one more read, so the two share
 * the offsets and the end flags. Once atEnd_ is set, whatever is left goes out without needing a
 * line end, and then next() returns false.
 */
#include "text/line_block_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "text/file_io.h"

namespace pigmix {

LineBlockReader::LineBlockReader(const std::filesystem::path& path, std::size_t blockSize)
    : path_(path), fd_(openPlainFile(path, &sizeHint_)) {
    // Not more than the file needs: a small file should not cost a megabyte.
    capacity_ = std::max<std::size_t>(std::min(blockSize, sizeHint_ + 1), 4096);
    buffer_.reset(new char[capacity_]);
}

LineBlockReader::~LineBlockReader() {
    if (fd_ >= 0) ::close(fd_);
}

void LineBlockReader::fill() {
    if (begin_ > 0) {  // keep the unfinished line at the front
        std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    // Still full after the move means one line fills the buffer; without growth read() would be
    // asked for 0 bytes, and its 0 would pass for the end of the file.
    if (end_ == capacity_) {
        const std::size_t capacity = capacity_ * 2;
        std::unique_ptr<char[]> larger(new char[capacity]);
        std::memcpy(larger.get(), buffer_.get(), end_);
        buffer_ = std::move(larger);
        capacity_ = capacity;
    }
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.get() + end_, capacity_ - end_);
        if (n < 0) {
            if (errno == EINTR) continue;
            throwCannotOpen(path_);
        }
        if (n == 0) {
            atEnd_ = true;
            return;
        }
        const char* fresh = buffer_.get() + end_;
        // Only the new bytes are searched, as the earlier ones already passed this test.
        if (const void* nul = std::memchr(fresh, '\0', static_cast<std::size_t>(n))) {
            end_ += static_cast<std::size_t>(static_cast<const char*>(nul) - fresh);
            atEnd_ = true;
            cutAtNul_ = true;
            return;
        }
        end_ += static_cast<std::size_t>(n);
        return;
    }
}

bool LineBlockReader::next(std::string_view& lines) {
    for (;;) {
        // Fetched anew in each round, since fill() may replace the buffer.
        const char* const data = buffer_.get();
        std::size_t cut = begin_;
        if (atEnd_) {
            cut = end_;
        } else if (end_ > begin_) {
            const std::size_t size = end_ - begin_;
            // From "a\nb\rc" the first run is "a\n"; the next call finds no LF and cuts after the
            // CR.
            if (const void* lf = ::memrchr(data + begin_, '\n', size)) {
                cut = static_cast<std::size_t>(static_cast<const char*>(lf) - data) + 1;
            } else if (size > 1) {
                // A CR ends a line only once the byte after it is known not to be an LF.
                if (const void* cr = ::memrchr(data + begin_, '\r', size - 1))
                    cut = static_cast<std::size_t>(static_cast<const char*>(cr) - data) + 1;
            }
        }
        if (cut > begin_) {
            lines = std::string_view(data + begin_, cut - begin_);
            begin_ = cut;
            return true;
        }
        if (atEnd_) return false;
        fill();
    }
}

}  // namespace pigmix
