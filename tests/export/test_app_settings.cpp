/*
 * Checks how the settings file is read, tidied and written, using real files in temporary folders.
 * loadSettingsFile reads the values and at once rewrites the file in a regular layout, while
 * readSettingsFile only reads and reports whether a NUL byte cut the text short. saveSettingsFile
 * writes the known keys in their own spelling and keeps foreign lines in place. The tests
 * therefore compare bytes after loading and again after saving, since each step may change them.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "export/app_settings.h"
#include "export_test_support.h"
#include "text/file_io.h"

namespace pigmix {
namespace {

using testing::crlf;
using testing::fileBytes;
using testing::putFile;
using testing::sj;

TEST(AppSettingsTest, MissingFileGivesTheDefaultsAndLeavesAnEmptyFile) {
    testing::TempFolder folder;
    const auto path = folder / "pigmix.ini";
    const AppSettings settings = loadSettingsFile(path);

    // The values are spelled out instead of taken from defaultAppSettings, so a changed default
    // shows up. Browsers and additions keep what AppSettings is constructed with.
    AppSettings expected;
    expected.showFavFormAppliRun = false;
    expected.showColFormAppliRun = false;
    expected.autoSaveFavItemOnExit = true;
    expected.showFavFormAddItem = true;
    expected.showFavToolbar = true;
    expected.showFavToolbarWithFlat = false;
    expected.autoSaveTempDataRadioGroup = 2;
    expected.baseSelectorName = "dumName";
    expected.dafaultCSSName = "hoge.css";
    expected.defaultHTMLName = "hoge.html";
    // "適当な文字列です。" in CP932, spelled out so the codec is not checked against itself.
    expected.panelString =
        "\x93K\x93\x96\x82\xc8\x95\xb6\x8e\x9a\x97\xf1\x82\xc5\x82\xb7\x81"
        "B";
    EXPECT_EQ(settings, expected);
    EXPECT_EQ(defaultAppSettings(), expected);
    // fileBytes returns an empty string for a missing file too, so existence has to be asserted
    // before the empty content means anything.
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(fileBytes(path), "");
}

TEST(AppSettingsTest, HandWrittenFileIsReadAndRewrittenKeepingWhatIsNotOurs) {
    testing::TempFolder folder;
    const auto path = folder / "pigmix.ini";
    // Loading rewrites the file in place, so the test works on a copy and the shared data file
    // stays as it is.
    std::filesystem::copy_file(testing::dataFile("export_settings.ini"), path);

    AppSettings settings = loadSettingsFile(path);
    EXPECT_TRUE(settings.showFavFormAppliRun);           // "1" padded by blanks and a tab
    EXPECT_FALSE(settings.showColFormAppliRun);          // "true" is no integer: the default
    EXPECT_TRUE(settings.autoSaveFavItemOnExit);         // missing
    EXPECT_FALSE(settings.showFavToolbar);               // 0x0
    EXPECT_TRUE(settings.showFavToolbarWithFlat);        // -1, the first of two equal keys
    EXPECT_EQ(settings.autoSaveTempDataRadioGroup, -1);  // -3 clamped
    EXPECT_EQ(settings.baseSelectorName, "dumName");
    EXPECT_EQ(settings.dafaultCSSName, "sheet.css");  // not the "defaultCSSName" beside it
    EXPECT_EQ(settings.defaultHTMLName, "hoge.html");
    EXPECT_EQ(settings.panelString, sj("色見本です"));  // capital key, blanks trimmed
    EXPECT_EQ(settings.browsers[0].showBrowserName, "Firefox");
    EXPECT_EQ(settings.browsers[0].BrowserPath, "");  // a name without a path is fine
    EXPECT_EQ(settings.browsers[1].BrowserPath, "/usr/bin/chromium");

    // Loading alone changes the layout and not the values: true, 0x0 and -3 still stand as texts,
    // although the last reads as -1, and missing keys are not added.
    EXPECT_EQ(fileBytes(path), crlf({"[all]",
                                     "showFavFormAppliRun=1",
                                     "showColFormAppliRun=true",
                                     "showFavToolbar=0x0",
                                     "showFavToolbarWithFlat=-1",
                                     "SHOWFAVTOOLBARWITHFLAT=0",
                                     "autoSaveTempDataRadioGroup=-3",
                                     "PANELSTRING=" + sj("色見本です"),
                                     "defaultCSSName=wrong.css",
                                     "dafaultCSSName=sheet.css",
                                     "foreignKey=kept",
                                     "a line without equals",
                                     "",
                                     "[Browser]",
                                     "showBrowserName1=Firefox",
                                     "BrowserPath2=/usr/bin/chromium",
                                     "",
                                     "[Other]",
                                     "x=y",
                                     ""}));

    settings.baseSelectorName = "box";
    settings.browsers[2].showBrowserName = "w3m";
    saveSettingsFile(path, settings);
    // Saving gives the first line of a known key its plain value and own spelling: true and 0x0
    // become 0, -1 becomes 1, -3 becomes -1 and PANELSTRING turns into panelString. The second
    // SHOWFAVTOOLBARWITHFLAT stays, since the first is the one read. Missing keys go to the end of
    // their section, which is why BrowserPath1 follows BrowserPath2. Unlike the additions, these
    // keys are written even at their defaults.
    EXPECT_EQ(fileBytes(path), crlf({"[all]",
                                     "showFavFormAppliRun=1",
                                     "showColFormAppliRun=0",
                                     "showFavToolbar=0",
                                     "showFavToolbarWithFlat=1",
                                     "SHOWFAVTOOLBARWITHFLAT=0",
                                     "autoSaveTempDataRadioGroup=-1",
                                     "panelString=" + sj("色見本です"),
                                     "defaultCSSName=wrong.css",
                                     "dafaultCSSName=sheet.css",
                                     "foreignKey=kept",
                                     "a line without equals",
                                     "autoSaveFavItemOnExit=1",
                                     "showFavFormAddItem=1",
                                     "baseSelectorName=box",
                                     "defaultHTMLName=hoge.html",
                                     "",
                                     "[Browser]",
                                     "showBrowserName1=Firefox",
                                     "BrowserPath2=/usr/bin/chromium",
                                     "BrowserPath1=",
                                     "showBrowserName2=",
                                     "showBrowserName3=w3m",
                                     "BrowserPath3=",
                                     "showBrowserName4=",
                                     "BrowserPath4=",
                                     "showBrowserName5=",
                                     "BrowserPath5=",
                                     "",
                                     "[Other]",
                                     "x=y",
                                     ""}));
    EXPECT_EQ(loadSettingsFile(path), settings);
}

TEST(AppSettingsTest, IntegerAndBooleanValuesFallBackAndClamp) {
    struct Case {
        const char* line;
        int radio;     // autoSaveTempDataRadioGroup read back
        bool toolbar;  // showFavToolbar read back (default true)
    };
    // Each row sets one key, so the other column has to show its default, 2 or true. -3 is raised
    // to the lower limit -1, and 7 comes back as 2. Text that is no integer gives the default,
    // which is the reason showFavToolbar=true reads as true.
    const Case cases[] = {
        {"autoSaveTempDataRadioGroup=7", 2, true},
        {"autoSaveTempDataRadioGroup=-3", -1, true},
        {"autoSaveTempDataRadioGroup=abc", 2, true},
        {"autoSaveTempDataRadioGroup=0", 0, true},
        {"autoSaveTempDataRadioGroup=$1", 1, true},
        {"autoSaveTempDataRadioGroup=-1", -1, true},
        {"autoSaveTempDataRadioGroup=", 2, true},
        {"showFavToolbar=true", 2, true},
        {"showFavToolbar=0x0", 2, false},
        {"showFavToolbar=-1", 2, true},
        {"showFavToolbar=0", 2, false},
        {"showFavToolbar=$0", 2, false},
        {"SHOWFAVTOOLBAR=0", 2, false},
    };
    testing::TempFolder folder;
    const auto path = folder / "pigmix.ini";
    for (const Case& c : cases) {
        putFile(path, crlf({"[ALL]", c.line}));
        const AppSettings settings = loadSettingsFile(path);
        EXPECT_EQ(settings.autoSaveTempDataRadioGroup, c.radio) << c.line;
        EXPECT_EQ(settings.showFavToolbar, c.toolbar) << c.line;
    }
    // A key in the wrong section is not found.
    putFile(path, crlf({"[Browser]", "showFavToolbar=0", "[ALL]", "showBrowserName1=x"}));
    const AppSettings settings = loadSettingsFile(path);
    EXPECT_TRUE(settings.showFavToolbar);
    EXPECT_EQ(settings.browsers[0].showBrowserName, "");
}

TEST(AppSettingsTest, FileWrittenFromScratchHoldsTheKeysInOrderAndOtherToolsReadIt) {
    testing::TempFolder folder;
    const auto path = folder / "pigmix.ini";
    AppSettings settings = defaultAppSettings();
    settings.showColFormAppliRun = true;
    settings.autoSaveTempDataRadioGroup = 0;
    // A CP932 name and a path with a blank both have to be stored bare, without quotes or escapes.
    settings.browsers[0] = {sj("火狐"), "/opt/My Browser/run"};
    saveSettingsFile(path, settings);

    std::vector<std::string> expected = {"[ALL]",
                                         "showFavFormAppliRun=0",
                                         "showColFormAppliRun=1",
                                         "autoSaveFavItemOnExit=1",
                                         "showFavFormAddItem=1",
                                         "showFavToolbar=1",
                                         "showFavToolbarWithFlat=0",
                                         "autoSaveTempDataRadioGroup=0",
                                         "baseSelectorName=dumName",
                                         "dafaultCSSName=hoge.css",
                                         "defaultHTMLName=hoge.html",
                                         "panelString=" + sj("適当な文字列です。"),
                                         "",
                                         "[Browser]",
                                         "showBrowserName1=" + sj("火狐"),
                                         "BrowserPath1=/opt/My Browser/run"};
    for (int i = 2; i <= 5; ++i) {
        expected.push_back("showBrowserName" + std::to_string(i) + "=");
        expected.push_back("BrowserPath" + std::to_string(i) + "=");
    }
    expected.push_back("");
    EXPECT_EQ(fileBytes(path), crlf(expected));

    // The byte comparison above has run by now, so without Python only the cross-check by another
    // parser is skipped.
    if (!testing::havePython()) GTEST_SKIP() << "python3 is not installed";
    // By default configparser lower-cases keys and treats % specially, so both are switched off.
    // The file is decoded as CP932 and printed as UTF-8, which lets the output be compared with
    // the plain literals below.
    const auto printed = testing::runPython(folder.path(), R"(
import configparser, sys
parser = configparser.ConfigParser(interpolation=None)
parser.optionxform = str
with open(sys.argv[1], encoding="cp932") as f:
    parser.read_file(f)
sys.stdout.reconfigure(encoding="utf-8")
for section in parser.sections():
    for key, value in parser.items(section):
        print(f"{section}.{key}={value}")
)",
                                            {path.string()});
    // The next check dereferences the optional, which is empty when the script failed, so the test
    // has to stop here.
    ASSERT_TRUE(printed.has_value());
    EXPECT_EQ(*printed,
              "ALL.showFavFormAppliRun=0\nALL.showColFormAppliRun=1\n"
              "ALL.autoSaveFavItemOnExit=1\nALL.showFavFormAddItem=1\nALL.showFavToolbar=1\n"
              "ALL.showFavToolbarWithFlat=0\nALL.autoSaveTempDataRadioGroup=0\n"
              "ALL.baseSelectorName=dumName\nALL.dafaultCSSName=hoge.css\n"
              "ALL.defaultHTMLName=hoge.html\nALL.panelString=適当な文字列です。\n"
              "Browser.showBrowserName1=火狐\nBrowser.BrowserPath1=/opt/My Browser/run\n"
              "Browser.showBrowserName2=\nBrowser.BrowserPath2=\n"
              "Browser.showBrowserName3=\nBrowser.BrowserPath3=\n"
              "Browser.showBrowserName4=\nBrowser.BrowserPath4=\n"
              "Browser.showBrowserName5=\nBrowser.BrowserPath5=\n");
}

// This needs the overload that takes a reference: it throws after filling settings, where one that
// returns its result would hand nothing back.
TEST(AppSettingsTest, ValuesReadStayWhenTheRewriteFails) {
    testing::TempFolder folder;
    const auto path = folder / "pigmix.ini";
    putFile(path, crlf({"[ALL]", "baseSelectorName=kept"}));
    AppSettings settings = defaultAppSettings();
    {
        // Readable, not rewritable: writes beyond a few bytes fail, even for root.
        std::signal(SIGXFSZ, SIG_IGN);
        // With the signal ignored, a write past the limit returns an error instead of ending the
        // process, and that error surfaces as FileError. The old limit is kept so that it can be
        // put back.
        rlimit saved{};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        // Only the soft limit drops. The hard one must stay, since a process without privileges
        // could not raise it again. Eight bytes are fewer than the file needs, so the rewrite is
        // bound to fail.
        small.rlim_cur = 8;
        ::setrlimit(RLIMIT_FSIZE, &small);
        EXPECT_THROW(loadSettingsFile(path, settings), FileError);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        // Limit and signal handling hold for the whole process, so both are put back before other
        // tests write files. EXPECT_THROW catches what the call throws, so this point is reached
        // even when the check fails.
        std::signal(SIGXFSZ, SIG_DFL);
    }
    EXPECT_EQ(settings.baseSelectorName, "kept");
    // A rewritten file would end in a blank line, so these bytes show the old content intact and
    // not cut at the limit.
    EXPECT_EQ(fileBytes(path), crlf({"[ALL]", "baseSelectorName=kept"}));
}

TEST(AppSettingsTest, AFileCutAtANulIsToldAndNotRewrittenUntilAsked) {
    testing::TempFolder folder;
    const auto path = folder / "pigmix.ini";
    // The NUL needs an explicit length: built from the bare literal, that string would be empty.
    const std::string bytes =
        crlf({"[ALL]", "baseSelectorName=kept"}) + std::string("\0", 1) + crlf({"lost=1"});
    putFile(path, bytes);
    AppSettings settings = defaultAppSettings();
    // True means the text was cut. Values ahead of the NUL are still read, and unlike
    // loadSettingsFile this call leaves the file alone.
    EXPECT_TRUE(readSettingsFile(path, settings));
    EXPECT_EQ(settings.baseSelectorName, "kept");
    EXPECT_EQ(fileBytes(path), bytes);
    EXPECT_TRUE(isSettingsFileCutAtNul(path));

    normaliseSettingsFile(path);  // once the user agreed
    // Everything from the NUL on is gone, lost=1 included, and the regular layout adds the closing
    // blank line.
    EXPECT_EQ(fileBytes(path), crlf({"[ALL]", "baseSelectorName=kept", ""}));
    EXPECT_FALSE(isSettingsFileCutAtNul(path));
    EXPECT_FALSE(readSettingsFile(path, settings));
    EXPECT_FALSE(isSettingsFileCutAtNul(folder / "none.ini"));
}

TEST(AppSettingsTest, TextsEndingInALoneLeadByteSurviveStartAndExit) {
    testing::TempFolder folder;
    const auto path = folder / "pigmix.ini";
    AppSettings settings = defaultAppSettings();
    // 81 and E0 are CP932 lead bytes, so a reader that paired them with the next byte would
    // swallow the CR of the line end. Both values have to come back unchanged all the same.
    settings.panelString = "text\x81";
    settings.browsers[0].showBrowserName = "\xE0";
    saveSettingsFile(path, settings);
    const std::string first = fileBytes(path);
    // Several rounds expose a change that creeps in with each start and exit, such as a byte
    // gained or lost every time.
    for (int cycle = 0; cycle < 3; ++cycle) {
        EXPECT_EQ(loadSettingsFile(path), settings) << cycle;
        saveSettingsFile(path, settings);
        EXPECT_EQ(fileBytes(path), first) << cycle;
    }
}

TEST(AppSettingsTest, UnwritableFileReportsTheSettingsPath) {
    testing::TempFolder folder;
    const auto path = folder / "missing-folder" / "pigmix.ini";
    try {
        saveSettingsFile(path, defaultAppSettings());
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        // Saving does not create the missing folder, and the message has to name the path the
        // caller passed and give the reason.
        EXPECT_EQ(std::string(error.what()),
                  "ファイル " + path.string() + " を作成できません。フォルダがありません。");
    }
}

}  // namespace
}  // namespace pigmix
