#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "export/added_settings.h"
#include "text/file_io.h"

namespace pigmix {

// The 21 values of the settings file, and beside them the additions' settings (keys of their
// own, written only when not at their defaults). Texts are the CP932 bytes as stored in the file.
struct AppSettings {
    bool showFavFormAppliRun = false;
    bool showColFormAppliRun = false;
    bool autoSaveFavItemOnExit = true;
    bool showFavFormAddItem = true;
    bool showFavToolbar = true;
    bool showFavToolbarWithFlat = false;
    int autoSaveTempDataRadioGroup = 2;  // -1 none, 0 ask, 1 save time-stamped, 2 drop
    std::string baseSelectorName = "dumName";
    std::string dafaultCSSName = "hoge.css";
    std::string defaultHTMLName = "hoge.html";
    std::string panelString;  // CP932 of "適当な文字列です。"; set by defaultAppSettings()

    struct Browser {
        std::string showBrowserName;
        std::string BrowserPath;
        bool operator==(const Browser&) const = default;
    };
    std::array<Browser, 5> browsers{};

    AddedSettings additions;

    bool operator==(const AppSettings&) const = default;
};

// The defaults, panelString included (a CP932 text).
AppSettings defaultAppSettings();

// Reads the settings file (defaults for whatever is missing or malformed) and rewrites it in
// the normalised form, keeping sections and keys the program does not use.
AppSettings loadSettingsFile(const std::filesystem::path& iniPath);

// The same, filling `settings` before the file is rewritten: when the rewrite fails (FileError
// "ファイル %s を作成できません"), the values read are already in `settings`.
void loadSettingsFile(const std::filesystem::path& iniPath, AppSettings& settings);

// Writes the 21 keys, and the added keys that are not at their defaults (writeAddedSettings),
// into the file's existing content and rewrites it.
void saveSettingsFile(const std::filesystem::path& iniPath, const AppSettings& settings,
                      NewFileAccess access = NewFileAccess::Umask);
// The same keys into a store the caller reads and saves (with other sections of its own).
void writeSettings(IniStore& store, const AppSettings& settings);

// loadSettingsFile in two steps, so the rewrite can wait for the user's consent. Reads the file
// into `settings` without writing it; returns true when a NUL byte cut the file short, so that
// rewriting it would lose what follows the NUL.
bool readSettingsFile(const std::filesystem::path& iniPath, AppSettings& settings);
// Rewrites the file in the normalised form loadSettingsFile leaves.
void normaliseSettingsFile(const std::filesystem::path& iniPath);

// True when the file holds a NUL byte now (false when it is missing); throws FileError when it
// cannot be read.
bool isSettingsFileCutAtNul(const std::filesystem::path& iniPath);

}  // namespace pigmix
