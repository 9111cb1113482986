#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/color.h"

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

// The file's bytes: one quoted background,text line per entry, CR LF after each.
std::string formatTempFile(const std::vector<ColorPair>& entries);

// Writes atomically; throws FileError "ファイル %s を作成できません".
void writeTempFile(const std::filesystem::path& path, const std::vector<ColorPair>& entries);

}  // namespace pigmix
