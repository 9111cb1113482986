// The additions' keys in the settings file: absent while at their defaults, read tolerantly,
// and leaving everything else in the file as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>
#include <functional>

#include "export/app_settings.h"
#include "export/ini_store.h"
#include "export_test_support.h"

namespace pigmix {
namespace {

using testing::crlf;
using testing::fileBytes;
using testing::putFile;
using testing::sj;

// A settings file as the described program leaves it (the defaults), with a foreign key and a
// foreign section that must survive every rewrite.
std::vector<std::string> describedAllSection() {
    // These values must equal defaultAppSettings, because the first test loads this file and
    // compares the two. futureKey closes the section, so added lines are expected after it.
    return {"[ALL]",
            "showFavFormAppliRun=0",
            "showColFormAppliRun=0",
            "autoSaveFavItemOnExit=1",
            "showFavFormAddItem=1",
            "showFavToolbar=1",
            "showFavToolbarWithFlat=0",
            "autoSaveTempDataRadioGroup=2",
            "baseSelectorName=dumName",
            "dafaultCSSName=hoge.css",
            "defaultHTMLName=hoge.html",
            "panelString=" + sj("適当な文字列です。"),
            "futureKey=kept"};
}

// The leading empty string is the blank line between sections, the last one the blank line that
// closes the file. Each browser has both of its keys even when they are empty.
std::vector<std::string> describedRest() {
    std::vector<std::string> lines = {"", "[Browser]"};
    for (int i = 1; i <= 5; ++i) {
        lines.push_back("showBrowserName" + std::to_string(i) + "=");
        lines.push_back("BrowserPath" + std::to_string(i) + "=");
    }
    lines.insert(lines.end(), {"", "[Other]", "x=1", ""});
    return lines;
}

// addedLines land after futureKey, at the very end of ALL and before the blank line ahead of
// [Browser]. With none given, the result is the file at its defaults.
std::string describedFile(const std::vector<std::string>& addedLines = {}) {
    std::vector<std::string> lines = describedAllSection();
    lines.insert(lines.end(), addedLines.begin(), addedLines.end());
    const auto rest = describedRest();
    lines.insert(lines.end(), rest.begin(), rest.end());
    return crlf(lines);
}

// Loading rewrites the file as well, so the final comparison covers two writes: neither may add a
// key for an addition that stands at its default.
TEST(AddedSettingsTest, DefaultsWriteNoKeyAndAnUntouchedFileStaysByteForByte) {
    testing::TempFolder folder;
    const auto path = folder / "pigmix.ini";
    const AppSettings defaults = defaultAppSettings();
    // The defaults are pinned as literals because a key is absent at its default: changing one
    // would alter what files without that key mean.
    EXPECT_TRUE(defaults.additions.contrast.showContrast);
    EXPECT_FALSE(defaults.additions.contrast.minRatioOn);
    EXPECT_EQ(defaults.additions.contrast.minRatio, 4.5);
    EXPECT_FALSE(defaults.additions.contrast.exportContrast);
    EXPECT_FALSE(defaults.additions.vision.deficiency.has_value());
    EXPECT_EQ(defaults.additions.vision.severityPercent, 100);
    EXPECT_EQ(defaults.additions.language, InterfaceLanguage::Japanese);

    putFile(path, describedFile());
    const AppSettings read = loadSettingsFile(path);
    EXPECT_EQ(read, defaults);
    saveSettingsFile(path, read);
    EXPECT_EQ(fileBytes(path), describedFile());
}

// Each added value on its own: one line at the end of "ALL" in a file that is otherwise as
// before, read back as set, and gone again once the value is back at its default.
TEST(AddedSettingsTest, EachKeyIsWrittenOnlyWhileNotAtItsDefault) {
    struct Case {
        std::function<void(AddedSettings&)> change;
        std::string line;
    };
    const Case cases[] = {
        {[](AddedSettings& s) { s.contrast.showContrast = false; }, "showContrast=0"},
        {[](AddedSettings& s) { s.contrast.minRatioOn = true; }, "minContrastRatioOn=1"},
        {[](AddedSettings& s) { s.contrast.minRatio = 7.0; }, "minContrastRatio=7.0"},
        {[](AddedSettings& s) { s.contrast.minRatio = 21.0; }, "minContrastRatio=21.0"},
        {[](AddedSettings& s) { s.contrast.exportContrast = true; }, "exportContrast=1"},
        {[](AddedSettings& s) { s.contrast.everyReader = true; }, "minContrastEveryReader=1"},
        {[](AddedSettings& s) { s.vision.deficiency = VisionDeficiency::Protan; },
         "visionKind=protan"},
        {[](AddedSettings& s) { s.vision.deficiency = VisionDeficiency::Deutan; },
         "visionKind=deutan"},
        {[](AddedSettings& s) { s.vision.deficiency = VisionDeficiency::Tritan; },
         "visionKind=tritan"},
        {[](AddedSettings& s) { s.vision.deficiency = VisionDeficiency::Achromat; },
         "visionKind=achromat"},
        {[](AddedSettings& s) { s.vision.severityPercent = 0; }, "visionSeverity=0"},
        {[](AddedSettings& s) { s.vision.severityPercent = 35; }, "visionSeverity=35"},
        {[](AddedSettings& s) { s.language = InterfaceLanguage::English; }, "language=en"},
    };
    testing::TempFolder folder;
    const auto path = folder / "pigmix.ini";
    for (const Case& c : cases) {
        putFile(path, describedFile());
        AppSettings settings = loadSettingsFile(path);
        c.change(settings.additions);
        saveSettingsFile(path, settings);
        EXPECT_EQ(fileBytes(path), describedFile({c.line})) << c.line;
        EXPECT_EQ(loadSettingsFile(path), settings) << c.line;
        // Read again and saved unchanged: the same bytes.
        saveSettingsFile(path, loadSettingsFile(path));
        EXPECT_EQ(fileBytes(path), describedFile({c.line})) << c.line;

        settings.additions = AddedSettings{};
        saveSettingsFile(path, settings);
        EXPECT_EQ(fileBytes(path), describedFile()) << c.line;
    }

    // All at once, in one fixed order, from a file written from scratch: the described keys
    // first, exactly as before.
    putFile(path, "");
    AppSettings settings = defaultAppSettings();
    for (const Case& c : cases) c.change(settings.additions);
    saveSettingsFile(path, settings);
    const std::string written = fileBytes(path);
    const std::string added =
        crlf({"showContrast=0", "minContrastRatioOn=1", "minContrastRatio=21.0", "exportContrast=1",
              "minContrastEveryReader=1", "visionKind=achromat", "visionSeverity=35", "language=en"});
    EXPECT_NE(written.find("panelString=" + sj("適当な文字列です。") + "\r\n" + added +
                           "\r\n[Browser]\r\n"),
              std::string::npos)
        << written;
    EXPECT_EQ(loadSettingsFile(path), settings);
}

TEST(AddedSettingsTest, ValuesAreReadTolerantly) {
    struct Case {
        std::string line;
        std::function<bool(const AddedSettings&)> holds;
    };
    // $ marks hexadecimal, so $20 is 32, and -1 counts as true because it is not zero. A ratio
    // goes to the nearest half: 4.74 lies nearer 4.5, while 4.75 is halfway and goes up to 5. It
    // is then kept within 1 to 21, so .5 becomes 1 and 30 becomes 21. Text has to be readable as a
    // whole: 7.0x gives the default 4.5 and not 7, 50% gives the default 100 and not 50, and 1e1
    // is not taken as 10.
    const Case cases[] = {
        {"showContrast=0", [](const AddedSettings& s) { return !s.contrast.showContrast; }},
        {"SHOWCONTRAST=$0", [](const AddedSettings& s) { return !s.contrast.showContrast; }},
        {"showContrast=off", [](const AddedSettings& s) { return s.contrast.showContrast; }},
        {"minContrastRatioOn=-1", [](const AddedSettings& s) { return s.contrast.minRatioOn; }},
        {"minContrastRatioOn=yes", [](const AddedSettings& s) { return !s.contrast.minRatioOn; }},
        {"minContrastRatio=7", [](const AddedSettings& s) { return s.contrast.minRatio == 7.0; }},
        {"minContrastRatio=+3.0", [](const AddedSettings& s) { return s.contrast.minRatio == 3; }},
        {"minContrastRatio=4.74",
         [](const AddedSettings& s) { return s.contrast.minRatio == 4.5; }},
        {"minContrastRatio=4.75", [](const AddedSettings& s) { return s.contrast.minRatio == 5; }},
        {"minContrastRatio=.5", [](const AddedSettings& s) { return s.contrast.minRatio == 1; }},
        {"minContrastRatio=30", [](const AddedSettings& s) { return s.contrast.minRatio == 21; }},
        {"minContrastRatio=-2", [](const AddedSettings& s) { return s.contrast.minRatio == 1; }},
        {"minContrastRatio=4,5", [](const AddedSettings& s) { return s.contrast.minRatio == 4.5; }},
        {"minContrastRatio=7.0x",
         [](const AddedSettings& s) { return s.contrast.minRatio == 4.5; }},
        {"minContrastRatio=inf", [](const AddedSettings& s) { return s.contrast.minRatio == 4.5; }},
        {"minContrastRatio=nan", [](const AddedSettings& s) { return s.contrast.minRatio == 4.5; }},
        {"minContrastRatio=1e1", [](const AddedSettings& s) { return s.contrast.minRatio == 4.5; }},
        {"minContrastRatio=", [](const AddedSettings& s) { return s.contrast.minRatio == 4.5; }},
        {"visionKind=Deutan",
         [](const AddedSettings& s) { return s.vision.deficiency == VisionDeficiency::Deutan; }},
        {"visionKind=normal", [](const AddedSettings& s) { return !s.vision.deficiency; }},
        {"visionKind=2", [](const AddedSettings& s) { return !s.vision.deficiency; }},
        {"visionSeverity=150",
         [](const AddedSettings& s) { return s.vision.severityPercent == 100; }},
        {"visionSeverity=-5", [](const AddedSettings& s) { return s.vision.severityPercent == 0; }},
        {"visionSeverity=$20",
         [](const AddedSettings& s) { return s.vision.severityPercent == 32; }},
        {"visionSeverity=50%",
         [](const AddedSettings& s) { return s.vision.severityPercent == 100; }},
        {"language=EN",
         [](const AddedSettings& s) { return s.language == InterfaceLanguage::English; }},
        {"language=english",
         [](const AddedSettings& s) { return s.language == InterfaceLanguage::Japanese; }},
    };
    for (const Case& c : cases) {
        // Parsing from text keeps files out of this test, and the lower-case [all] shows that the
        // section name matches regardless of case.
        const IniStore store = IniStore::fromText(crlf({"[all]", c.line}));
        EXPECT_TRUE(c.holds(readAddedSettings(store))) << c.line;
    }
    // Only in "ALL".
    const IniStore elsewhere = IniStore::fromText(crlf({"[Browser]", "showContrast=0"}));
    EXPECT_EQ(readAddedSettings(elsewhere), AddedSettings{});
}

// A save may change a line only when the value differs from what that line reads as. 30 reads as
// 21, so saving 21 leaves the text 30 alone, while saving 7.5 replaces it.
TEST(AddedSettingsTest, StoredTextsAreTouchedOnlyWhenTheValueDiffers) {
    struct Case {
        std::string stored;  // the key's line in the file
        std::function<void(AddedSettings&)> change;
        std::string afterSave;  // the line after saving, or "" for none
    };
    const auto none = [](AddedSettings&) {};
    // Being at the default does not by itself remove a line: showContrast=1 stays because it
    // already reads as true, whereas showContrast=0 goes once the value is true.
    const Case cases[] = {
        // Read as the value it holds: left as it is spelt, the explicit default too.
        {"minContrastRatio=7", none, "minContrastRatio=7"},
        {"showContrast=1", none, "showContrast=1"},
        {"visionKind=Protan", none, "visionKind=Protan"},
        // Out of range or off the step, but read the same every time: left too.
        {"minContrastRatio=30", none, "minContrastRatio=30"},
        {"visionSeverity=200", none, "visionSeverity=200"},
        // A value changed here is written in its own spelling.
        {"minContrastRatio=30", [](AddedSettings& s) { s.contrast.minRatio = 7.5; },
         "minContrastRatio=7.5"},
        // Back at the default: the key goes.
        {"showContrast=0", [](AddedSettings& s) { s.contrast.showContrast = true; }, ""},
        {"language=en", [](AddedSettings& s) { s.language = InterfaceLanguage::Japanese; }, ""},
        // A text this version cannot read (a later version's, say) stays while the value is at
        // its default, and gives way to a value set here.
        {"visionKind=monochrome", none, "visionKind=monochrome"},
        {"language=fr", none, "language=fr"},
        {"visionKind=monochrome",
         [](AddedSettings& s) { s.vision.deficiency = VisionDeficiency::Tritan; },
         "visionKind=tritan"},
    };
    testing::TempFolder folder;
    const auto path = folder / "pigmix.ini";
    for (const Case& c : cases) {
        putFile(path, describedFile({c.stored}));
        AppSettings settings = loadSettingsFile(path);
        c.change(settings.additions);
        saveSettingsFile(path, settings);
        // An empty afterSave has to become an empty list: a vector holding one empty string would
        // make describedFile expect a blank line instead of no line.
        const std::vector<std::string> expected =
            c.afterSave.empty() ? std::vector<std::string>{} : std::vector{c.afterSave};
        EXPECT_EQ(fileBytes(path), describedFile(expected)) << c.stored;
    }

    // A key that stands twice goes with both lines, so it reads as the default afterwards.
    putFile(path, describedFile({"exportContrast=1", "exportContrast=1"}));
    AppSettings settings = loadSettingsFile(path);
    EXPECT_TRUE(settings.additions.contrast.exportContrast);
    // If just one of the two lines were removed, the other would still read as 1 and bring the
    // setting back at the next load.
    settings.additions.contrast.exportContrast = false;
    saveSettingsFile(path, settings);
    EXPECT_EQ(fileBytes(path), describedFile());
}

TEST(AddedSettingsTest, RatioAndSeverityAreNormalisedAndLanguagesNamed) {
    struct Case {
        double given, expected;
    };
    // Values go to the nearest half and stay within 1 to 21: 1.24 lies nearer 1.0, 1.25 is halfway
    // and goes up to 1.5, and 20.76 goes to 21.0. Minus infinity ends at the lower limit, but NaN
    // has no nearest limit and gives the default 4.5.
    for (const Case& c : std::initializer_list<Case>{{0.0, 1.0},
                                                     {1.24, 1.0},
                                                     {1.25, 1.5},
                                                     {4.5, 4.5},
                                                     {20.76, 21.0},
                                                     {99.0, 21.0},
                                                     {-INFINITY, 1.0},
                                                     {NAN, 4.5}})
        EXPECT_EQ(normalisedMinContrastRatio(c.given), c.expected) << c.given;
    EXPECT_EQ(normalisedVisionSeverity(-1), 0);
    EXPECT_EQ(normalisedVisionSeverity(101), 100);
    // Codes match regardless of case, as En shows. An unknown one gives nullopt and not Japanese,
    // so a caller can tell it from a real ja.
    EXPECT_EQ(languageFromCode("ja"), InterfaceLanguage::Japanese);
    EXPECT_EQ(languageFromCode("En"), InterfaceLanguage::English);
    EXPECT_EQ(languageFromCode("de"), std::nullopt);
    EXPECT_EQ(languageCode(InterfaceLanguage::English), "en");
    // Having no deficiency has a code of its own, and reading visionKind=normal gives an empty
    // optional again.
    EXPECT_EQ(visionKindCode(std::nullopt), "normal");
    EXPECT_EQ(visionKindCode(VisionDeficiency::Achromat), "achromat");
}

TEST(AddedSettingsTest, TheLanguageOfALocale) {
    struct Case {
        const char *lcAll, *lcMessages, *lang, *languageList;
        InterfaceLanguage expected;
    };
    constexpr auto ja = InterfaceLanguage::Japanese, en = InterfaceLanguage::English;
    const Case cases[] = {
        {"", "", "", "", ja},
        {"", "", "C", "", ja},
        {"C.UTF-8", "", "en_US.UTF-8", "", ja},
        {"POSIX", "", "", "en", ja},  // LANGUAGE counts only beside a real locale
        {"", "", "ja_JP.UTF-8", "", ja},
        {"", "", "en_US.UTF-8", "", en},
        {"", "", "en", "", en},
        {"", "", "en_GB@euro", "", en},
        {"", "en_GB.UTF-8", "ja_JP.UTF-8", "", en},
        {"ja_JP.eucJP", "en_GB.UTF-8", "en_US.UTF-8", "", ja},
        {"", "", "de_DE.UTF-8", "", ja},
        {"", "", "de_DE.UTF-8", "de:en:ja", en},
        {"", "", "en_US.UTF-8", "fr:ja", ja},
        {"", "", "en_US.UTF-8", "fr:de", en},
    };
    for (const Case& c : cases)
        EXPECT_EQ(interfaceLanguageOfLocale(c.lcAll, c.lcMessages, c.lang, c.languageList),
                  c.expected)
            << c.lcAll << "|" << c.lcMessages << "|" << c.lang << "|" << c.languageList;
}

// On an English desktop the language nobody chose is English: read so from a file without the
// key and not written, so the file stays as it was; a choice of Japanese is written.
TEST(AddedSettingsTest, TheLanguageNobodyChoseIsTheSystemsAndIsNotWritten) {
    struct Locale {
        Locale() {
            for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) {
                if (const char* value = std::getenv(name)) kept.emplace_back(name, value);
                ::unsetenv(name);
            }
            if (const char* value = std::getenv("LANG")) kept.emplace_back("LANG", value);
            ::setenv("LANG", "en_US.UTF-8", 1);
        }
        ~Locale() {
            ::unsetenv("LANG");
            for (const auto& [name, value] : kept) ::setenv(name.c_str(), value.c_str(), 1);
        }
        std::vector<std::pair<std::string, std::string>> kept;
    } english;
    ASSERT_EQ(systemInterfaceLanguage(), InterfaceLanguage::English);

    testing::TempFolder folder;
    const auto path = folder / "pigmix.ini";
    putFile(path, describedFile());
    AppSettings settings = loadSettingsFile(path);
    EXPECT_EQ(settings.additions.language, InterfaceLanguage::English);
    saveSettingsFile(path, settings);
    EXPECT_EQ(fileBytes(path), describedFile());

    settings.additions.language = InterfaceLanguage::Japanese;
    saveSettingsFile(path, settings);
    EXPECT_EQ(fileBytes(path), describedFile({"language=ja"}));
    EXPECT_EQ(loadSettingsFile(path).additions.language, InterfaceLanguage::Japanese);
}

}  // namespace
}  // namespace pigmix
