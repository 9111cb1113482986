#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pigmix {

// The files of the program folder that belong to the program itself, which no export may
// replace: the executable "pigmix", "pigline", the settings file "pigmix.ini", "fav.csv",
// "emb.txt" and "base.css", and, when the program runs under another name, the executable and
// settings file that `settingsPath` names (the settings file is the executable's path with
// ".ini" in place of its extension).
std::vector<std::string> programOwnFileNames(const std::filesystem::path& settingsPath = {});

// Why `cp932Name` (a settings value) cannot name an export file in the program folder, as a
// UTF-8 sentence ending in "。", or empty when it can: an export name is a plain file name (no
// folder separator, not "." or "..") and none of `ownNames`.
std::string exportNameProblem(std::string_view cp932Name, const std::vector<std::string>& ownNames);

}  // namespace pigmix
