// The browser items: captions and states from the display names, and the launch itself.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <array>

#include "export/css_writer.h"
#include "export/html_writer.h"
#include "tests/ui/test_export_support.h"
#include "tests/ui/ui_test_support.h"
#include "ui/fav/fav.h"

namespace {

using pigmix::formatHTML;
using pigmix::generatedSelectorNames;

// ---- Captions and states ------------------------------------------------------------------

class BrowserItems : public ExportWindowSet {
  protected:
    // Replaces all five names at once, so an empty string clears the name left there by an earlier
    // call.
    void setNames(const std::array<const char*, 5>& names) {
        applySettings([&](pigmix::AppSettings& values) {
            for (std::size_t i = 0; i < names.size(); ++i)
                values.browsers[i].showBrowserName =
                    pigmix::toFileText(QString::fromUtf8(names[i]));
        });
    }
};

TEST_F(BrowserItems, CaptionAndStateFollowEachDisplayName) {
    struct Case {
        const char* what;
        std::array<const char*, 5> names;
        std::array<const char*, 5> captions;
    };
    // The cases run in this order on the same windows. The last one depends on it: only after "all
    // set" does clearing the names show that the first captions come back.
    const Case cases[] = {
        {"none set",
         {"", "", "", "", ""},
         {"登録1(&1)", "登録2(&2)", "登録3(&3)", "登録4(&4)", "登録5(&5)"}},
        {"only the third",
         {"", "", "Firefox", "", ""},
         {"登録1(&1)", "登録2(&2)", "Firefox", "登録4(&4)", "登録5(&5)"}},
        // The name is the caption unchanged, access-key marks and all.
        {"all set",
         {"Fire&fox", "ク&ローム", "&&", " ", "w3m"},
         {"Fire&fox", "ク&ローム", "&&", " ", "w3m"}},
        // Emptied again: back to the captions the items were made with.
        {"cleared",
         {"", "", "", "", ""},
         {"登録1(&1)", "登録2(&2)", "登録3(&3)", "登録4(&4)", "登録5(&5)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setNames(c.names);
        for (std::size_t i = 0; i < 5; ++i) {
            // The temporary list and the favourites have separate items but share the five names,
            // so both must change together. Object names count from 1 while the settings count
            // from 0: index 2 belongs to tempOpenBrowser3 and favOpenBrowser3.
            for (QAction* item :
                 {child<QAction>(main(), QStringLiteral("tempOpenBrowser%1").arg((i) + 1)),
                  child<QAction>(main(), QStringLiteral("favOpenBrowser%1").arg((i) + 1))}) {
                SCOPED_TRACE(item->objectName().toStdString());
                EXPECT_EQ(item->text(), QString::fromUtf8(c.captions[i]));
                // An item is enabled exactly when its name has at least one byte, so the single
                // blank in "all set" counts as a name.
                EXPECT_EQ(item->isEnabled(), *c.names[i] != '\0');
            }
        }
    }
}

TEST_F(BrowserItems, SubmenusHoldTheFiveItemsInOrder) {
    for (QMenu* menu : {child<QMenu>(main(), "openTempBrowser"), child<QMenu>(main(), "openFav")}) {
        QStringList names;
        for (QAction* item : menu->actions()) names << item->objectName();
        const QString prefix = menu == child<QMenu>(main(), "openFav")
                                   ? QStringLiteral("favOpenBrowser")
                                   : QStringLiteral("tempOpenBrowser");
        EXPECT_EQ(names, QStringList({prefix + "1", prefix + "2", prefix + "3", prefix + "4",
                                      prefix + "5"}));
        EXPECT_EQ(menu->title(), QStringLiteral("ブラウザで開く(&O)"));
    }
    // The submenu must also be the last entry of its parent menu, for the temporary list here and
    // for the favourites below.
    EXPECT_EQ(child<QMenu>(main(), "tempMainMenuItem")->actions().last(),
              child<QMenu>(main(), "openTempBrowser")->menuAction());
    EXPECT_EQ(child<QMenu>(main(), "favMainMenuItem")->actions().last(),
              child<QMenu>(main(), "openFav")->menuAction());
}

// ---- Launch -------------------------------------------------------------------------------

// A copy of the recording program in a folder whose path has blanks, set as browser 2.
class BrowserLaunch : public BrowserItems {
  protected:
    // The path of browser 2, the one named "Recorder".
    void setBrowserPath(const QString& path) {
        // Index 1 is the second browser, the same entry that SetUp names "Recorder" and that the
        // launch tests choose as item 2.
        applySettings([&](pigmix::AppSettings& values) {
            values.browsers[1].BrowserPath = pigmix::toFileText(path);
        });
    }

    void SetUp() override {
        BrowserItems::SetUp();
        ASSERT_TRUE(tools.isValid());
        ASSERT_TRUE(QDir(tools.path()).mkpath(QStringLiteral("browser folder")));
        browser = QDir(tools.path()).filePath(QStringLiteral("browser folder/record args"));
        // Copying the recorder, instead of using it where it was built, is what gives its path two
        // blanks: one in the folder name and one in the file name.
        ASSERT_TRUE(QFile::copy(QStringLiteral(PIGMIX_RECORD_ARGS_PATH), browser));
        // Sets the execute permission explicitly, since the copy has to be started as a program.
        QFile::setPermissions(browser, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        record = QDir(tools.path()).filePath(QStringLiteral("record.txt"));
        // The variable belongs to the whole process, so its value is kept for TearDown to put
        // back.
        savedTarget_ = qgetenv("PIGMIX_RECORD_ARGS_TO");
        // The browser inherits this process's environment, which is how the recorder learns where
        // to write.
        qputenv("PIGMIX_RECORD_ARGS_TO", record.toLocal8Bit());

        // Item 2 needs a name to be enabled and a path to have something to start; the tests that
        // need another path call setBrowserPath again.
        setNames({"", "Recorder", "", "", ""});
        setBrowserPath(browser);
        fillTempList();
    }
    void TearDown() override {
        qputenv("PIGMIX_RECORD_ARGS_TO", savedTarget_);
        BrowserItems::TearDown();
    }

    // The recorder's lines (its folder, then each argument); empty if it never wrote them.
    QStringList waitForRecord(int milliseconds = 10000) {
        // Looks for the file every 20 ms, and qWait keeps events running meanwhile. Tests that
        // expect no launch always wait the full time, so they pass a shorter limit.
        QElapsedTimer timer;
        timer.start();
        while (!QFileInfo::exists(record) && timer.elapsed() < milliseconds) QTest::qWait(20);
        QFile file(record);
        if (!file.open(QIODevice::ReadOnly)) return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        // The line end after the last argument leaves one empty piece: "a\nb\n" splits into "a",
        // "b" and "". Only that one is dropped, so an argument that is itself empty would still
        // show up.
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }

    // Holds both the copied browser and its record. It is new for each test, so a record found
    // there was written during that test.
    QTemporaryDir tools;
    QString browser;
    QString record;

  private:
    QByteArray savedTarget_;
};

TEST_F(BrowserLaunch, BrowserGetsThePagePathWholeAsItsOneArgument) {
    // Blanks and shell characters in the page name reach the browser as they are; nothing of
    // them is run.
    setHTMLName("sample page; touch injected $(touch injected2).html");
    choose(child<QAction>(main(), QStringLiteral("tempOpenBrowser%1").arg((1) + 1)));

    const QString page =
        programFilePath(QStringLiteral("sample page; touch injected $(touch injected2).html"));
    const QStringList lines = waitForRecord();
    // One line for the folder and one for the argument. Had the path been split at its blanks, the
    // page name alone would give six arguments, and so at least seven lines.
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lines[0], workingFolder.path());  // the program's current folder
    EXPECT_EQ(lines[1], page);

    EXPECT_TRUE(shown().isEmpty());  // no success message for a browser item
    EXPECT_EQ(readProgramFile(QStringLiteral("hoge.css")),
              pigmix::formatCSS(tempEntries, "dumName", dateText()));
    QFile pageFile(page);
    ASSERT_TRUE(pageFile.open(QIODevice::ReadOnly));
    // The page for the temporary list has three selectors and passes null where the favourites
    // page passes its list.
    EXPECT_EQ(pageFile.readAll().toStdString(),
              formatHTML(generatedSelectorNames("dumName", 3), "hoge.css", dateText(), sideTexts(),
                         nullptr));
    // A command run by a shell would create its file in the current folder, but the program's
    // folder is searched too in case it was started from there.
    for (const QDir& dir : {QDir(workingFolder.path()), QDir(programFolder.path())})
        EXPECT_TRUE(dir.entryList({QStringLiteral("injected*")}).isEmpty());
}

TEST_F(BrowserLaunch, FavouritesItemWritesFavFilesAndOpensFavHtml) {
    choose(child<QAction>(main(), QStringLiteral("favOpenBrowser%1").arg((1) + 1)));
    const QStringList lines = waitForRecord();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1], programFilePath(QStringLiteral("fav.html")));
    EXPECT_EQ(readProgramFile(QStringLiteral("fav.html")),
              formatHTML(generatedSelectorNames("dumName", 2), "fav.css", dateText(), sideTexts(),
                         &favourites));
    EXPECT_TRUE(programFileExists(QStringLiteral("fav.css")));
    // The favourites item must leave the temporary list's page alone.
    EXPECT_FALSE(programFileExists(QStringLiteral("hoge.html")));
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(BrowserLaunch, ABrowserThatCannotStartLeavesTheFilesAndSaysNothing) {
    // Each path fails to start in its own way: empty, missing, a real program with an option
    // attached, and a shell command line. The last would leave a file named injected if a shell
    // ever ran it.
    const QString cases[] = {
        QString(),
        QStringLiteral("/no/such/browser"),
        // The whole setting is the program: an appended option makes it a file that is not there.
        browser + QStringLiteral(" --new-window"),
        QStringLiteral("sh -c 'touch injected'"),
    };
    for (const QString& path : cases) {
        SCOPED_TRACE(path.toStdString());
        // Removes the page of the round before, so finding it below proves that this round wrote
        // it although the browser could not start.
        QFile::remove(programFilePath(QStringLiteral("hoge.html")));
        setBrowserPath(path);
        choose(child<QAction>(main(), QStringLiteral("tempOpenBrowser%1").arg((1) + 1)));
        EXPECT_TRUE(shown().isEmpty());
        EXPECT_TRUE(programFileExists(QStringLiteral("hoge.html")));
    }
    // One wait after the loop covers all four attempts, since any of them that reached the
    // recorder would have written the same file.
    EXPECT_TRUE(waitForRecord(300).isEmpty());
    EXPECT_TRUE(QDir(workingFolder.path()).entryList({QStringLiteral("injected*")}).isEmpty());
}

TEST_F(BrowserLaunch, AFailedExportStartsNoBrowser) {
    // The export needs base.css, so removing it makes the export fail before the browser's turn
    // comes; the message must name that file.
    ASSERT_TRUE(QFile::remove(programFilePath(QStringLiteral("base.css"))));
    choose(child<QAction>(main(), QStringLiteral("tempOpenBrowser%1").arg((1) + 1)));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("ファイル %1 は開けません.")
                                       .arg(programFilePath(QStringLiteral("base.css")))});
    EXPECT_TRUE(waitForRecord(500).isEmpty());
    EXPECT_FALSE(programFileExists(QStringLiteral("hoge.html")));
}

}  // namespace

namespace {

TEST_F(BrowserLaunch, TheContrastGridOpensInTheChosenBrowserLikeTheSamplePage) {
    auto* browsers = child<QMenu>(main(), "favGridBrowserMenu");
    emit browsers->aboutToShow();
    QAction* recorder = child<QAction>(main(), "favGridBrowser2");
    ASSERT_TRUE(recorder->isEnabled());
    EXPECT_EQ(recorder->text(), QStringLiteral("Recorder"));
    EXPECT_FALSE(child<QAction>(main(), "favGridBrowser1")->isEnabled());  // no name: unused
    recorder->trigger();

    const QString page = programFilePath(QStringLiteral("fav_contrast_grid.html"));
    const QStringList lines = waitForRecord();
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lines[1], page);
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray html = file.readAll();
    EXPECT_TRUE(html.startsWith("<!DOCTYPE html>")) << html.left(80).toStdString();
    EXPECT_TRUE(html.contains("<table"));
}

}  // namespace
