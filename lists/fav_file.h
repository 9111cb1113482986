#pragma once

#include <concepts>
#include <filesystem>
#include <string>
#include <vector>

#include "core/color.h"
#include "text/file_io.h"

namespace pigmix {

class FavList;

// A named favourite. All three texts are the exact bytes read from fav.csv (CP932).
struct FavItem {
    ColorPair colors;
    std::string name;

    bool operator==(const FavItem&) const = default;
};

// Appends one item per line of the file; lines without any field are skipped, missing
// fields are empty. A file that does not exist adds nothing (check isMissingFile first where
// that case must be told apart). Throws FileError, adding nothing, when the file cannot be read.
// Returns true when a NUL byte cut the file short (what follows it was not read).
bool readFavFile(const std::filesystem::path& path, std::vector<FavItem>& items);
// The same into the compact store, a block of the file at a time.
bool readFavFile(const std::filesystem::path& path, FavList& items);

std::string formatFavFile(const std::vector<FavItem>& items);

// Every field quoted, quotes doubled; written atomically. A cell holding a NUL, CR or LF is
// refused as in writeTempFile, before the file is touched.
void writeFavFile(const std::filesystem::path& path, const std::vector<FavItem>& items,
                  NewFileAccess access = NewFileAccess::Umask);

// The compact store's file bytes and write, the same bytes as for the items as a vector; the
// write streams from the store.
std::string formatFavList(const FavList& items);
void writeFavList(const std::filesystem::path& path, const FavList& items,
                  NewFileAccess access = NewFileAccess::Umask);
// Overloads for the compact store. Templates only so that a braced list of items still means
// the vector.
template <std::same_as<FavList> List>
std::string formatFavFile(const List& items) {
    return formatFavList(items);
}
template <std::same_as<FavList> List>
void writeFavFile(const std::filesystem::path& path, const List& items,
                  NewFileAccess access = NewFileAccess::Umask) {
    writeFavList(path, items, access);
}

}  // namespace pigmix
