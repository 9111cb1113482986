/*
 * Rebuilds the temp list and the favourites by replaying a journal's records over an empty state.
 * The file's bytes are checked for a known header, then each record is decoded and applied in file
 * order, because its row numbers refer to the lists as the records before it left them. Base
 * records load a list from a file, snapshots carry a whole list, and the others edit what is
 * there. The first record that cannot be read or applied ends the replay, and what follows is
 * counted but not used. A journal can also be renamed out of the way without replacing an earlier
 * one.
 */
#include "lists/journal.h"

#include <fcntl.h>
#include <stdio.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "lists/journal_decoder.h"
#include "lists/journal_format.h"
#include "lists/temp_file.h"
#include "text/file_io.h"

namespace pigmix {

namespace {

// Applies records to the state inside the caller's JournalReplay. Three outcomes are kept apart: a
// malformed record returns false and ends the replay, a row outside the list is counted in skipped
// and the replay goes on, and a source file that differs is listed in changedSources.
class Replayer {
  public:
    Replayer(JournalReplay& out, std::uint32_t version)
        : out_(out), s_(out.state), version_(version) {}

    // False when the record is not one this version writes, or its payload is malformed; the
    // state is then as it was. Every record is decoded whole before anything is changed.
    bool apply(const JournalRecord& record) {
        // Fields are read in payload order by the chained conditions, so their order matters. The
        // closing done() check rejects a payload with bytes left over.
        JournalDecoder in(record.payload);
        switch (record.kind) {
            case JournalKind::TempBase:
                return tempBase(in);
            case JournalKind::TempAppend:
                return tempAppend(in);
            case JournalKind::TempRegister: {
                ColorPair pair;
                if (!in.pair(pair) || !in.done()) return false;
                s_.tempEntries.push_back(std::move(pair));
                s_.tempChanged = true;
                return true;
            }
            case JournalKind::TempBatch: {
                // Decoded into a local vector first, so a batch that breaks off halfway adds none
                // of its pairs.
                std::vector<ColorPair> pairs;
                if (!pairsOf(in, pairs) || !in.done()) return false;
                s_.tempEntries.insert(s_.tempEntries.end(), std::make_move_iterator(pairs.begin()),
                                      std::make_move_iterator(pairs.end()));
                s_.tempChanged = true;
                return true;
            }
            case JournalKind::TempAmend: {
                std::uint64_t row;
                ColorPair pair;
                if (!in.varint(row) || !in.pair(pair) || !in.done()) return false;
                if (checkRow(row, s_.tempEntries.size())) s_.tempEntries[row] = std::move(pair);
                // Set even when the row was skipped; the record still counts as applied.
                s_.tempChanged = true;
                return true;
            }
            case JournalKind::TempErase: {
                std::uint64_t row;
                if (!in.varint(row) || !in.done()) return false;
                if (checkRow(row, s_.tempEntries.size()))
                    s_.tempEntries.erase(s_.tempEntries.begin() + static_cast<std::ptrdiff_t>(row));
                s_.tempChanged = true;
                return true;
            }
            case JournalKind::TempClear:
                if (!in.done()) return false;
                s_.tempEntries.clear();
                s_.tempChanged = true;
                return true;
            // Carries the path and the modified flag without entries, so tempChanged keeps its
            // value.
            case JournalKind::TempState: {
                std::string path;
                std::uint8_t modified;
                if (!in.bytes(path) || !flag(in, modified) || !in.done()) return false;
                s_.tempFilePath = std::move(path);
                s_.tempModified = modified == 1;
                return true;
            }
            case JournalKind::TempSnapshot: {
                std::string path;
                std::uint8_t modified;
                std::vector<ColorPair> entries;
                if (!in.bytes(path) || !flag(in, modified) || !pairsOf(in, entries) || !in.done())
                    return false;
                // Nothing of the earlier list is kept, so rows skipped before this point no longer
                // affect the entries, though they stay counted.
                s_.tempEntries = std::move(entries);
                s_.tempFilePath = std::move(path);
                s_.tempModified = modified == 1;
                s_.tempChanged = true;
                return true;
            }
            case JournalKind::TempInsert: {
                std::uint64_t row;
                std::vector<ColorPair> pairs;
                // This kind needs journal version 2 or later. In an older journal it is refused
                // like a malformed record, which ends the replay.
                if (version_ < 2 || !in.varint(row) || !pairsOf(in, pairs) || !in.done())
                    return false;
                // With three entries, rows 0 to 3 are accepted and 3 appends. Row 4 skips the
                // whole insert and counts once, however many pairs it holds.
                if (checkInsertRow(row, s_.tempEntries.size()))
                    s_.tempEntries.insert(s_.tempEntries.begin() + static_cast<std::ptrdiff_t>(row),
                                          std::make_move_iterator(pairs.begin()),
                                          std::make_move_iterator(pairs.end()));
                s_.tempChanged = true;
                return true;
            }
            case JournalKind::FavBase:
                return favBase(in);
            case JournalKind::FavRegister: {
                FavItem item;
                if (!in.item(item) || !in.done()) return false;
                s_.favItems.push_back(std::move(item));
                s_.favChanged = true;
                return true;
            }
            case JournalKind::FavAmend: {
                std::uint64_t row;
                FavItem item;
                if (!in.varint(row) || !in.item(item) || !in.done()) return false;
                if (checkRow(row, s_.favItems.size())) s_.favItems[row] = std::move(item);
                s_.favChanged = true;
                return true;
            }
            case JournalKind::FavRename: {
                std::uint64_t row;
                std::string name;
                if (!in.varint(row) || !in.bytes(name) || !in.done()) return false;
                if (checkRow(row, s_.favItems.size())) s_.favItems[row].name = std::move(name);
                s_.favChanged = true;
                return true;
            }
            case JournalKind::FavDelete: {
                std::uint64_t row;
                if (!in.varint(row) || !in.done()) return false;
                if (checkRow(row, s_.favItems.size()))
                    s_.favItems.erase(s_.favItems.begin() + static_cast<std::ptrdiff_t>(row));
                s_.favChanged = true;
                return true;
            }
            case JournalKind::FavMove: {
                std::uint64_t from, to;
                if (!in.varint(from) || !in.varint(to) || !in.done()) return false;
                // Both rows are checked against the full size before the item is taken out. The
                // target is the final index: with A B C, moving 0 to 2 gives B C, then B C A. The
                // largest valid target equals the shortened size, which still is a valid insert
                // position. If the first row is bad the second is not checked, so one move adds at
                // most one skip.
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
                if (!flag(in, modified) || !in.done()) return false;
                s_.favModified = modified == 1;
                return true;
            }
            case JournalKind::FavSnapshot: {
                std::uint8_t modified;
                std::vector<FavItem> items;
                if (!flag(in, modified) || !itemsOf(in, items) || !in.done()) return false;
                s_.favItems = std::move(items);
                s_.favModified = modified == 1;
                s_.favChanged = true;
                return true;
            }
            case JournalKind::FavInsert: {
                std::uint64_t row;
                std::vector<FavItem> items;
                if (version_ < 2 || !in.varint(row) || !itemsOf(in, items) || !in.done())
                    return false;
                if (checkInsertRow(row, s_.favItems.size()))
                    s_.favItems.insert(s_.favItems.begin() + static_cast<std::ptrdiff_t>(row),
                                       std::make_move_iterator(items.begin()),
                                       std::make_move_iterator(items.end()));
                s_.favChanged = true;
                return true;
            }
        }
        // Reached by a kind that has no case above; the replay then stops at that record.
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

    // Values other than 0 and 1 make the record malformed, so callers can test for 1 alone.
    static bool flag(JournalDecoder& in, std::uint8_t& value) {
        return in.byte(value) && value <= 1;
    }

    // Every pair takes at least two bytes, so a corrupt count runs out of payload quickly.
    static bool pairsOf(JournalDecoder& in, std::vector<ColorPair>& pairs) {
        std::uint64_t count;
        if (!in.varint(count)) return false;
        // The count comes from the payload, so the reservation is bounded by what the remaining
        // bytes could hold: with 10 bytes left, a count of a billion reserves 5 pairs and the loop
        // then fails.
        pairs.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(count, in.left() / 2)));
        for (std::uint64_t i = 0; i < count; ++i) {
            ColorPair pair;
            if (!in.pair(pair)) return false;
            pairs.push_back(std::move(pair));
        }
        return true;
    }

    // An item takes at least three bytes.
    static bool itemsOf(JournalDecoder& in, std::vector<FavItem>& items) {
        std::uint64_t count;
        if (!in.varint(count)) return false;
        // Bounded in the same way: 10 bytes left allow at most 3 items.
        items.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(count, in.left() / 3)));
        for (std::uint64_t i = 0; i < count; ++i) {
            FavItem item;
            if (!in.item(item)) return false;
            items.push_back(std::move(item));
        }
        return true;
    }

    // Starts the temp list anew from a file. The path stored in the state is a field of its own,
    // separate from the path of the file that is read.
    bool tempBase(JournalDecoder& in) {
        FileRef ref;
        std::string path;
        if (!in.ref(ref) || !in.bytes(path) || !in.done()) return false;
        s_.tempEntries.clear();
        s_.tempEntries.shrink_to_fit();
        // An empty path means there is no file to load, and the list starts empty.
        if (!ref.path.empty()) {
            readSource(
                ref, [&] { readTempFile(ref.path, s_.tempEntries); }, 0,
                [&] { return s_.tempEntries.size(); });
        }
        s_.tempFilePath = std::move(path);
        // The loaded list is the new starting point, so both flags are cleared, even when the
        // source was found changed. Later records set them again.
        s_.tempModified = false;
        s_.tempChanged = false;
        return true;
    }

    bool tempAppend(JournalDecoder& in) {
        FileRef ref;
        if (!in.ref(ref) || !in.done()) return false;
        // Taken before the read, which adds to the same vector, so that only the new entries are
        // counted against the reference.
        const std::size_t before = s_.tempEntries.size();
        readSource(
            ref, [&] { readTempFile(ref.path, s_.tempEntries); }, before,
            [&] { return s_.tempEntries.size(); });
        s_.tempChanged = true;
        return true;
    }

    bool favBase(JournalDecoder& in) {
        FileRef ref;
        if (!in.ref(ref) || !in.done()) return false;
        // Emptied first because readFavFile appends. This also makes 0 the right starting size for
        // the count check.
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
    // An alias for out_.state, not a copy, so the JournalReplay must stay in place while the
    // replayer is in use.
    JournalState& s_;
    std::uint32_t version_;
};

}  // namespace

// The result is Unreadable only for a bad header. Damage further on still gives Read, with the
// state as it stood after the last good record and the loss in dropped.
JournalReplay replayJournalBytes(std::string_view bytes) {
    JournalReplay out;
    // The length is tested first, so empty or very short input ends here and the header is not
    // parsed.
    if (bytes.size() < kJournalHeaderSize ||
        bytes.substr(0, kJournalMagic.size()) != kJournalMagic) {
        out.status = JournalStatus::Unreadable;
        out.problem = "not a journal";
        return out;
    }
    std::uint32_t version = 0;
    if (!readJournalHeader(bytes, version) || version < kJournalOldestVersion ||
        version > kJournalVersion) {
        out.status = JournalStatus::Unreadable;
        out.problem = "unknown journal version";
        return out;
    }
    // Set before the first record, so a journal with a header and nothing else is Read with zero
    // records.
    out.status = JournalStatus::Read;
    Replayer replayer(out, version);
    std::size_t pos = kJournalHeaderSize;
    JournalRecord record;
    // pos advances only after a record was applied, so after a break it still marks the start of
    // the record that failed.
    while (pos < bytes.size()) {
        if (!readJournalRecord(bytes, pos, record)) break;
        if (!replayer.apply(record)) break;
        ++out.records;
        pos = record.end;
    }
    if (pos < bytes.size()) {
        // Count what is lost: the bad record, and every whole record found after it.
        out.dropped = 1;
        // The search goes byte by byte, since the failed record gives no reliable end. From a
        // good, a bad and two more good records, records is 1 and dropped is 3. Those found later
        // are not applied, because their rows may depend on the lost edit.
        for (std::size_t q = pos + 1; q < bytes.size();) {
            if (readJournalRecord(bytes, q, record)) {
                ++out.dropped;
                q = record.end;
            } else {
                ++q;
            }
        }
    }
    return out;
}

JournalReplay replayJournal(const std::filesystem::path& journal) {
    // A missing journal is not reported as Unreadable; the caller gets a default result.
    if (isMissingFile(journal)) return {};
    std::string bytes;
    try {
        bytes = readFileBytes(journal);
    } catch (const FileError& e) {
        JournalReplay out;
        out.status = JournalStatus::Unreadable;
        out.problem = e.what();
        return out;
    }
    return replayJournalBytes(bytes);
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
