// The export commands of the menu "その他": files written, what they hold, the messages.
#include <QDir>
#include <functional>

#include "export/css_writer.h"
#include "export/html_writer.h"
#include "tests/ui/test_export_support.h"
#include "tests/ui/ui_test_support.h"
#include "ui/fav/fav.h"
#include "ui/session/fav_list_model.h"

namespace {

using pigmix::formatCSS;
using pigmix::formatHTML;
using pigmix::generatedSelectorNames;

// The wording tells which files were made, so a command that reports the wrong set fails on its
// message alone.
const QString kMadeCSS = QStringLiteral("CSS ファイルを作りました。");
const QString kMadeBoth = QStringLiteral("CSS ファイルと HTML ファイルを作りました。");
const QString kMadeHTML = QStringLiteral("HTML ファイルを作りました。");

// Adds the check of the success message that the tests here and the derived fixture below share.
class ExportCommands : public ExportWindowSet {
  protected:
    // The one message shown must be the plain success box with its OK button.
    void expectSuccessMessage(const QString& text) {
        // Comparing with a list of one makes a missing message fail as well as an extra one.
        // ASSERT leaves just this helper; the calling test goes on.
        ASSERT_EQ(shown(), QStringList{text});
        const auto& box = prompts.records.back();
        EXPECT_EQ(box.caption, QStringLiteral("pigmix"));
        EXPECT_EQ(box.kind, pigmix::MessageKind::Plain);
        EXPECT_EQ(box.buttons, pigmix::MessageButtons::Ok);
    }
};

TEST_F(ExportCommands, EachCommandWritesItsFilesThenSaysSo) {
    // Menu items and expected contents are functions so that they are worked out inside the loop,
    // after restart(), fillTempList() and the case's setUp. The table itself is built before any
    // of these has run, when the values would be too early.
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::function<QAction*()> item;
        const char* cssFile;
        const char* htmlFile;  // nullptr: no page is written
        std::function<std::string()> css;
        std::function<std::string()> html;
        QString message;
    };
    // The size is read at the call, so there is one name for each entry the list holds by then.
    const auto tempNames = [this] { return generatedSelectorNames("dumName", tempEntries.size()); };
    const auto favNames = [this] { return generatedSelectorNames("dumName", favourites.size()); };
    const Case cases[] = {
        {"temporary CSS", [] {},
         [this] { return child<QAction>(main(), "generateTempCSSMainMenuItem"); }, "hoge.css",
         nullptr, [&] { return formatCSS(tempEntries, "dumName", dateText()); }, nullptr, kMadeCSS},
        {"temporary together", [] {},
         [this] { return child<QAction>(main(), "generateTempCSSHTMLMainMenuItem"); }, "hoge.css",
         "hoge.html", [&] { return formatCSS(tempEntries, "dumName", dateText()); },
         [&] { return formatHTML(tempNames(), "hoge.css", dateText(), sideTexts(), nullptr); },
         kMadeBoth},
        // The names are read from the settings dialog when the command runs.
        {"temporary together, renamed",
         [this] {
             setCSSName("色見本.css");
             setHTMLName("色見本.html");
             // The base name has to reach both files: the sheet defines classes made from "pair",
             // and the page must use those same names or its blocks would have no style.
             applySettings([](pigmix::AppSettings& values) { values.baseSelectorName = "pair"; });
         },
         [this] { return child<QAction>(main(), "generateTempCSSHTMLMainMenuItem"); }, "色見本.css",
         "色見本.html", [&] { return formatCSS(tempEntries, "pair", dateText()); },
         [&] {
             // The page is Shift_JIS text, so the Japanese sheet name is expected in that encoding
             // while the file is looked up by its Unicode name.
             return formatHTML(generatedSelectorNames("pair", tempEntries.size()), sj("色見本.css"),
                               dateText(), sideTexts(), nullptr);
         },
         kMadeBoth},
        // "fav.css" is the favourites' sheet, whichever list asks for it.
        {"temporary CSS named fav.css", [this] { setCSSName("fav.css"); },
         [this] { return child<QAction>(main(), "generateTempCSSMainMenuItem"); }, "fav.css",
         nullptr, [&] { return formatCSS(favourites, "dumName", dateText()); }, nullptr, kMadeCSS},
        {"favourites CSS", [] {},
         [this] { return child<QAction>(main(), "generateFavCSSMainMenuItem"); }, "fav.css",
         nullptr, [&] { return formatCSS(favourites, "dumName", dateText()); }, nullptr, kMadeCSS},
        {"favourites together", [] {},
         [this] { return child<QAction>(main(), "generateFavCSSHTMLMainMenuItem"); }, "fav.css",
         "fav.html", [&] { return formatCSS(favourites, "dumName", dateText()); },
         [&] { return formatHTML(favNames(), "fav.css", dateText(), sideTexts(), &favourites); },
         kMadeBoth},
        // The favourites' settings names do not matter: their files are always fav.*.
        {"favourites together, temporary names changed", [this] { setCSSName("other.css"); },
         [this] { return child<QAction>(main(), "generateFavCSSHTMLMainMenuItem"); }, "fav.css",
         "fav.html", [&] { return formatCSS(favourites, "dumName", dateText()); },
         [&] { return formatHTML(favNames(), "fav.css", dateText(), sideTexts(), &favourites); },
         kMadeBoth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder listing below allows just this case's files, so each case needs a fresh
        // start; a hoge.css left from an earlier one would fail the favourites cases.
        restart();
        fillTempList();
        // Comes after the restart, which would otherwise undo the names and settings the case has
        // chosen.
        c.setUp();
        choose(c.item());
        expectSuccessMessage(c.message);
        bool exists = false;
        // The flag tells a missing file from an empty one, which the bytes alone cannot.
        EXPECT_EQ(readProgramFile(QString::fromUtf8(c.cssFile), &exists), c.css());
        EXPECT_TRUE(exists);
        if (c.htmlFile) {
            EXPECT_EQ(readProgramFile(QString::fromUtf8(c.htmlFile), &exists), c.html());
            EXPECT_TRUE(exists);
        }
        // Nothing else appears in the program folder.
        QStringList expected = {"base.css", "emb.txt", "fav.csv", QString::fromUtf8(c.cssFile)};
        if (c.htmlFile) expected << QString::fromUtf8(c.htmlFile);
        expected.removeDuplicates();
        // Both lists are sorted, so the order in which the folder is read does not matter.
        expected.sort();
        QDir folder(programFolder.path());
        QStringList present = folder.entryList(QDir::Files);
        // The settings file is taken out, so a case passes with or without it.
        present.removeAll(QStringLiteral("pigmix.ini"));
        present.sort();
        EXPECT_EQ(present, expected);
    }
}

TEST_F(ExportCommands, FavouritesPageReadsTheSheetAsItStands) {
    // A stale fav.css with more classes than there are favourites: the blocks beyond the list
    // show no name, and the sheet is left as it was.
    const std::string stale = formatCSS(
        std::vector<pigmix::FavItem>(favourites.size() + 1, favourites.front()), "old", "then");
    // Written before the command runs, because this command makes the page alone and takes its
    // class names from the sheet it finds.
    writeProgramFile(QStringLiteral("fav.css"), stale);
    choose(child<QAction>(main(), "generateFavHTMLMainMenuItem"));
    expectSuccessMessage(kMadeHTML);
    EXPECT_EQ(readProgramFile(QStringLiteral("fav.css")), stale);
    // Three names are expected for two favourites, since the sheet was made with one entry more.
    // They begin with "old", not with the base name "dumName", which shows that they were read
    // from the sheet and not generated anew.
    EXPECT_EQ(readProgramFile(QStringLiteral("fav.html")),
              formatHTML(generatedSelectorNames("old", 3), "fav.css", dateText(), sideTexts(),
                         &favourites));
}

TEST_F(ExportCommands, DateTextFollowsTheClockAndTheTimeLocale) {
    struct Case {
        const char* locale;
        std::string date;
    };
    // The clock gives the same moment in both cases, so the locale alone decides between slashes
    // and dashes.
    const Case cases[] = {{"ja_JP.UTF-8", "2004/03/05 14:07:09"},
                          {"C.UTF-8", "2004-03-05 14:07:09"}};
    // LC_ALL belongs to the whole process, so its value is read before the loop overwrites it.
    const QByteArray saved = qgetenv("LC_ALL");
    fillTempList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        qputenv("LC_ALL", c.locale);
        choose(child<QAction>(main(), "generateTempCSSHTMLMainMenuItem"));
        const std::string css = readProgramFile(QStringLiteral("hoge.css"));
        // Just the first line is compared, up to its line break; the entries below it are covered
        // by the test of all commands.
        EXPECT_EQ(css.substr(0, css.find("\r\n")), "/* Generated by pigmix. " + c.date + " */");
        const std::string page = readProgramFile(QStringLiteral("hoge.html"));
        // The label is converted to the page's encoding, while the date is plain ASCII and can be
        // joined on as it is.
        EXPECT_NE(page.find(sj("<p>作成日時：") + c.date + "</p>\r\n"), std::string::npos);
    }
    // At midnight the time is left out.
    clock.set(QDateTime(QDate(2004, 3, 6), QTime(0, 0), Qt::LocalTime));
    qputenv("LC_ALL", "C.UTF-8");
    choose(child<QAction>(main(), "generateTempCSSMainMenuItem"));
    // The expected line has 37 characters and a two-byte line break, 39 in all. The comment must
    // therefore close right after the date, with no 00:00:00 in between.
    EXPECT_EQ(readProgramFile(QStringLiteral("hoge.css")).substr(0, 39),
              "/* Generated by pigmix. 2004-03-06 */\r\n");
    qputenv("LC_ALL", saved);
}

TEST_F(ExportCommands, SubmenusAreEnabledOnlyWhileTheirListHasEntries) {
    const auto states = [this] {
        emit child<QMenu>(main(), "otherMainMenu")->aboutToShow();
        return std::pair(child<QMenu>(main(), "tempMainMenuItem")->menuAction()->isEnabled(),
                         child<QMenu>(main(), "favMainMenuItem")->menuAction()->isEnabled());
    };
    ASSERT_EQ(favForm()->favItemCount(), 2);
    EXPECT_EQ(states(), std::pair(false, true));
    fillTempList();
    EXPECT_EQ(states(), std::pair(true, true));
    prompts.answers.push_back(pigmix::Answer::Ok);
    child<QAction>(main(), "clearPopupItem")->trigger();
    EXPECT_EQ(states(), std::pair(false, true));
    favForm()->favList()->clear();
    EXPECT_EQ(states(), std::pair(false, false));
}

// ---- Failures ---------------------------------------------------------------------------------

TEST_F(ExportCommands, FailuresReportTheFileAndShowNoSuccess) {
    const QString folder = programFolder.path();
    // A command that makes both files writes the sheet before the page. A failure at the page
    // therefore leaves the sheet behind, while a failure at the sheet means that no page is begun.
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        std::function<QAction*()> item;
        QString report;
        std::vector<const char*> written;  // files the command still leaves behind
        std::vector<const char*> notWritten;
    };
    const auto removeFile = [this](const char* name) {
        // Returns the action and does not delete at once, because the table is built before
        // restart() and the file has to go missing after it. The name is captured by value, so it
        // is still there when the action runs.
        return [this, name] { ASSERT_TRUE(QFile::remove(programFilePath(name))); };
    };
    // A folder where the file should go: nothing can be renamed over it.
    const auto blockName = [this](const char* name) {
        // Like removeFile, this gives an action to be run later, once the case has its own folder.
        return [this, name] { ASSERT_TRUE(QDir(programFolder.path()).mkdir(name)); };
    };
    const Case cases[] = {
        {"emb.txt missing",
         removeFile("emb.txt"),
         [this] { return child<QAction>(main(), "generateTempCSSHTMLMainMenuItem"); },
         QStringLiteral("ファイル %1/emb.txt は開けません.").arg(folder),
         {"hoge.css"},
         {"hoge.html"}},
        {"base.css missing",
         removeFile("base.css"),
         [this] { return child<QAction>(main(), "generateFavCSSHTMLMainMenuItem"); },
         QStringLiteral("ファイル %1/base.css は開けません.").arg(folder),
         {"fav.css"},
         {"fav.html"}},
        {"fav.css not yet written",
         [] {},
         [this] { return child<QAction>(main(), "generateFavHTMLMainMenuItem"); },
         QStringLiteral("ファイル %1/fav.css は開けません.").arg(folder),
         {},
         {"fav.html"}},
        {"style sheet cannot be written",
         blockName("hoge.css"),
         [this] { return child<QAction>(main(), "generateTempCSSHTMLMainMenuItem"); },
         QStringLiteral("ファイル %1/hoge.css を作成できません。フォルダです。").arg(folder),
         {},
         {"hoge.html"}},
        {"favourites sheet cannot be written",
         blockName("fav.css"),
         [this] { return child<QAction>(main(), "generateFavCSSMainMenuItem"); },
         QStringLiteral("ファイル %1/fav.css を作成できません。フォルダです。").arg(folder),
         {},
         {}},
        {"page cannot be written",
         blockName("hoge.html"),
         [this] { return child<QAction>(main(), "generateTempCSSHTMLMainMenuItem"); },
         QStringLiteral("ファイル %1/hoge.html を作成できません。フォルダです。").arg(folder),
         {"hoge.css"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        fillTempList();
        // Runs last before the command, when the folder is complete, so the one thing broken is
        // what the case names.
        c.breakIt();
        choose(c.item());
        ASSERT_EQ(shown(), QStringList{c.report});
        EXPECT_EQ(prompts.records.back().kind, pigmix::MessageKind::Error);
        // isFile() keeps a blocking folder from passing as a written file.
        for (const char* name : c.written)
            EXPECT_TRUE(QFileInfo(programFilePath(name)).isFile()) << name;
        // A blocked name is in neither list: the folder itself has that name, so a check for
        // existence would find it.
        for (const char* name : c.notWritten)
            EXPECT_FALSE(QFileInfo::exists(programFilePath(name))) << name;
    }
}

TEST_F(ExportCommands, ASettingsFileNameOutsideTheFolderOrOfTheProgramIsReportedNotWritten) {
    const QString folder = programFolder.path();
    // The settings text is one line of pigmix.ini, placed under [ALL] below, so the file name
    // reaches the command without passing through the dialog.
    struct Case {
        const char* settings;
        std::function<QAction*()> item;
        QString report;
    };
    const Case cases[] = {
        {"defaultHTMLName=pigmix",
         [this] { return child<QAction>(main(), "generateTempCSSHTMLMainMenuItem"); },
         QStringLiteral("ファイル %1/pigmix を作成できません。pigmix 自身のファイルの名前です。")
             .arg(folder)},
        {"dafaultCSSName=../out.css",
         [this] { return child<QAction>(main(), "generateTempCSSMainMenuItem"); },
         QStringLiteral("ファイル %1/../out.css を作成できません。名前にフォルダの区切りが入って"
                        "います。")
             .arg(folder)},
        {"dafaultCSSName=base.css",
         [this] {
             // Gives tempOpenBrowser1, the item of the browser that the settings text below sets
             // up with showBrowserName1 and BrowserPath1. Opening a browser writes the sheet
             // first, so the name must be refused on this path too.
             return child<QAction>(main(), QStringLiteral("tempOpenBrowser%1").arg((0) + 1));
         },
         QStringLiteral("ファイル %1/base.css を作成できません。pigmix 自身のファイルの名前です。")
             .arg(folder)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        restart();
        // A file under the program's own name with known bytes, so that overwriting it would show
        // at the end.
        writeProgramFile(QStringLiteral("pigmix"), "the program");
        writeProgramFile(QStringLiteral("pigmix.ini"),
                         std::string("[ALL]\r\n") + c.settings +
                             "\r\n[Browser]\r\nshowBrowserName1=b\r\nBrowserPath1=" +
                             PIGMIX_RECORD_ARGS_PATH + "\r\n");
        const std::string base = readProgramFile(QStringLiteral("base.css"));
        // The settings file has to be written before this, or the command would run with the names
        // loaded earlier.
        loadSettingsAsAtStart();
        fillTempList();
        // Drops what was recorded during loading and filling, so that shown() holds just the
        // command's own message.
        prompts.clear();
        choose(c.item());
        ASSERT_EQ(shown(), QStringList{c.report});
        EXPECT_EQ(prompts.records.back().kind, pigmix::MessageKind::Error);
        EXPECT_EQ(readProgramFile(QStringLiteral("pigmix")), "the program");
        EXPECT_EQ(readProgramFile(QStringLiteral("base.css")), base);
        // In the first case the page's name alone is bad, yet hoge.css must be missing too: names
        // are refused before the first file is written. The failures in the test above come later,
        // during writing, and can leave the sheet behind.
        for (const char* name : {"hoge.css", "hoge.html"})
            EXPECT_FALSE(QFileInfo::exists(programFilePath(name))) << name;
        // Follows the name to the place it points at, one level above the program folder.
        EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("../out.css"))));
    }
}

// ---- The page for a style sheet the user picks --------------------------------------------

class PageForChosenSheet : public ExportCommands {
  protected:
    void SetUp() override {
        ExportCommands::SetUp();
        ASSERT_TRUE(elsewhere.isValid());
        // The space in the name makes each chosen path contain one.
        ASSERT_TRUE(QDir(elsewhere.path()).mkdir(QStringLiteral("my sheets")));
        sheetFolder = elsewhere.filePath(QStringLiteral("my sheets"));
    }

    // Writes the bytes unchanged, since the file is not opened in text mode, and returns the full
    // path to be queued as the user's pick. The file is closed on return, so the command can read
    // it.
    QString putSheet(const QString& name, std::string_view bytes) {
        const QString path = QDir(sheetFolder).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }

    // The marker for an unreadable file differs from an empty result, so a missing page cannot
    // pass as an empty one.
    std::string bytesOf(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return "<missing>";
        return file.readAll().toStdString();
    }

    // Searches from the newest record back, because message boxes can follow the dialog. The
    // reference points into prompts.records, so it must not be used after prompts.clear() or a
    // further prompt.
    const pigmix::ScriptedPrompts::Record& lastOpenRequest() {
        for (auto it = prompts.records.rbegin(); it != prompts.records.rend(); ++it)
            if (it->what == QStringLiteral("open")) return *it;
        ADD_FAILURE() << "no open dialog";
        return prompts.records.front();
    }

    QTemporaryDir elsewhere;
    QString sheetFolder;
};

TEST_F(PageForChosenSheet, PageGoesBesideTheSheetAndPrintsItsFullPath) {
    fillTempList();
    // The sheet has .b before .a, while the page is expected to list a and then b, so the names
    // come out sorted and not in sheet order. The empty .a shows that a class without properties
    // counts as well.
    const std::string sheet = ".b {\r\n  color : #000000;\r\n}\r\n.a {\r\n}\r\n";
    const QString chosen = putSheet(QStringLiteral("見本 1.css"), sheet);
    // The scripted dialog takes its answer from this queue, so the path must be there before the
    // command runs.
    prompts.texts.push_back(chosen);
    choose(child<QAction>(main(), "generateTempHTMLMainMenuItem"));

    expectSuccessMessage(kMadeHTML);
    const auto& request = lastOpenRequest().request;
    EXPECT_EQ(request.filter, QStringLiteral("CSS ファイル( *.css )|*.css|全部( *.* )|*.*"));
    EXPECT_EQ(request.title, QStringLiteral("ベースとなる CSS ファイルを選んでくれると……"));
    EXPECT_EQ(request.folder, programFolder.path());  // first use: the program folder

    // toStdString() gives UTF-8, which is then encoded for the page. The whole path is used and
    // not just the file name, because the sheet lies outside the program folder.
    const std::string cssName = pigmix::encodeCp932(chosen.toStdString());
    EXPECT_EQ(bytesOf(QDir(sheetFolder).filePath(QStringLiteral("見本 1.html"))),
              formatHTML({"a", "b"}, cssName, dateText(), sideTexts(), nullptr));
    // The sheet is the user's own file, so it is compared byte for byte to show that it was just
    // read.
    EXPECT_EQ(bytesOf(chosen), sheet);
    // Nothing lands in the program folder.
    EXPECT_FALSE(programFileExists(QStringLiteral("hoge.html")));
}

TEST_F(PageForChosenSheet, ASheetNamedFavCssElsewhereIsNotTheFavourites) {
    fillTempList();
    // The file name is that of the favourites' sheet and so are the contents; the folder alone
    // tells the two apart.
    const QString chosen =
        putSheet(QStringLiteral("fav.css"), formatCSS(favourites, "dumName", "then"));
    prompts.texts.push_back(chosen);
    choose(child<QAction>(main(), "generateTempHTMLMainMenuItem"));
    expectSuccessMessage(kMadeHTML);
    const std::string page = bytesOf(QDir(sheetFolder).filePath(QStringLiteral("fav.html")));
    // The null at the end asks for a page without the favourites' names, though the sheet has just
    // as many classes as there are favourites.
    EXPECT_EQ(page, formatHTML(generatedSelectorNames("dumName", 2),
                               pigmix::encodeCp932(chosen.toStdString()), dateText(), sideTexts(),
                               nullptr));
    // The label that goes before a favourite's name must be nowhere on the page.
    EXPECT_EQ(page.find(sj("名前：")), std::string::npos);
}

TEST_F(PageForChosenSheet, DialogKeepsWhatEarlierUseLeft) {
    fillTempList();
    // A list-file open, cancelled, leaves the shared dialog with its extension.
    prompts.texts.push_back(std::nullopt);
    child<QAction>(main(), "OpenMainMenuItem")->trigger();
    // The suffix is followed to the end of the test. Were it not set here, finding it later would
    // prove nothing about what is kept.
    ASSERT_EQ(main()->openDialog().defaultSuffix, QStringLiteral("csv"));
    const QString first = putSheet(QStringLiteral("first.css"), ".x {\r\n}\r\n");
    prompts.texts.push_back(first);
    choose(child<QAction>(main(), "generateTempHTMLMainMenuItem"));
    prompts.texts.push_back(std::nullopt);  // then the user cancels
    prompts.clear();
    choose(child<QAction>(main(), "generateTempHTMLMainMenuItem"));

    // The request is what the cancelled dialog was given, so it shows what was remembered: folder
    // and file name from the first pick, and the csv suffix from the list-file open before it.
    const auto& request = lastOpenRequest().request;
    EXPECT_EQ(request.folder, sheetFolder);
    EXPECT_EQ(request.fileName, QStringLiteral("first.css"));
    EXPECT_EQ(request.defaultSuffix, QStringLiteral("csv"));
    EXPECT_TRUE(shown().isEmpty());  // a cancel says nothing
    // first.html comes from the first run; the cancelled one adds no file.
    EXPECT_EQ(QDir(sheetFolder).entryList(QDir::Files),
              QStringList({QStringLiteral("first.css"), QStringLiteral("first.html")}));
}

TEST_F(PageForChosenSheet, FailuresReportTheFileAndWriteNoPage) {
    // prepare sets the scene and returns the path, which is then passed to report, so that the
    // expected message can name the very file that was picked.
    struct Case {
        const char* what;
        std::function<QString()> prepare;  // gives the path the user picks
        std::function<QString(const QString&)> report;
    };
    const Case cases[] = {
        {"sheet typed but not there",
         [this] { return QDir(sheetFolder).filePath(QStringLiteral("none.css")); },
         [](const QString& p) { return QStringLiteral("ファイル %1 は開けません.").arg(p); }},
        {"page cannot be written",
         [this] {
             // The page takes the sheet's name with another extension, so taken.css leads to
             // taken.html, and a folder is already there.
             QDir(sheetFolder).mkdir(QStringLiteral("taken.html"));
             return putSheet(QStringLiteral("taken.css"), ".x {\r\n}\r\n");
         },
         [this](const QString&) {
             return QStringLiteral("ファイル %1 を作成できません。フォルダです。")
                 .arg(QDir(sheetFolder).filePath(QStringLiteral("taken.html")));
         }},
        {"emb.txt missing",
         [this] {
             // No restart() runs between these cases, so they share one program folder. A case
             // added after this one must put emb.txt back if it needs it.
             QFile::remove(programFilePath(QStringLiteral("emb.txt")));
             return putSheet(QStringLiteral("some.css"), ".x {\r\n}\r\n");
         },
         [this](const QString&) {
             return QStringLiteral("ファイル %1 は開けません.")
                 .arg(programFilePath(QStringLiteral("emb.txt")));
         }},
        // A path the page's Shift_JIS text cannot print is refused by name.
        {"path outside Shift_JIS",
         [this] { return putSheet(QStringLiteral("\U0001F600.css"), ".x {\r\n}\r\n"); },
         [](const QString&) {
             // The message quotes the character and not the path. It takes two UTF-16 units, so it
             // must be printed whole and not as half a pair.
             return QStringLiteral("「\U0001F600」は Shift_JIS で保存できない文字です.");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fillTempList();
        // Drops the report of the case before, so that shown() holds just one message again.
        prompts.clear();
        const QString chosen = c.prepare();
        prompts.texts.push_back(chosen);
        choose(child<QAction>(main(), "generateTempHTMLMainMenuItem"));
        ASSERT_EQ(shown(), QStringList{c.report(chosen)});
        EXPECT_EQ(prompts.records.back().kind, pigmix::MessageKind::Error);
        QString page = chosen;
        // Works out where the page would have gone: none.css becomes none.html in the same folder.
        page.replace(QStringLiteral(".css"), QStringLiteral(".html"));
        // isFile() is asked and not mere existence, because in the case of taken.css a folder has
        // the page's name.
        EXPECT_FALSE(QFileInfo(page).isFile());
    }
}

}  // namespace
