#include "export/app_settings.h"

#include <algorithm>

#include "export/ini_store.h"
#include "text/cp932.h"

namespace pigmix {

namespace {

constexpr std::string_view kAll = "ALL";
constexpr std::string_view kBrowser = "Browser";

// The boolean keys of "ALL" in the order they are read and written.
struct BoolKey {
    std::string_view key;
    bool AppSettings::*field;
};
constexpr BoolKey kBoolKeys[] = {
    {"showFavFormAppliRun", &AppSettings::showFavFormAppliRun},
    {"showColFormAppliRun", &AppSettings::showColFormAppliRun},
    {"autoSaveFavItemOnExit", &AppSettings::autoSaveFavItemOnExit},
    {"showFavFormAddItem", &AppSettings::showFavFormAddItem},
    {"showFavToolbar", &AppSettings::showFavToolbar},
    {"showFavToolbarWithFlat", &AppSettings::showFavToolbarWithFlat},
};

struct TextKey {
    std::string_view key;
    std::string AppSettings::*field;
};
// These strings are the names on disk. Altering a spelling, dafaultCSSName included, would leave
// values stored under the old key unread and bring the default back.
constexpr TextKey kTextKeys[] = {
    {"baseSelectorName", &AppSettings::baseSelectorName},
    {"dafaultCSSName", &AppSettings::dafaultCSSName},
    {"defaultHTMLName", &AppSettings::defaultHTMLName},
    {"panelString", &AppSettings::panelString},
};

// Kept out of the tables because reading it needs a range as well: a stored 7 becomes 2 and a
// stored -5 becomes -1.
constexpr std::string_view kRadioKey = "autoSaveTempDataRadioGroup";

// Keys count from 1 while the array counts from 0: index 0 of "BrowserPath" gives "BrowserPath1"
// and index 4 gives "BrowserPath5".
std::string browserKey(std::string_view stem, std::size_t index) {
    return std::string(stem) + std::to_string(index + 1);
}

AppSettings readSettings(const IniStore& store) {
    // Taken from defaultAppSettings() because a plain AppSettings has an empty panelString, which
    // would then be the fallback for a missing key.
    const AppSettings defaults = defaultAppSettings();
    AppSettings settings = defaults;
    for (const BoolKey& k : kBoolKeys)
        settings.*k.field = store.readBool(kAll, k.key, defaults.*k.field);
    // -1 leaves no item of the radio group selected; there are three items.
    settings.autoSaveTempDataRadioGroup =
        std::clamp(store.readInteger(kAll, kRadioKey, defaults.autoSaveTempDataRadioGroup), -1, 2);
    for (const TextKey& k : kTextKeys)
        settings.*k.field = store.readString(kAll, k.key, defaults.*k.field);
    for (std::size_t i = 0; i < settings.browsers.size(); ++i) {
        auto& browser = settings.browsers[i];
        browser.showBrowserName = store.readString(kBrowser, browserKey("showBrowserName", i),
                                                   defaults.browsers[i].showBrowserName);
        browser.BrowserPath = store.readString(kBrowser, browserKey("BrowserPath", i),
                                               defaults.browsers[i].BrowserPath);
    }
    settings.additions = readAddedSettings(store);
    return settings;
}

void writeKeys(IniStore& store, const AppSettings& settings) {
    for (const BoolKey& k : kBoolKeys) store.writeBool(kAll, k.key, settings.*k.field);
    store.writeInteger(kAll, kRadioKey, settings.autoSaveTempDataRadioGroup);
    for (const TextKey& k : kTextKeys) store.writeString(kAll, k.key, settings.*k.field);
    writeAddedSettings(store, settings.additions);
    for (std::size_t i = 0; i < settings.browsers.size(); ++i) {
        store.writeString(kBrowser, browserKey("showBrowserName", i),
                          settings.browsers[i].showBrowserName);
        store.writeString(kBrowser, browserKey("BrowserPath", i), settings.browsers[i].BrowserPath);
    }
}

}  // namespace

AppSettings defaultAppSettings() {
    AppSettings settings;
    settings.panelString = encodeCp932("適当な文字列です。");
    return settings;
}

void loadSettingsFile(const std::filesystem::path& iniPath, AppSettings& settings) {
    const IniStore store = IniStore::open(iniPath);
    // The assignment comes after opening and reading, so an exception from either leaves the
    // caller's settings as they were.
    settings = readSettings(store);
    // Rewritten every time, so a missing file exists afterwards and comments and stray blanks go.
    store.save(iniPath);
}

bool readSettingsFile(const std::filesystem::path& iniPath, AppSettings& settings) {
    bool cutAtNul = false;
    const IniStore store = IniStore::open(iniPath, cutAtNul);
    settings = readSettings(store);
    return cutAtNul;
}

void normaliseSettingsFile(const std::filesystem::path& iniPath) {
    // Opens the file again, so what gets rewritten is its content at this moment, not what an
    // earlier readSettingsFile saw.
    IniStore::open(iniPath).save(iniPath);
}

bool isSettingsFileCutAtNul(const std::filesystem::path& iniPath) {
    bool cutAtNul = false;
    IniStore::open(iniPath, cutAtNul);
    return cutAtNul;
}

AppSettings loadSettingsFile(const std::filesystem::path& iniPath) {
    AppSettings settings;
    // If the rewrite throws, the values read are lost with the local; a caller that wants to keep
    // them uses the two-argument form.
    loadSettingsFile(iniPath, settings);
    return settings;
}

void writeSettings(IniStore& store, const AppSettings& settings) { writeKeys(store, settings); }

void saveSettingsFile(const std::filesystem::path& iniPath, const AppSettings& settings,
                      NewFileAccess access) {
    IniStore store = IniStore::open(iniPath);
    writeKeys(store, settings);
    store.save(iniPath, access);
}

}  // namespace pigmix
