#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pigmix {

// The environment variables that decide where an installed copy keeps its files. Handed in,
// so that the rules can be tried without touching the process's environment.
struct LocationEnvironment {
    std::string home;           // HOME
    std::string xdgConfigHome;  // XDG_CONFIG_HOME
    std::string xdgDataHome;    // XDG_DATA_HOME
    std::string xdgDataDirs;    // XDG_DATA_DIRS, folders separated by ":"

    // The process's values; HOME falls back to the password database when unset.
    static LocationEnvironment fromProcess();
};

enum class FileMode { Portable, Installed };

// Where the program's files live. Portable when emb.txt lies beside the executable: the
// program folder holds the settings (the executable's path with ".ini" in place of its
// extension), fav.csv, the exports and the side files. Installed otherwise: the settings are
// $XDG_CONFIG_HOME/pigmix/pigmix.ini, fav.csv and the exports go to $XDG_DATA_HOME/pigmix/, and
// each side file is the user's own copy there, else <exe>/../share/pigmix/<name>, else the first
// <dir>/pigmix/<name> of $XDG_DATA_DIRS that exists. Nothing is created here (ensureFolderFor).
class FileLocations {
  public:
    // `executablePath` is the program file's absolute path.
    FileLocations(const std::filesystem::path& executablePath, const LocationEnvironment& env);

    FileMode mode() const { return mode_; }
    bool portable() const { return mode_ == FileMode::Portable; }

    // The executable's folder.
    const std::filesystem::path& programFolder() const { return programFolder_; }
    const std::filesystem::path& settingsPath() const { return settingsPath_; }
    // fav.csv and the exports: the program folder when portable.
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    std::filesystem::path favouritesPath() const { return dataFolder_ / "fav.csv"; }

    // A side file ("emb.txt", "base.css") to read. When no copy exists anywhere, the path the
    // installed layout has it at, so that the error names the file that is missing.
    std::filesystem::path sideFilePath(std::string_view name) const;
    std::filesystem::path embPath() const { return sideFilePath("emb.txt"); }
    std::filesystem::path baseCssPath() const { return sideFilePath("base.css"); }

    // The names no export into dataFolder() may take: programOwnFileNames() for the settings
    // file, and the executable's own name.
    std::vector<std::string> ownFileNames() const;

  private:
    std::filesystem::path executablePath_;
    std::filesystem::path programFolder_;
    FileMode mode_ = FileMode::Portable;
    std::filesystem::path settingsPath_;
    std::filesystem::path dataFolder_;
    std::vector<std::filesystem::path> sideFolders_;  // searched in order
    std::filesystem::path missingSideFolder_;         // named when no copy exists
};

// The executable's path with ".ini" in place of its extension (all after the last "." of its
// name), as the portable settings file is named.
std::filesystem::path portableSettingsPath(const std::filesystem::path& executablePath);

// Creates the folders leading to `path` that are missing (mode 0700, as the user's own), so a
// writer can then write `path`. Throws FileError "ファイル %s を作成できません" for `path` when a
// folder cannot be made or a part of the way is not a folder.
void ensureFolderFor(const std::filesystem::path& path);

}  // namespace pigmix
