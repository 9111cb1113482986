#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/color.h"

namespace pigmix {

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

std::string formatFavFile(const std::vector<FavItem>& items);

// Every field quoted, quotes doubled; written atomically.
void writeFavFile(const std::filesystem::path& path, const std::vector<FavItem>& items);

}  // namespace pigmix
