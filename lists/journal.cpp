#include "lists/journal.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "lists/journal_format.h"
#include "lists/temp_file.h"
#include "text/file_io.h"

namespace pigmix {

namespace {

// The journal as the reader sees it: a file read a block at a time (or bytes already in
// memory), with a running CRC-32 of what has been taken since beginCrc().
class Input {
  public:
    static constexpr std::size_t kBlock = std::size_t{1} << 20;

    explicit Input(std::string_view bytes)
        : base_(bytes.data()),
          pos_(base_),
          end_(base_ + bytes.size()),
          size_(bytes.size()),
          crcFrom_(pos_) {}
    Input(int fd, std::uint64_t size) : fd_(fd), size_(size) {
        buffer_.resize(kBlock);
        base_ = pos_ = end_ = crcFrom_ = buffer_.data();
    }

    std::uint64_t size() const { return size_; }
    std::uint64_t offset() const { return baseOffset_ + static_cast<std::uint64_t>(pos_ - base_); }
    std::uint64_t left() const { return size_ - offset(); }
    bool failed() const { return failed_; }

    // At least `n` bytes from the offset on are at data(); false when the journal has fewer.
    bool ensure(std::size_t n) {
        if (static_cast<std::size_t>(end_ - pos_) >= n) return true;
        if (fd_ < 0 || n > left()) return false;
        refill(n);
        return static_cast<std::size_t>(end_ - pos_) >= n;
    }
    const char* data() const { return pos_; }
    std::size_t buffered() const { return static_cast<std::size_t>(end_ - pos_); }
    unsigned char take() { return static_cast<unsigned char>(*pos_++); }
    void advance(std::size_t n) { pos_ += n; }

    void beginCrc() {
        crc_ = 0;
        crcFrom_ = pos_;
    }
    std::uint32_t crc() {
        flushCrc();
        return crc_;
    }

    // Moves the reading to `offset`, keeping what is buffered if it holds it.
    void seek(std::uint64_t offset) {
        if (offset >= baseOffset_ &&
            offset <= baseOffset_ + static_cast<std::uint64_t>(end_ - base_)) {
            pos_ = base_ + (offset - baseOffset_);
        } else {
            baseOffset_ = offset;
            pos_ = end_ = base_;
        }
        crcFrom_ = pos_;
    }

  private:
    void flushCrc() {
        if (pos_ > crcFrom_)
            crc_ =
                crc32(std::string_view(crcFrom_, static_cast<std::size_t>(pos_ - crcFrom_)), crc_);
        crcFrom_ = pos_;
    }

    void refill(std::size_t n) {
        flushCrc();
        const std::size_t kept = buffered();
        if (n > buffer_.size()) {
            std::vector<char> larger(std::max(n, buffer_.size() * 2));
            std::copy(pos_, end_, larger.data());
            buffer_.swap(larger);
        } else {
            std::copy(pos_, end_, buffer_.data());
        }
        baseOffset_ = offset();
        base_ = pos_ = crcFrom_ = buffer_.data();
        end_ = base_ + kept;
        // Read to fill the block, but no further than the journal's end.
        const std::size_t room = static_cast<std::size_t>(
            std::min<std::uint64_t>(buffer_.size() - kept, size_ - baseOffset_ - kept));
        std::size_t got = 0;
        while (got < room) {
            const ssize_t r = ::pread(fd_, buffer_.data() + kept + got, room - got,
                                      static_cast<off_t>(baseOffset_ + kept + got));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) {
                // Shorter than it was: the rest is gone, as if cut there.
                if (r < 0) failed_ = true;
                size_ = baseOffset_ + kept + got;
                break;
            }
            got += static_cast<std::size_t>(r);
        }
        end_ = base_ + kept + got;
    }

    int fd_ = -1;
    std::vector<char> buffer_;
    const char* base_ = nullptr;  // the buffer, at baseOffset_ in the journal
    const char* pos_ = nullptr;
    const char* end_ = nullptr;
    std::uint64_t baseOffset_ = 0;
    std::uint64_t size_ = 0;
    bool failed_ = false;
    std::uint32_t crc_ = 0;
    const char* crcFrom_ = nullptr;
};

// Reads one record's payload fields from the input; every read fails past the payload's end.
// finish() then checks that the payload was read whole and that its CRC holds.
class Payload {
  public:
    Payload(Input& in, std::uint64_t length) : in_(in), left_(length) {}

    std::uint64_t left() const { return left_; }

    bool byte(std::uint8_t& value) {
        if (left_ == 0 || !in_.ensure(1)) return false;
        value = in_.take();
        --left_;
        return true;
    }
    bool varint(std::uint64_t& value) {
        value = 0;
        for (int shift = 0; shift <= 63; shift += 7) {
            std::uint8_t b;
            if (!byte(b)) return false;
            value |= std::uint64_t{b & 0x7Fu} << shift;
            if ((b & 0x80) == 0) return true;
        }
        return false;
    }
    bool zigzag(std::int64_t& value) {
        std::uint64_t raw;
        if (!varint(raw)) return false;
        value = static_cast<std::int64_t>(raw >> 1) ^ -static_cast<std::int64_t>(raw & 1);
        return true;
    }
    bool u32(std::uint32_t& value) {
        if (left_ < 4 || !in_.ensure(4)) return false;
        value = readJournalU32(in_.data());
        in_.advance(4);
        left_ -= 4;
        return true;
    }
    // `n` raw bytes; never more than the payload holds, so a corrupt length asks for no memory.
    bool raw(std::uint64_t n, std::string& value) {
        if (n > left_ || !in_.ensure(static_cast<std::size_t>(n))) return false;
        value.assign(in_.data(), static_cast<std::size_t>(n));
        in_.advance(static_cast<std::size_t>(n));
        left_ -= n;
        return true;
    }
    bool bytes(std::string& value) {
        std::uint64_t n;
        return varint(n) && raw(n, value);
    }
    bool text(std::string& value) {
        std::uint64_t tag;
        if (!varint(tag)) return false;
        if (tag > 0) return raw(tag - 1, value);
        if (left_ < 3 || !in_.ensure(3)) return false;
        static constexpr char digits[] = "0123456789abcdef";
        value.resize(7);
        value[0] = '#';
        for (int i = 0; i < 3; ++i) {
            const unsigned char b = in_.take();
            value[1 + 2 * i] = digits[b >> 4];
            value[2 + 2 * i] = digits[b & 15];
        }
        left_ -= 3;
        return true;
    }
    bool pair(ColorPair& pair) { return text(pair.background) && text(pair.textColor); }
    bool item(FavItem& item) { return pair(item.colors) && bytes(item.name); }
    bool ref(FileRef& ref) {
        std::string path;
        std::uint8_t exists;
        if (!bytes(path) || !byte(exists) || exists > 1 || !varint(ref.size) ||
            !zigzag(ref.mtimeNs) || !u32(ref.crc) || !varint(ref.count))
            return false;
        ref.path = std::move(path);
        ref.exists = exists == 1;
        return true;
    }

    // The payload read to its end, and the record's CRC right.
    bool finish() {
        if (left_ != 0) return false;
        const std::uint32_t crc = in_.crc();
        if (!in_.ensure(kJournalCrcSize) || readJournalU32(in_.data()) != crc) return false;
        in_.advance(kJournalCrcSize);
        return true;
    }

  private:
    Input& in_;
    std::uint64_t left_;
};

// Reads the framing at the input's offset; false when there is none, or it claims more than
// the journal holds.
bool readHead(Input& in, JournalRecordHead& head) {
    const auto wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(kJournalRecordHeadMax, in.left()));
    if (!in.ensure(wanted) || !readJournalRecordHead(std::string_view(in.data(), wanted), head))
        return false;
    return head.length <= in.left() - head.size &&
           in.left() - head.size - head.length >= kJournalCrcSize;
}

class Replayer {
  public:
    Replayer(JournalReplay& out, std::uint32_t version)
        : out_(out), s_(out.state), version_(version) {}

    // False when the record is not one this version writes, its payload is malformed or its
    // CRC fails; the state is then as it was. Every record is read whole and checked before
    // anything is changed.
    bool apply(JournalKind kind, Payload& in) {
        switch (kind) {
            case JournalKind::TempBase:
                return tempBase(in);
            case JournalKind::TempAppend:
                return tempAppend(in);
            case JournalKind::TempRegister: {
                ColorPair pair;
                if (!in.pair(pair) || !in.finish()) return false;
                s_.tempEntries.push_back(pair);
                s_.tempChanged = true;
                return true;
            }
            case JournalKind::TempBatch: {
                // Read straight onto the list's end, and taken back if the record fails.
                const std::size_t before = s_.tempEntries.size();
                if (!pairsOnto(in, s_.tempEntries) || !in.finish()) {
                    s_.tempEntries.truncate(before);
                    return false;
                }
                s_.tempChanged = true;
                return true;
            }
            case JournalKind::TempAmend: {
                std::uint64_t row;
                ColorPair pair;
                if (!in.varint(row) || !in.pair(pair) || !in.finish()) return false;
                if (checkRow(row, s_.tempEntries.size()))
                    s_.tempEntries.replace(static_cast<std::size_t>(row), pair);
                s_.tempChanged = true;
                return true;
            }
            case JournalKind::TempErase: {
                std::uint64_t row;
                if (!in.varint(row) || !in.finish()) return false;
                if (checkRow(row, s_.tempEntries.size()))
                    s_.tempEntries.erase(static_cast<std::size_t>(row));
                s_.tempChanged = true;
                return true;
            }
            case JournalKind::TempClear:
                if (!in.finish()) return false;
                s_.tempEntries.clear();
                s_.tempChanged = true;
                return true;
            case JournalKind::TempSetAside:
                if (version_ < 3 || !in.finish()) return false;
                cleared_.push_back(std::move(s_.tempEntries));
                s_.tempEntries = PairList();
                s_.tempChanged = true;
                return true;
            case JournalKind::TempUnclear: {
                std::uint64_t count;
                if (version_ < 3 || !in.varint(count) || !in.finish()) return false;
                if (cleared_.empty() || cleared_.back().size() != count) {
                    ++out_.skipped;
                } else {
                    PairList entries = std::move(cleared_.back());
                    cleared_.pop_back();
                    entries.append(s_.tempEntries);
                    s_.tempEntries = std::move(entries);
                }
                s_.tempChanged = true;
                return true;
            }
            case JournalKind::TempState: {
                std::string path;
                std::uint8_t modified;
                if (!in.bytes(path) || !flag(in, modified) || !in.finish()) return false;
                s_.tempFilePath = std::move(path);
                s_.tempModified = modified == 1;
                return true;
            }
            case JournalKind::TempSnapshot: {
                std::string path;
                std::uint8_t modified;
                PairList entries;
                if (!in.bytes(path) || !flag(in, modified) || !pairsOnto(in, entries) ||
                    !in.finish())
                    return false;
                s_.tempEntries = std::move(entries);
                cleared_.clear();
                s_.tempFilePath = std::move(path);
                s_.tempModified = modified == 1;
                s_.tempChanged = true;
                return true;
            }
            case JournalKind::TempInsert: {
                std::uint64_t row;
                if (version_ < 2 || !in.varint(row)) return false;
                if (row == s_.tempEntries.size()) {
                    const std::size_t before = s_.tempEntries.size();
                    if (!pairsOnto(in, s_.tempEntries) || !in.finish()) {
                        s_.tempEntries.truncate(before);
                        return false;
                    }
                } else {
                    std::vector<ColorPair> pairs;
                    if (!listOf(in, pairs, [](Payload& p, ColorPair& v) { return p.pair(v); }) ||
                        !in.finish())
                        return false;
                    if (checkRow(row, s_.tempEntries.size()))
                        s_.tempEntries.insertAll(static_cast<std::size_t>(row), pairs);
                }
                s_.tempChanged = true;
                return true;
            }
            case JournalKind::FavBase:
                return favBase(in);
            case JournalKind::FavRegister: {
                FavItem item;
                if (!in.item(item) || !in.finish()) return false;
                s_.favItems.push_back(std::move(item));
                s_.favChanged = true;
                return true;
            }
            case JournalKind::FavAmend: {
                std::uint64_t row;
                FavItem item;
                if (!in.varint(row) || !in.item(item) || !in.finish()) return false;
                if (checkRow(row, s_.favItems.size())) s_.favItems[row] = std::move(item);
                s_.favChanged = true;
                return true;
            }
            case JournalKind::FavRename: {
                std::uint64_t row;
                std::string name;
                if (!in.varint(row) || !in.bytes(name) || !in.finish()) return false;
                if (checkRow(row, s_.favItems.size())) s_.favItems[row].name = std::move(name);
                s_.favChanged = true;
                return true;
            }
            case JournalKind::FavDelete: {
                std::uint64_t row;
                if (!in.varint(row) || !in.finish()) return false;
                if (checkRow(row, s_.favItems.size()))
                    s_.favItems.erase(s_.favItems.begin() + static_cast<std::ptrdiff_t>(row));
                s_.favChanged = true;
                return true;
            }
            case JournalKind::FavMove: {
                std::uint64_t from, to;
                if (!in.varint(from) || !in.varint(to) || !in.finish()) return false;
                if (checkRow(from, s_.favItems.size()) && checkRow(to, s_.favItems.size())) {
                    FavItem item = std::move(s_.favItems[from]);
                    s_.favItems.erase(s_.favItems.begin() + static_cast<std::ptrdiff_t>(from));
                    s_.favItems.insert(s_.favItems.begin() + static_cast<std::ptrdiff_t>(to),
                                       std::move(item));
                }
                s_.favChanged = true;
                return true;
            }
            case JournalKind::FavState: {
                std::uint8_t modified;
                if (!flag(in, modified) || !in.finish()) return false;
                s_.favModified = modified == 1;
                return true;
            }
            case JournalKind::FavSnapshot: {
                std::uint8_t modified;
                std::vector<FavItem> items;
                if (!flag(in, modified) ||
                    !listOf(in, items, [](Payload& p, FavItem& v) { return p.item(v); }) ||
                    !in.finish())
                    return false;
                s_.favItems = std::move(items);
                s_.favModified = modified == 1;
                s_.favChanged = true;
                return true;
            }
            case JournalKind::FavInsert: {
                std::uint64_t row;
                std::vector<FavItem> items;
                if (version_ < 2 || !in.varint(row) ||
                    !listOf(in, items, [](Payload& p, FavItem& v) { return p.item(v); }) ||
                    !in.finish())
                    return false;
                if (checkInsertRow(row, s_.favItems.size()))
                    s_.favItems.insert(s_.favItems.begin() + static_cast<std::ptrdiff_t>(row),
                                       std::make_move_iterator(items.begin()),
                                       std::make_move_iterator(items.end()));
                s_.favChanged = true;
                return true;
            }
        }
        return false;
    }

  private:
    // Compares in 64 bits before the row is used as an index, so a huge value is caught here. On
    // an empty list each row is skipped.
    bool checkRow(std::uint64_t row, std::size_t size) {
        if (row < size) return true;
        ++out_.skipped;
        return false;
    }
    // Rows go in before `row`; the list's size itself appends.
    bool checkInsertRow(std::uint64_t row, std::size_t size) {
        return row == size || checkRow(row, size);
    }

    // Reads a referred file again; a file that changed since is noted and read as it is now.
    // Only plain files are read (openPlainFile): a FIFO or a device named here counts as
    // changed and gives nothing.
    template <class Reader, class Count>
    void readSource(const FileRef& ref, Reader read, std::size_t before, Count after) {
        // Goes false when the file's existence, size or checksum differs from the reference, or
        // when it cannot be read. None of these stops the replay.
        bool same = true;
        try {
            // The count given here is a placeholder; the entry count is compared after the reading
            // below.
            const FileRef now = fileRefOf(ref.path, 0);
            same = now.exists == ref.exists && now.size == ref.size && now.crc == ref.crc;
        } catch (const FileError&) {
            // The reading is still tried after this.
            same = false;
        }
        try {
            read();
        } catch (const ListIndexError&) {
            // the entries before the short line were what the window took too
        } catch (const FileError&) {
            same = false;
        }
        // The count is of entries this file added: a list that grew from 10 to 14 matches a
        // reference count of 4. A matching checksum alone is not enough, as the reading may have
        // ended early.
        if (!same || after() - before != ref.count) out_.changedSources.push_back(ref.path);
    }

    static bool flag(Payload& in, std::uint8_t& value) { return in.byte(value) && value <= 1; }

    static bool pairsOnto(Payload& in, PairList& list) {
        std::uint64_t count;
        if (!in.varint(count)) return false;
        // Every pair takes at least two bytes, so a corrupt count reserves nothing much.
        list.reserve(list.size() +
                     static_cast<std::size_t>(std::min<std::uint64_t>(count, in.left() / 2)));
        ColorPair pair;
        for (std::uint64_t i = 0; i < count; ++i) {
            if (!in.pair(pair)) return false;
            list.push_back(pair.background, pair.textColor);
        }
        return true;
    }

    template <class T, class Read>
    static bool listOf(Payload& in, std::vector<T>& values, Read read) {
        std::uint64_t count;
        if (!in.varint(count)) return false;
        values.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(count, in.left() / 2)));
        for (std::uint64_t i = 0; i < count; ++i) {
            T value;
            if (!read(in, value)) return false;
            values.push_back(std::move(value));
        }
        return true;
    }

    bool tempBase(Payload& in) {
        FileRef ref;
        std::string path;
        if (!in.ref(ref) || !in.bytes(path) || !in.finish()) return false;
        s_.tempEntries.clear();
        cleared_.clear();
        if (!ref.path.empty()) {
            readSource(
                ref, [&] { readTempFile(ref.path, s_.tempEntries); }, 0,
                [&] { return s_.tempEntries.size(); });
        }
        s_.tempFilePath = std::move(path);
        s_.tempModified = false;
        s_.tempChanged = false;
        return true;
    }

    bool tempAppend(Payload& in) {
        FileRef ref;
        if (!in.ref(ref) || !in.finish()) return false;
        const std::size_t before = s_.tempEntries.size();
        readSource(
            ref, [&] { readTempFile(ref.path, s_.tempEntries); }, before,
            [&] { return s_.tempEntries.size(); });
        s_.tempChanged = true;
        return true;
    }

    bool favBase(Payload& in) {
        FileRef ref;
        if (!in.ref(ref) || !in.finish()) return false;
        s_.favItems.clear();
        if (!ref.path.empty()) {
            readSource(
                ref, [&] { readFavFile(ref.path, s_.favItems); }, 0,
                [&] { return s_.favItems.size(); });
        }
        s_.favModified = false;
        s_.favChanged = false;
        return true;
    }

    JournalReplay& out_;
    JournalState& s_;
    std::uint32_t version_;
    // The entries each TempSetAside not yet undone took, the latest last.
    std::vector<PairList> cleared_;
};

// True when the whole record framed at `at` is there and its CRC holds.
bool wholeRecordAt(Input& in, std::uint64_t at, const JournalRecordHead& head) {
    in.seek(at);
    in.beginCrc();
    for (std::uint64_t left = head.size + head.length; left > 0;) {
        const auto piece = static_cast<std::size_t>(std::min<std::uint64_t>(left, Input::kBlock));
        if (!in.ensure(piece)) return false;
        in.advance(piece);
        left -= piece;
    }
    const std::uint32_t crc = in.crc();
    if (!in.ensure(kJournalCrcSize) || readJournalU32(in.data()) != crc) return false;
    in.advance(kJournalCrcSize);
    return true;
}

// Counts what is lost from the bad record at `bad` on: that record, and every whole record
// found after it. Each byte is looked at once, plus the records checked: one that holds is
// stepped over, and those that do not may cost, all together, one more reading of the rest
// of the journal; past that the count stops (it is then a lower bound), so that a journal
// made of false starts claiming long lengths is still judged in linear time.
std::size_t countDropped(Input& in, std::uint64_t bad) {
    std::size_t dropped = 1;
    std::uint64_t budget = in.size() - bad;
    std::uint64_t at = bad + 1;
    // A record damaged inside its payload still tells where the next one starts: from there,
    // without a search through its payload, if a whole record is found there.
    in.seek(bad);
    JournalRecordHead head;
    if (readHead(in, head)) {
        const std::uint64_t end = bad + head.size + head.length + kJournalCrcSize;
        if (end == in.size()) return dropped;
        in.seek(end);
        JournalRecordHead next;
        if (readHead(in, next) && wholeRecordAt(in, end, next)) at = end;
    }
    in.seek(at);
    while (at < in.size()) {
        if (!in.ensure(1)) break;
        const char* sync = static_cast<const char*>(
            std::memchr(in.data(), static_cast<int>(kJournalSync), in.buffered()));
        if (!sync) {
            at += in.buffered();
            in.seek(at);
            continue;
        }
        at += static_cast<std::uint64_t>(sync - in.data());
        in.seek(at);
        JournalRecordHead head;
        if (readHead(in, head)) {
            const std::uint64_t whole = head.size + head.length + kJournalCrcSize;
            if (wholeRecordAt(in, at, head)) {
                ++dropped;
                at += whole;
                in.seek(at);
                continue;
            }
            if (whole > budget) break;
            budget -= whole;
        }
        ++at;
        in.seek(at);
    }
    return dropped;
}

JournalReplay replay(Input& in) {
    JournalReplay out;
    if (!in.ensure(kJournalHeaderSize) ||
        std::string_view(in.data(), kJournalMagic.size()) != kJournalMagic) {
        out.status = JournalStatus::Unreadable;
        out.problem = "not a journal";
        return out;
    }
    std::uint32_t version = 0;
    if (!readJournalHeader(std::string_view(in.data(), kJournalHeaderSize), version) ||
        version < kJournalOldestVersion || version > kJournalVersion) {
        out.status = JournalStatus::Unreadable;
        out.problem = "unknown journal version";
        return out;
    }
    in.advance(kJournalHeaderSize);
    out.status = JournalStatus::Read;
    Replayer replayer(out, version);
    std::uint64_t at = in.offset();
    while (at < in.size()) {
        JournalRecordHead head;
        if (!readHead(in, head) || !isJournalKind(head.kind, version)) break;
        in.beginCrc();
        in.advance(head.size);
        Payload payload(in, head.length);
        if (!replayer.apply(static_cast<JournalKind>(head.kind), payload)) break;
        ++out.records;
        at = in.offset();
    }
    if (at < in.size()) out.dropped = countDropped(in, at);
    return out;
}

}  // namespace

JournalReplay replayJournalBytes(std::string_view bytes) {
    Input in(bytes);
    return replay(in);
}

JournalReplay replayJournal(const std::filesystem::path& journal) {
    if (isMissingFile(journal)) return {};
    JournalReplay out;
    int fd = -1;
    std::size_t size = 0;
    try {
        // A plain file only, opened without waiting: a FIFO or a device here would never end.
        fd = openPlainFile(journal, &size);
    } catch (const FileError& e) {
        out.status = JournalStatus::Unreadable;
        out.problem = e.what();
        return out;
    }
    Input in(fd, size);
    out = replay(in);
    ::close(fd);
    if (in.failed() && out.status == JournalStatus::Read && out.dropped == 0) {
        // A read error part way: what follows it is lost as a damaged tail would be.
        out.dropped = 1;
    }
    return out;
}

// Returns the new path. The names tried are the journal's own with the stamp added, then the same
// with "-2" up to "-999".
std::filesystem::path keepJournalAside(const std::filesystem::path& journal,
                                       std::string_view stamp) {
    const std::string base = journal.string() + "." + std::string(stamp);
    for (int n = 1; n < 1000; ++n) {
        const std::filesystem::path target = n == 1 ? base : base + "-" + std::to_string(n);
        // Never over an earlier journal kept aside.
        if (::renameat2(AT_FDCWD, journal.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
            return target;
        // The name is taken, so the next number is tried.
        if (errno == EEXIST) continue;
        if (errno == EINVAL || errno == ENOSYS) {  // a file system without the flag
            // Plain rename would replace an existing target silently, so the name is tested first
            // and passed over when it is in use.
            if (!isMissingFile(target)) continue;
            if (::rename(journal.c_str(), target.c_str()) == 0) return target;
        }
        // Other errors would not be cured by another name, so the search ends.
        break;
    }
    // Also reached when all 999 names are taken. No rename has succeeded by then, so the journal
    // keeps its name.
    throwCannotCreate(journal);
}

}  // namespace pigmix
