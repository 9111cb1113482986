#pragma once

// The journal of unsaved list changes: pigmix's own format, never one of the list files.
//
// File:    header, then records, appended in order.
// Header:  16 bytes: "PIGMIXJ\n", version (u32 LE, now 3), CRC-32 of those 12 bytes (u32 LE).
// Versions: 2 added the insert kinds (10, 24), 3 the undoable clear and its undo (12, 11).
//          An older journal is still read, with the kinds it did not have taken as corrupt
//          there. An older reader would take a newer kind as a corrupt tail and give back only
//          the work before it, so every journal written now says 3, which such a reader
//          refuses whole (reported and kept aside) rather than cut short.
// Record:  sync byte 0xB5, kind (u8), payload length (varint), payload,
//          CRC-32 of everything from the sync byte to the payload's end (u32 LE).
//          A reader stops at the first record that is cut short or fails its CRC; the sync
//          byte lets it count the whole records that follow, which are then dropped too.
//
// Payload fields:
//   varint  unsigned LEB128; a signed value is zigzag-coded first.
//   text    varint tag: 0 = a program-made colour text "#rrggbb" (lower-case hex) held as
//           its 3 bytes r, g, b; n > 0 = n - 1 bytes of text as they are (file bytes, CP932).
//   bytes   varint length, then the bytes (names, paths).
//   pair    text background, text text colour.
//   item    pair, bytes name.
//   ref     the file a list was read from: bytes path, u8 exists, varint size,
//           varint mtime (ns, zigzag), u32 CRC-32 of the file's bytes, varint count of
//           entries read. Replay reads the file again and checks size and CRC; the mtime
//           is kept to tell the user which version was meant.
//
// Kinds (temporary list):
//   1  TempBase     ref, bytes current file: the list is the file's entries and nothing in it
//                   is unsaved (start-up with no file: an empty ref and path; open; save)
//   2  TempAppend   ref: the file's entries follow the list's
//   3  TempRegister pair
//   4  TempBatch    varint count, count pairs (a batch of 500 is one record)
//   5  TempAmend    varint row, pair
//   6  TempErase    varint row
//   7  TempClear    -: the list is emptied
//   8  TempState    bytes current file, u8 modified
//   9  TempSnapshot bytes current file, u8 modified, varint count, count pairs
//   10 TempInsert   varint row, varint count, count pairs: put before `row` (the undo of an
//                   erase); row = the list's size appends (version 2 on)
//   11 TempUnclear  varint count: the `count` entries the latest TempSetAside not yet undone
//                   took go back in front of the list (the undo of a clear, whatever its
//                   length; version 3 on)
//   12 TempSetAside -: the list is emptied and its entries kept aside for a TempUnclear (the
//                   user's clear, which can be undone; version 3 on). A TempBase or a
//                   TempSnapshot drops the entries kept aside.
// Kinds (favourites):
//   16 FavBase      ref: the favourites are the file's items, nothing unsaved
//   17 FavRegister  item
//   18 FavAmend     varint row, item
//   19 FavRename    varint row, bytes name
//   20 FavDelete    varint row
//   21 FavMove      varint from, varint to (the item moves to index `to`)
//   22 FavState     u8 modified
//   23 FavSnapshot  u8 modified, varint count, count items
//   24 FavInsert    varint row, varint count, count items: put before `row` (version 2 on)
// A rewritten journal is a header followed, for each list, by its base record when nothing
// in it is unsaved, or by its snapshot record.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace pigmix {

inline constexpr std::string_view kJournalMagic = "PIGMIXJ\n";
inline constexpr std::uint32_t kJournalVersion = 3;
// The oldest version still read.
inline constexpr std::uint32_t kJournalOldestVersion = 1;
inline constexpr std::size_t kJournalHeaderSize = 16;
inline constexpr unsigned char kJournalSync = 0xB5;
// The name of the journal in the folder where the settings live.
inline constexpr std::string_view kJournalFileName = "pigmix.journal";

enum class JournalKind : std::uint8_t {
    TempBase = 1,
    TempAppend = 2,
    TempRegister = 3,
    TempBatch = 4,
    TempAmend = 5,
    TempErase = 6,
    TempClear = 7,
    TempState = 8,
    TempSnapshot = 9,
    TempInsert = 10,
    TempUnclear = 11,
    TempSetAside = 12,
    FavBase = 16,
    FavRegister = 17,
    FavAmend = 18,
    FavRename = 19,
    FavDelete = 20,
    FavMove = 21,
    FavState = 22,
    FavSnapshot = 23,
    FavInsert = 24,
};

// A list file as it was read: enough to find it again and to tell whether it still holds
// the same bytes. An empty path stands for no file at all.
struct FileRef {
    std::filesystem::path path;
    bool exists = false;
    std::uint64_t size = 0;
    std::int64_t mtimeNs = 0;
    std::uint32_t crc = 0;
    std::uint64_t count = 0;  // entries the reader took from it

    bool operator==(const FileRef&) const = default;
};

// Describes the file at `path` as it is now, with the number of entries that were read from
// it. A missing file gives exists = false. Throws FileError when it exists but cannot be read.
FileRef fileRefOf(const std::filesystem::path& path, std::uint64_t count);

std::uint32_t crc32(std::string_view bytes, std::uint32_t crc = 0);

std::string journalHeader(std::uint32_t version = kJournalVersion);
// The version a header gives, when its bytes are a whole header with a good CRC (of any
// version, known or not); false otherwise.
bool readJournalHeader(std::string_view journal, std::uint32_t& version);

// The framing in front of a record's payload: sync byte, kind, varint length.
struct JournalRecordHead {
    std::uint8_t kind = 0;
    std::size_t size = 0;      // bytes of the framing
    std::uint64_t length = 0;  // of the payload
};
// At most this many bytes of framing; the payload's CRC takes kJournalCrcSize after it.
inline constexpr std::size_t kJournalRecordHeadMax = 12;
inline constexpr std::size_t kJournalCrcSize = 4;

// Reads the framing from the first bytes of `bytes` (kJournalRecordHeadMax of them, or the rest
// of the journal); false when they hold none: no sync byte, or a length cut short or too long.
bool readJournalRecordHead(std::string_view bytes, JournalRecordHead& head);
// True when `kind` is a kind journals of `version` have.
bool isJournalKind(std::uint8_t kind, std::uint32_t version);
std::uint32_t readJournalU32(const char* bytes);

}  // namespace pigmix
