#pragma once

#include <concepts>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/color.h"
#include "lists/pair_list.h"

namespace pigmix {

// "リストのインデックスが範囲を超えています (%d)": a line with fewer than two fields.
class ListIndexError : public std::runtime_error {
  public:
    explicit ListIndexError(int index);
};

// Appends the file's entries to `entries`; a file that does not exist reads as an empty one.
// On a short line the entries of the lines before it stay appended, none is added for it and
// ListIndexError is thrown with the number of fields the line had; an unreadable file throws
// FileError. Quotes inside a field are doubled by the writer, so every list reads back as
// written. Returns true when a NUL byte cut the file short (what follows it was not read).
bool readTempFile(const std::filesystem::path& path, std::vector<ColorPair>& entries);
// The same into the compact list, reading the file a block at a time: memory stays the list's
// own plus one block. A FileError part way takes back what the read had added.
bool readTempFile(const std::filesystem::path& path, PairList& entries);

// False when the file has lines and none of them holds a colour text (isColorText) in its
// first or second field: a spreadsheet rather than a list. Reads a block at a time and stops at
// the first colour found, so a list costs one block. A file that does not exist holds no lines;
// an unreadable one throws FileError.
bool tempFileMayHoldColours(const std::filesystem::path& path);

// The file's bytes: one quoted background,text line per entry, CR LF after each.
std::string formatTempFile(const std::vector<ColorPair>& entries);
// The compact list's file bytes and write; the same bytes as for the entries as a vector.
std::string formatTempList(const PairList& entries);
// Streamed from the list, without building the file's text first.
void writeTempList(const std::filesystem::path& path, const PairList& entries);
// Overloads for the compact list. Templates only so that a braced list of pairs still means
// the vector.
template <std::same_as<PairList> List>
std::string formatTempFile(const List& entries) {
    return formatTempList(entries);
}
template <std::same_as<PairList> List>
void writeTempFile(const std::filesystem::path& path, const List& entries) {
    writeTempList(path, entries);
}

// Writes atomically; throws FileError "ファイル %s を作成できません". A cell holding a NUL, CR
// or LF cannot be read back from any list line: the whole write is refused with a FileError
// naming the entry, and the file is left as it was.
void writeTempFile(const std::filesystem::path& path, const std::vector<ColorPair>& entries);

}  // namespace pigmix
