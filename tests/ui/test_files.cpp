// List files: open, append, save, overwrite with their dialogs and refusals, reading errors, and
// the close query with its three choices.
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <functional>

#include "lists/temp_file.h"
#include "tests/ui/test_fav_support.h"
#include "tests/ui/ui_test_support.h"
#include "ui/config/config.h"
#include "ui/controls/color_list_view.h"
#include "ui/main_gui/help_window.h"

namespace {

using pigmix::Answer;
using pigmix::ColorPair;

// Runs the temporary list's file commands on real files while a script answers their prompts. A
// test queues file names in `prompts.texts` and button answers in `prompts.answers`, triggers a
// menu action, then compares the entries, the title, the modified flag, the bytes on disk and the
// order of the recorded prompts. A dialog that finds no queued name counts as cancelled.
// Table-driven tests reset files, list and prompts at the start of each pass, because the commands
// change all three. One test lets the real file dialog run instead, and the later ones cover
// closing the program and the help window.
const QString kOpenUnsaved = QStringLiteral(
    "リストの内容は、変更されています。\r\nファイルを読み込むと、リストの内容は破棄されます。"
    "\r\n\r\n「はい」は保存してから読み込み\r\n「いいえ」は保存せずに読み込み\r\n"
    "「キャンセル」は操作の取り消し\r\n\r\nリストの内容を保存しますか？");
// The three refusals differ in their verb (open, append, save), so a comparison also shows which
// command refused.
const QString kOpenFav =
    QStringLiteral("色んな事情が絡んでまして、\r\nfav.csv を開くのは、ご勘弁願いたい。");
const QString kAppendFav =
    QStringLiteral("色んな事情が絡んでまして、\r\nfav.csv を追加することは、ご勘弁願いたい。");
const QString kSaveFav =
    QStringLiteral("色んな事情が絡んでまして、\r\nfav.csv で保存することは、ご勘弁願いたい。");
const QString kCloseQuestion =
    QStringLiteral("保存されてないデータがあるけど、やめちゃっていいの？");

// The two lists share no pair, so the entries after a command tell whether the list was kept,
// replaced or extended.
const std::vector<ColorPair> kTwo = {{"#ffffff", "#000000"}, {"#ff0000", "#0000ff"}};
const std::vector<ColorPair> kThree = {
    {"#010101", "#020202"}, {"#030303", "#040404"}, {"#050505", "#060606"}};

class ListFiles : public FavFixture {
  protected:
    // Files the user picks live in the working folder, apart from the program folder.
    QString userFile(const QString& name) const {
        return QDir(workingFolder.path()).filePath(name);
    }
    void writeUserFile(const QString& name, std::string_view bytes) const {
        QFile file(userFile(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    std::string readUserFile(const QString& name, bool* exists = nullptr) const {
        QFile file(userFile(name));
        const bool found = file.open(QIODevice::ReadOnly);
        if (exists) *exists = found;
        const QByteArray bytes = found ? file.readAll() : QByteArray();
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    std::vector<ColorPair> entries() const { return main()->tempList()->entries().toVector(); }
    void registerPairs(const std::vector<ColorPair>& pairs) const {
        for (const ColorPair& p : pairs) {
            putOnPanel(p);
            child<QPushButton>(main(), "registToTempButton")->click();
        }
    }
    // The list as a saved file would leave it: entries, not modified, bound to `path`.
    void loadSaved(const std::vector<ColorPair>& pairs, const QString& path) const {
        main()->tempList()->clear();
        main()->tempList()->append(pairs);
        session().setTempFilePath(path);
        main()->markTempListSaved();
    }
    QStringList recordKinds() const {
        QStringList out;
        for (const auto& r : prompts.records) out << r.what;
        return out;
    }
};

TEST_F(ListFiles, SaveWritesQuotedLinesAndBindsTheTitle) {
    registerPairs(kTwo);
    prompts.texts.push_back(userFile(QStringLiteral("pairs")));  // typed without extension
    child<QAction>(main(), "SaveMainMenuItem")->trigger();

    // The typed name "pairs" became pairs.csv, with both fields quoted and CRLF after the last
    // line too.
    EXPECT_EQ(readUserFile(QStringLiteral("pairs.csv")),
              "\"#ffffff\",\"#000000\"\r\n\"#ff0000\",\"#0000ff\"\r\n");
    EXPECT_EQ(main()->windowTitle(), QStringLiteral("pigmix - pairs.csv"));
    EXPECT_EQ(session().tempFilePath(), userFile(QStringLiteral("pairs.csv")));
    EXPECT_FALSE(main()->isTempListModified());

    // Stops the test here if no dialog came up, since the next lines index the first record.
    ASSERT_EQ(prompts.records.size(), 1u);
    // This is the request as the dialog received it; `saveDialog()` further down shows what the
    // window keeps for the next time.
    const pigmix::FileDialogRequest& asked = prompts.records[0].request;
    EXPECT_EQ(prompts.records[0].what, QStringLiteral("save"));
    EXPECT_EQ(asked.filter, QStringLiteral("csv ファイル (*.csv)|*.csv"));
    EXPECT_EQ(asked.defaultSuffix, QStringLiteral("csv"));
    EXPECT_TRUE(asked.title.isEmpty());
    EXPECT_FALSE(asked.confirmOverwrite);           // the command asks about the file it writes
    EXPECT_EQ(asked.folder, programFolder.path());  // the first dialog starts there
    // The next one starts where this choice was made.
    EXPECT_EQ(main()->saveDialog().folder, workingFolder.path());
    EXPECT_EQ(main()->saveDialog().fileName, userFile(QStringLiteral("pairs.csv")));
}

TEST_F(ListFiles, OpenAppendAndOverwriteRoundTrips) {
    struct Case {
        const char* what;
        std::function<void()> run;
        std::vector<ColorPair> entries;
        // A trailing "*" in the title marks unsaved changes, so this one string checks both the
        // bound file and the modified flag.
        const char* title;
        const char* file;  // a file and its content afterwards
        std::string fileAfter;
    };
    const std::string twoLines = pigmix::formatTempFile(kTwo);
    const std::string threeLines = pigmix::formatTempFile(kThree);
    std::vector<ColorPair> five = kTwo;
    // Append keeps the present entries in front: 2 from pairs.csv, then 3 from three.csv.
    five.insert(five.end(), kThree.begin(), kThree.end());
    std::vector<ColorPair> threePlusOne = kThree;
    threePlusOne.push_back({"#abcdef", "#123456"});
    const Case cases[] = {
        {"open",
         [this] {
             prompts.texts.push_back(userFile(QStringLiteral("three.csv")));
             child<QAction>(main(), "OpenMainMenuItem")->trigger();
         },
         kThree, "pigmix - three.csv", "pairs.csv", twoLines},
        {"append",
         [this] {
             // Appending adds entries but leaves the list bound to pairs.csv, whose content on
             // disk must still be the two old lines.
             prompts.texts.push_back(userFile(QStringLiteral("three.csv")));
             child<QAction>(main(), "appendFileMainMenuItem")->trigger();
         },
         five, "pigmix - pairs.csv*", "pairs.csv", twoLines},
        {"append cancelled",
         [this] { child<QAction>(main(), "appendFileMainMenuItem")->trigger(); }, kTwo,
         "pigmix - pairs.csv", "pairs.csv", twoLines},
        {"overwrite after open and a register",
         [this] {
             prompts.texts.push_back(userFile(QStringLiteral("three.csv")));
             child<QAction>(main(), "OpenMainMenuItem")->trigger();
             // The list is bound to three.csv by now, so the overwrite has to go there: 3 opened
             // entries plus this one make 4 lines.
             registerPairs({{"#abcdef", "#123456"}});
             child<QAction>(main(), "overwriteMainMenuItem")->trigger();
         },
         threePlusOne, "pigmix - three.csv", "three.csv", pigmix::formatTempFile(threePlusOne)},
        {"overwrite of the current file",
         [this] {
             // No open in between: the overwrite goes to pairs.csv, the file `loadSaved()` bound,
             // which ends with three lines.
             registerPairs({{"#abcdef", "#123456"}});
             child<QAction>(main(), "overwriteMainMenuItem")->trigger();
         },
         {kTwo[0], kTwo[1], {"#abcdef", "#123456"}},
         "pigmix - pairs.csv",
         "pairs.csv",
         pigmix::formatTempFile({kTwo[0], kTwo[1], {"#abcdef", "#123456"}})},
    };
    for (const Case& c : cases) {
        // Written anew for each case, because the overwrite cases change these files.
        writeUserFile(QStringLiteral("pairs.csv"), twoLines);
        writeUserFile(QStringLiteral("three.csv"), threeLines);
        loadSaved(kTwo, userFile(QStringLiteral("pairs.csv")));
        prompts.clear();
        c.run();
        EXPECT_EQ(entries(), c.entries) << c.what;
        EXPECT_EQ(main()->windowTitle(), QString::fromUtf8(c.title)) << c.what;
        EXPECT_EQ(readUserFile(QString::fromLatin1(c.file)), c.fileAfter) << c.what;
        // Neither opening over a saved list nor overwriting the current file asks or reports
        // anything.
        EXPECT_TRUE(prompts.messages().isEmpty()) << c.what;
    }
}

TEST_F(ListFiles, SaveAsksBeforeReplacingTheFileItWrites) {
    struct Case {
        const char* what;
        // The extension is added to the text as typed: "old" gives old.csv, while "old." keeps its
        // dot and gives old..csv. The question must name the resulting file, not the typed one.
        const char* typed;
        const char* written;  // the file the question names and the save writes
        std::vector<Answer> answers;
        QStringList records;
        bool saved;
    };
    const QString m = QStringLiteral("message"), s = QStringLiteral("save");
    const Case cases[] = {
        {"extension added", "old", "old.csv", {Answer::Yes}, {s, m}, true},
        {"typed with a trailing dot", "old.", "old..csv", {Answer::Yes}, {s, m}, true},
        // No: the dialog again, here cancelled.
        {"not replaced", "old", "old.csv", {Answer::No}, {s, m, s}, false},
        {"a new name asks nothing", "new", "new.csv", {}, {s}, true},
    };
    registerPairs(kTwo);
    for (const Case& c : cases) {
        const QString written = userFile(QString::fromLatin1(c.written));
        // Gone before each pass, so the case with a new name really meets no file.
        QFile::remove(userFile(QStringLiteral("new.csv")));
        writeUserFile(QStringLiteral("old.csv"), "old");
        writeUserFile(QStringLiteral("old..csv"), "old");
        // An earlier case may have saved the list and cleared the flag; without this the last
        // check could pass by accident.
        main()->markTempListModified();
        prompts.clear();
        prompts.texts.push_back(userFile(QString::fromLatin1(c.typed)));
        prompts.answers.assign(c.answers.begin(), c.answers.end());
        child<QAction>(main(), "SaveMainMenuItem")->trigger();

        EXPECT_EQ(recordKinds(), c.records) << c.what;
        // A second record exists when the question was asked; the first is the save dialog itself.
        if (c.records.size() > 1) {
            EXPECT_EQ(prompts.records[1].text,
                      QStringLiteral("%1 は既に存在します。\r\n上書きしますか？").arg(written))
                << c.what;
            EXPECT_EQ(prompts.records[1].buttons, pigmix::MessageButtons::YesNo);
        }
        // After a No the file must still hold its three old bytes, not a cut or half-written list.
        EXPECT_EQ(readUserFile(QString::fromLatin1(c.written)),
                  c.saved ? pigmix::formatTempFile(kTwo) : std::string("old"))
            << c.what;
        // The flag is cleared by a save that took place and by nothing less: declining and then
        // cancelling leaves the list modified.
        EXPECT_EQ(main()->isTempListModified(), !c.saved) << c.what;
    }
}

// A write that fails leaves the list as unsaved as it was: the title keeps its "*", and the
// next close still asks or saves.
TEST_F(ListFiles, AFailingOverwriteKeepsTheListModified) {
    const QString gone = userFile(QStringLiteral("gone/pairs.csv"));  // its folder is missing
    loadSaved(kTwo, gone);
    // Gives the list an unsaved change, which the failing write must not mark as saved.
    registerPairs({{"#abcdef", "#123456"}});
    prompts.clear();
    child<QAction>(main(), "overwriteMainMenuItem")->trigger();
    // The system's reason follows the message.
    ASSERT_EQ(prompts.messages().size(), 1);
    // Compares the beginning alone, since the reason after it comes from the system and can
    // differ.
    EXPECT_TRUE(prompts.messages().front().startsWith(
        QStringLiteral("ファイル %1 を作成できません。").arg(gone)))
        << prompts.messages().front().toStdString();
    EXPECT_TRUE(main()->isTempListModified());
    EXPECT_EQ(main()->windowTitle(), QStringLiteral("pigmix - pairs.csv*"));
    // The list stays bound to the same path, so a later overwrite tries the same file again.
    EXPECT_EQ(session().tempFilePath(), gone);
    emit child<QMenu>(main(), "FileMainMenu")->aboutToShow();
    // The command stays available for another try after the failure.
    EXPECT_TRUE(child<QAction>(main(), "overwriteMainMenuItem")->isEnabled());
}

TEST_F(ListFiles, AnEntryTheFileCouldNotGiveBackIsRefusedByName) {
    // A line break in a cell would end its line in the file, and the file would stop reading
    // there at the next open.
    const QString path = userFile(QStringLiteral("pairs.csv"));
    writeUserFile(QStringLiteral("pairs.csv"), "kept");
    loadSaved({kTwo[0], {"#ff0000", "#00\r\n00ff"}}, path);
    registerPairs({{"#abcdef", "#123456"}});
    prompts.clear();
    child<QAction>(main(), "overwriteMainMenuItem")->trigger();
    EXPECT_EQ(
        prompts.messages(),
        QStringList{QStringLiteral("ファイル %1 を作成できません。2 件目の文字色に、ファイルに"
                                   "書けない改行か NUL 文字が入っています。")
                        .arg(path)});
    EXPECT_EQ(readUserFile(QStringLiteral("pairs.csv")), "kept");
    EXPECT_TRUE(main()->isTempListModified());
    EXPECT_EQ(main()->windowTitle(), QStringLiteral("pigmix - pairs.csv*"));
}

// Pairs that were registered but never saved have no file, so overwriting falls back to the save
// dialog and binds the list to the name chosen there.
TEST_F(ListFiles, OverwriteWithoutACurrentFileRunsSave) {
    registerPairs(kTwo);
    prompts.texts.push_back(userFile(QStringLiteral("new.csv")));
    child<QAction>(main(), "overwriteMainMenuItem")->trigger();
    EXPECT_EQ(recordKinds(), QStringList{QStringLiteral("save")});
    EXPECT_EQ(readUserFile(QStringLiteral("new.csv")), pigmix::formatTempFile(kTwo));
    EXPECT_EQ(main()->windowTitle(), QStringLiteral("pigmix - new.csv"));
}

TEST_F(ListFiles, OpenDialogIsSetAnewEachTimeAndRemembersTheLastFile) {
    writeUserFile(QStringLiteral("three.csv"), pigmix::formatTempFile(kThree));
    // The HTML export uses the same dialog with a filter and title of its own.
    prompts.texts.push_back(std::nullopt);
    // Cancelled by the queued nullopt, but the shared dialog has been given the export's title by
    // then.
    child<QAction>(main(), "generateTempHTMLMainMenuItem")->trigger();
    // Makes sure the dialog really differs beforehand; otherwise the checks in the loop would hold
    // even if nothing were set again.
    ASSERT_NE(main()->openDialog().title, QStringLiteral("読み込むファイルを選んでくれると……"));
    // The order matters for the final count: opening gives 3 entries and appending the same file
    // makes 6.
    for (QAction* item : {child<QAction>(main(), "OpenMainMenuItem"),
                          child<QAction>(main(), "appendFileMainMenuItem")}) {
        prompts.clear();
        prompts.texts.push_back(userFile(QStringLiteral("three")));  // no extension typed
        item->trigger();
        ASSERT_EQ(prompts.records.size(), 1u);
        const pigmix::FileDialogRequest& asked = prompts.records[0].request;
        EXPECT_EQ(asked.filter,
                  QStringLiteral("CSV ファイル(*.csv)|*.csv|すべてのファイル(*.*)|*.*"));
        EXPECT_EQ(asked.title, QStringLiteral("読み込むファイルを選んでくれると……"));
        EXPECT_EQ(asked.defaultSuffix, QStringLiteral("csv"));
        // The remembered name is the completed one, with the extension, not the text that was
        // typed.
        EXPECT_EQ(main()->openDialog().fileName, userFile(QStringLiteral("three.csv")));
        EXPECT_EQ(main()->openDialog().folder, workingFolder.path());
    }
    EXPECT_EQ(entries().size(), 6u);  // opened, then appended
}

TEST_F(ListFiles, TheListDialogsStartInTheFolderOfTheListBeingEdited) {
    // Bound by the command line to a file in a folder no dialog has been used in.
    ASSERT_TRUE(QDir(workingFolder.path()).mkpath(QStringLiteral("lists")));
    const QString bound = userFile(QStringLiteral("lists/bound.csv"));
    writeUserFile(QStringLiteral("lists/bound.csv"), pigmix::formatTempFile(kTwo));
    main()->openFiles({bound});
    ASSERT_EQ(session().tempFilePath(), bound);
    for (const char* item : {"OpenMainMenuItem", "appendFileMainMenuItem", "SaveMainMenuItem"}) {
        prompts.clear();
        prompts.texts.push_back(std::nullopt);
        child<QAction>(main(), item)->trigger();
        ASSERT_EQ(prompts.records.size(), 1u) << item;
        EXPECT_EQ(prompts.records[0].request.folder, QFileInfo(bound).absolutePath()) << item;
        EXPECT_EQ(prompts.records[0].request.fileName, bound) << item;
    }
    EXPECT_EQ(entries(), kTwo);
}

TEST_F(ListFiles, FavCsvIsRefusedWhereItIsTheProgramsOwnOrASaveTarget) {
    // Puts known content in place, which the end of the test compares byte for byte.
    writeProgramFile(QStringLiteral("fav.csv"), favLines(threeFavourites()));
    QDir(workingFolder.path()).mkdir(QStringLiteral("other"));
    const QString otherFav = userFile(QStringLiteral("other/fav.csv"));
    writeUserFile(QStringLiteral("other/fav.csv"), pigmix::formatTempFile(kThree));
    // The same file reached another way: through a link to the program folder, as a hard link.
    ASSERT_TRUE(QFile::link(programFolder.path(), userFile(QStringLiteral("linked"))));
    const QString hardLink = userFile(QStringLiteral("hard.csv"));
    // A hard link is a second name for the same file, not a pointer to it, so comparing paths
    // would miss it even with symbolic links resolved. Creating one requires both folders to be on
    // the same file system.
    ASSERT_EQ(::link(programFilePath(QStringLiteral("fav.csv")).toLocal8Bit().constData(),
                     hardLink.toLocal8Bit().constData()),
              0);
    struct Case {
        const char* what;
        // Looked up once when the table is built; the menu items stay the same for all the cases.
        QAction* item;
        QString chosen;
        // Opening and appending are refused for the program's own file, however it is reached.
        // Saving is refused for the name fav.csv in another folder as well, and "fav" counts
        // because the extension is added first.
        QString refusal;
    };
    const Case cases[] = {
        {"open own", child<QAction>(main(), "OpenMainMenuItem"),
         programFilePath(QStringLiteral("fav.csv")), kOpenFav},
        {"open own, spelt with a dot", child<QAction>(main(), "OpenMainMenuItem"),
         programFolder.path() + QStringLiteral("/./fav.csv"), kOpenFav},
        {"append own", child<QAction>(main(), "appendFileMainMenuItem"),
         programFilePath(QStringLiteral("fav.csv")), kAppendFav},
        {"open own through a linked folder", child<QAction>(main(), "OpenMainMenuItem"),
         userFile(QStringLiteral("linked/fav.csv")), kOpenFav},
        {"append own as a hard link", child<QAction>(main(), "appendFileMainMenuItem"), hardLink,
         kAppendFav},
        {"save over a hard link to the own", child<QAction>(main(), "SaveMainMenuItem"), hardLink,
         kSaveFav},
        {"save into another folder", child<QAction>(main(), "SaveMainMenuItem"), otherFav,
         kSaveFav},
        {"save typed without extension", child<QAction>(main(), "SaveMainMenuItem"),
         userFile(QStringLiteral("fav")), kSaveFav},
    };
    for (const Case& c : cases) {
        loadSaved(kTwo, userFile(QStringLiteral("pairs.csv")));
        prompts.clear();
        prompts.texts.push_back(c.chosen);  // refused, then the dialog again, cancelled
        c.item->trigger();
        // The first record names the dialog in use, "open" or "save", so one expectation serves
        // all three commands.
        const QString dialog = prompts.records.empty() ? QString() : prompts.records[0].what;
        // For an open the sequence is open, message, open: the refusal leads back to the dialog,
        // and the command ends when that is cancelled.
        EXPECT_EQ(recordKinds(), (QStringList{dialog, QStringLiteral("message"), dialog}))
            << c.what;
        ASSERT_EQ(prompts.records.size(), 3u) << c.what;
        EXPECT_EQ(prompts.records[1].text, c.refusal) << c.what;
        EXPECT_EQ(prompts.records[1].kind, pigmix::MessageKind::Warning);
        EXPECT_EQ(entries(), kTwo) << c.what;
        EXPECT_EQ(main()->windowTitle(), QStringLiteral("pigmix - pairs.csv")) << c.what;
    }
    // The saves were aimed at this file through the hard link too, so unchanged bytes show that
    // nothing was written before the refusal.
    EXPECT_EQ(readProgramFile(QStringLiteral("fav.csv")), favLines(threeFavourites()));
    EXPECT_EQ(readUserFile(QStringLiteral("other/fav.csv")), pigmix::formatTempFile(kThree));
    // The name typed as "fav" must not have left a new file behind either.
    EXPECT_FALSE(QFile::exists(userFile(QStringLiteral("fav.csv"))));
}

TEST_F(ListFiles, AFavCsvElsewhereOpensAndAppendsLikeAnyList) {
    QDir(workingFolder.path()).mkdir(QStringLiteral("other"));
    const QString otherFav = userFile(QStringLiteral("other/fav.csv"));
    writeUserFile(QStringLiteral("other/fav.csv"), favLines(threeFavourites()));
    std::vector<ColorPair> pairs;
    // The expected entries are the colours of the favourites without their names.
    for (const auto& f : threeFavourites()) pairs.push_back(f.colors);

    prompts.texts.push_back(otherFav);
    child<QAction>(main(), "OpenMainMenuItem")->trigger();
    EXPECT_EQ(entries(), pairs);  // the name field is ignored
    EXPECT_EQ(main()->windowTitle(), QStringLiteral("pigmix - fav.csv"));
    EXPECT_EQ(session().tempFilePath(), otherFav);

    prompts.texts.push_back(otherFav);
    child<QAction>(main(), "appendFileMainMenuItem")->trigger();
    // Appending the file that is already open is allowed and doubles the list: 3 + 3.
    EXPECT_EQ(entries().size(), 6u);
    EXPECT_EQ(main()->windowTitle(), QStringLiteral("pigmix - fav.csv*"));
    // Two dialogs and no message between them: the refusal does not apply to a fav.csv outside the
    // program folder when reading.
    EXPECT_EQ(recordKinds(), (QStringList{QStringLiteral("open"), QStringLiteral("open")}));
}

TEST_F(ListFiles, OpenWithUnsavedEntriesAsksFirst) {
    struct Case {
        const char* what;
        // Given in the order the questions come. Cancel stops at once, No goes straight to the
        // open dialog, and Yes has to get through a save first.
        std::vector<Answer> answers;
        std::vector<std::optional<QString>> texts;  // save dialog, open dialog
        bool opened;
        // The longest run, m, s, m, s, is the question, the save dialog, the refusal of fav.csv
        // and the dialog again. When the folder is missing it is m, s, m: the last message is the
        // write error, and the save dialog does not come back.
        QStringList records;
    };
    const QString m = QStringLiteral("message"), s = QStringLiteral("save"),
                  o = QStringLiteral("open");
    const Case cases[] = {
        {"cancel", {Answer::Cancel}, {}, false, {m}},
        {"no", {Answer::No}, {userFile(QStringLiteral("three.csv"))}, true, {m, o}},
        {"yes, saved",
         {Answer::Yes},
         {userFile(QStringLiteral("kept.csv")), userFile(QStringLiteral("three.csv"))},
         true,
         {m, s, o}},
        // A save that does not happen keeps the entries: the open stops.
        {"yes, save cancelled", {Answer::Yes}, {std::nullopt}, false, {m, s}},
        {"yes, save refused then cancelled",
         {Answer::Yes},
         {userFile(QStringLiteral("fav.csv")), std::nullopt},
         false,
         {m, s, m, s}},
        {"yes, save fails",
         {Answer::Yes},
         {userFile(QStringLiteral("missing/kept.csv"))},
         false,
         {m, s, m}},
    };
    writeUserFile(QStringLiteral("three.csv"), pigmix::formatTempFile(kThree));
    for (const Case& c : cases) {
        // Left over from an earlier pass, the file would make the save ask about replacing it and
        // add a record.
        QFile::remove(userFile(QStringLiteral("kept.csv")));
        main()->tempList()->clear();
        // Without a bound file, answering Yes has to go through the save dialog, which is what the
        // records expect.
        session().setTempFilePath(QString());
        registerPairs(kTwo);
        prompts.clear();
        prompts.answers.assign(c.answers.begin(), c.answers.end());
        prompts.texts.assign(c.texts.begin(), c.texts.end());
        child<QAction>(main(), "OpenMainMenuItem")->trigger();

        EXPECT_EQ(recordKinds(), c.records) << c.what;
        // Keeps the next lines from indexing an empty record list.
        ASSERT_FALSE(prompts.records.empty());
        EXPECT_EQ(prompts.records[0].text, kOpenUnsaved);
        EXPECT_EQ(prompts.records[0].kind, pigmix::MessageKind::Information);
        EXPECT_EQ(prompts.records[0].buttons, pigmix::MessageButtons::YesNoCancel);
        // In the cases that stop, the old entries and their modified flag both survive; an open
        // that goes through replaces the entries and clears the flag.
        EXPECT_EQ(entries(), c.opened ? kThree : kTwo) << c.what;
        EXPECT_EQ(main()->isTempListModified(), !c.opened) << c.what;
    }
}

TEST_F(ListFiles, SaveBeforeOpenWritesTheEntriesThatAreReplaced) {
    writeUserFile(QStringLiteral("three.csv"), pigmix::formatTempFile(kThree));
    registerPairs(kTwo);
    prompts.answers.push_back(Answer::Yes);
    // The names are taken in the order the dialogs appear: first the save, then the open.
    prompts.texts.push_back(userFile(QStringLiteral("kept.csv")));
    prompts.texts.push_back(userFile(QStringLiteral("three.csv")));
    child<QAction>(main(), "OpenMainMenuItem")->trigger();
    // Holds the two old pairs, which shows that the save ran before the new file replaced the
    // list.
    EXPECT_EQ(readUserFile(QStringLiteral("kept.csv")), pigmix::formatTempFile(kTwo));
    EXPECT_EQ(main()->windowTitle(), QStringLiteral("pigmix - three.csv"));
}

TEST_F(ListFiles, ReadingProblemsReachTheErrorReport) {
    struct Case {
        const char* what;
        // "<dir>" makes a folder of that name, "<fifo>" a FIFO, "<none>" no file.
        std::string bytes;
        bool open;
        std::vector<ColorPair> entries;
        const char* title;
        QString report;  // empty: none
    };
    const QString file = QStringLiteral("list.csv");
    const QString path = userFile(file);
    // Each says why, as a failed write does.
    const QString cannotOpen = QStringLiteral("ファイル %1 は開けません。%2").arg(path);
    const QString missing = cannotOpen.arg(QStringLiteral("ファイルがありません。"));
    const QString folder = cannotOpen.arg(QStringLiteral("フォルダです。"));
    const QString notPlain = cannotOpen.arg(QStringLiteral("普通のファイルではありません。"));
    const QString shortLine = QStringLiteral("リストのインデックスが範囲を超えています (0).");
    const std::vector<ColorPair> twoPlusOne = {kTwo[0], kTwo[1], {"#aaaaaa", "#bbbbbb"}};
    const std::string cutAtNulBytes("\"#aaaaaa\",\"#bbbbbb\"\r\n\0\"#cccccc\",\"#dddddd\"\r\n", 43);
    const QString cutAtNul =
        QStringLiteral(
            "ファイル %1 は途中に NUL 文字があるため、その手前までしか読み込めませんでした。")
            .arg(path);
    const Case cases[] = {
        {"LF only, unquoted fields, a blank after the comma",
         "\"#aaaaaa\",\"#bbbbbb\"\n#cccccc, #dddddd",
         true,
         {{"#aaaaaa", "#bbbbbb"}, {"#cccccc", "#dddddd"}},
         "pigmix - list.csv",
         {}},
        {"three quoted fields",
         "\"#aaaaaa\",\"#bbbbbb\",\"name\"\r\n",
         true,
         {{"#aaaaaa", "#bbbbbb"}},
         "pigmix - list.csv",
         {}},
        // A name that is not there is reported; the list, its flag and file stay as they were.
        {"open, missing file", "<none>", true, kTwo, "pigmix - pairs.csv", missing},
        {"append, missing file", "<none>", false, kTwo, "pigmix - pairs.csv", missing},
        // Open keeps the lines before the empty one, bound to no file so nothing gets overwritten.
        {"open, empty line",
         "\"#aaaaaa\",\"#bbbbbb\"\r\n\r\n\"#cccccc\",\"#dddddd\"\r\n",
         true,
         {{"#aaaaaa", "#bbbbbb"}},
         "pigmix - [noname]*",
         shortLine},
        {"append, empty line", "\"#aaaaaa\",\"#bbbbbb\"\r\n\r\n\"#cccccc\",\"#dddddd\"\r\n", false,
         twoPlusOne, "pigmix - pairs.csv*", shortLine},
        {"append, one field", "#aaaaaa\r\n", false, kTwo, "pigmix - pairs.csv",
         QStringLiteral("リストのインデックスが範囲を超えています (1).")},
        // A file that cannot be read leaves the list as it was.
        {"open, a folder", "<dir>", true, kTwo, "pigmix - pairs.csv", folder},
        {"append, a folder", "<dir>", false, kTwo, "pigmix - pairs.csv", folder},
        // Refused at once; waiting for a writer would hang the program.
        {"open, a FIFO", "<fifo>", true, kTwo, "pigmix - pairs.csv", notPlain},
        // What follows a NUL was not read: said once the lines before it are in the list.
        {"open, cut at a NUL",
         cutAtNulBytes,
         true,
         {{"#aaaaaa", "#bbbbbb"}},
         "pigmix - list.csv",
         cutAtNul},
        {"append, cut at a NUL", cutAtNulBytes, false, twoPlusOne, "pigmix - pairs.csv*", cutAtNul},
    };
    for (const Case& c : cases) {
        QFile::remove(path);
        QDir(workingFolder.path()).rmdir(file);
        if (c.bytes == "<dir>") {
            ASSERT_TRUE(QDir(workingFolder.path()).mkdir(file));
        } else if (c.bytes == "<fifo>") {
            ASSERT_EQ(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);
        } else if (c.bytes != "<none>") {
            writeUserFile(file, c.bytes);
        }
        loadSaved(kTwo, userFile(QStringLiteral("pairs.csv")));
        prompts.clear();
        prompts.texts.push_back(path);
        (c.open ? child<QAction>(main(), "OpenMainMenuItem")
                : child<QAction>(main(), "appendFileMainMenuItem"))
            ->trigger();
        EXPECT_EQ(entries(), c.entries) << c.what;
        EXPECT_EQ(main()->windowTitle(), QString::fromUtf8(c.title)) << c.what;
        EXPECT_EQ(prompts.messages(), c.report.isEmpty() ? QStringList{} : QStringList{c.report})
            << c.what;
    }
}

// The program's own dialog, not a script: the all-files choice lists the automatic-save files,
// which have no extension, and the name typed for one is taken as it is.
TEST_F(ListFiles, TheRealOpenDialogTakesAnAutomaticSaveFile) {
    const QString stamp = QStringLiteral("20040305_1407090045");
    writeUserFile(stamp, pigmix::formatTempFile(kThree));
    // A list opened from the working folder first, so the dialog starts there.
    writeUserFile(QStringLiteral("first.csv"), pigmix::formatTempFile(kTwo));
    // This first open still uses the scripted answer; the real dialog is switched in afterwards.
    prompts.texts.push_back(userFile(QStringLiteral("first.csv")));
    child<QAction>(main(), "OpenMainMenuItem")->trigger();
    // If the dialog started elsewhere, the time-stamped file would not be listed and the later
    // failure would be hard to read.
    ASSERT_EQ(main()->openDialog().folder, workingFolder.path());
    pigmix::QtPrompts real;
    prompts.dialogs = &real;

    QStringList captions, listedUnderAllFiles;
    // The trigger below does not return while the modal dialog is open, so the dialog has to be
    // worked from a timer that fires inside its event loop.
    QTimer driver;
    driver.setInterval(10);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // The dialog may not be up yet; the timer simply tries again 10 ms later.
        if (!dialog) return;
        // Stopped before any events are processed, or the waiting loop below would run this
        // handler again inside itself.
        driver.stop();
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* files = dialog->findChild<QListView*>(QStringLiteral("listView"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // Without these widgets the dialog cannot be worked. Rejecting it lets the trigger return,
        // so the test fails on its checks instead of hanging.
        if (!types || !files || !name) {
            dialog->reject();
            return;
        }
        for (int i = 0; i < types->count(); ++i) captions << types->itemText(i);
        // Index 1 is the all-files filter; under the CSV filter a name without extension is not
        // listed.
        dialog->selectNameFilter(dialog->nameFilters().value(1));
        // The folder is read in the background: wait until the file shows or time runs out.
        QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired()) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            // Collected afresh in each round, since the rows arrive while events are processed.
            listedUnderAllFiles.clear();
            const QModelIndex root = files->rootIndex();
            for (int row = 0; row < files->model()->rowCount(root); ++row)
                listedUnderAllFiles << files->model()->index(row, 0, root).data().toString();
            if (listedUnderAllFiles.contains(stamp)) break;
        }
        name->setText(stamp);
        QTest::keyClick(name, Qt::Key_Return);
        // Still open means the name was not accepted; closing it here ends the modal loop and
        // leaves the verdict to the checks below.
        if (dialog->isVisible()) dialog->reject();
    });
    driver.start();
    child<QAction>(main(), "OpenMainMenuItem")->trigger();
    // `real` is a local object, so the pointer to it must be gone before the test ends.
    prompts.dialogs = nullptr;

    EXPECT_EQ(captions, (QStringList{QStringLiteral("CSV ファイル(*.csv)"),
                                     QStringLiteral("すべてのファイル(*.*)")}));
    EXPECT_TRUE(listedUnderAllFiles.contains(stamp))
        << listedUnderAllFiles.join(u',').toStdString();
    EXPECT_EQ(entries(), kThree);
    // The path ends in the bare stamp: no .csv was added, although the dialog has that as its
    // default suffix.
    EXPECT_EQ(session().tempFilePath(), userFile(stamp));
    EXPECT_EQ(main()->windowTitle(), QStringLiteral("pigmix - ") + stamp);
}

// ---- Close query --------------------------------------------------------------------------

TEST_F(ListFiles, CloseQueryFollowsTheExitSetting) {
    struct Case {
        const char* what;
        // 0 asks, 1 writes a file named by the time, 2 drops the entries, and -1, no choice made,
        // closes like 2.
        int item;
        bool modified;
        std::vector<Answer> answers;
        bool blockStampName;  // a folder where the time-stamped file should go
        // Yes to the question means leaving without a save, so the program closes and no file
        // appears; No keeps it open.
        bool closes;
        QStringList messages;
        bool stampFile;
    };
    // Reported when a folder already has the stamp's name. The close is then refused, as the
    // entries would otherwise be lost.
    const QString blocked =
        QStringLiteral("ファイル 20040305_1407090045 を作成できません。フォルダです。");
    const Case cases[] = {
        {"ask, Yes", 0, true, {Answer::Yes}, false, true, {kCloseQuestion}, false},
        {"ask, No", 0, true, {Answer::No}, false, false, {kCloseQuestion}, false},
        {"ask, nothing unsaved", 0, false, {}, false, true, {}, false},
        {"time-stamp name", 1, true, {}, false, true, {}, true},
        {"time-stamp name cannot be written", 1, true, {}, true, false, {blocked}, false},
        {"drop", 2, true, {}, false, true, {}, false},
        {"none selected", -1, true, {}, false, true, {}, false},
    };
    // Local time, as the name is made from it.
    clock.set(QDateTime(QDate(2004, 3, 5), QTime(14, 7, 9, 45)));
    const QString stamp = QStringLiteral("20040305_1407090045");
    for (const Case& c : cases) {
        // A previous case may have left the stamp as a file or as a folder, so both are cleared.
        QFile::remove(userFile(stamp));
        QDir(workingFolder.path()).rmdir(stamp);
        if (c.blockStampName) {
            ASSERT_TRUE(QDir(workingFolder.path()).mkdir(stamp));
        }
        // Both files are removed, so finding them afterwards proves that this close wrote them.
        QFile::remove(programFilePath(QStringLiteral("fav.csv")));
        QFile::remove(programFilePath(QStringLiteral("pigmix.ini")));
        // A case that closed the window leaves it hidden; the check after the exit needs it
        // visible to begin with.
        main()->show();
        // No file is bound, so the entries have no place of their own to be written to.
        loadSaved(kTwo, {});
        if (c.modified) main()->markTempListModified();
        applySettings(
            [&](pigmix::AppSettings& values) { values.autoSaveTempDataRadioGroup = c.item; });
        prompts.clear();
        prompts.answers.assign(c.answers.begin(), c.answers.end());

        child<QAction>(main(), "ExitMainMenuItem")->trigger();
        EXPECT_EQ(main()->isVisible(), !c.closes) << c.what;
        EXPECT_EQ(prompts.messages(), c.messages) << c.what;
        // With setting 1 the recorded message is a write error, not the question, and so has
        // another kind and other buttons.
        if (!prompts.records.empty() && c.item == 0) {
            EXPECT_EQ(prompts.records[0].kind, pigmix::MessageKind::Confirmation);
            EXPECT_EQ(prompts.records[0].buttons, pigmix::MessageButtons::YesNo);
        }
        bool stampExists = false;
        // Existence is asked for separately, as an empty stamp file would read the same as none.
        const std::string written = readUserFile(stamp, &stampExists);
        EXPECT_EQ(stampExists, c.stampFile) << c.what;
        if (c.stampFile) {
            EXPECT_EQ(written, pigmix::formatTempFile(kTwo));
        }
        // A refused close leaves fav.csv and the settings file untouched; a close writes both.
        EXPECT_EQ(programFileExists(QStringLiteral("fav.csv")), c.closes) << c.what;
        EXPECT_EQ(programFileExists(QStringLiteral("pigmix.ini")), c.closes) << c.what;
    }
}

// A close that writes the time-stamp file and then fails for another reason (fav.csv cannot be
// written) leaves one copy per list state, however often it is tried again.
TEST_F(ListFiles, TheAutomaticSaveAtCloseIsWrittenOncePerListState) {
    main()->show();
    // Choice 1 saves under the time-stamp name without asking.
    applySettings([](pigmix::AppSettings& values) { values.autoSaveTempDataRadioGroup = 1; });
    loadSaved(kTwo, {});
    main()->markTempListModified();
    QFile::remove(programFilePath(QStringLiteral("fav.csv")));
    // A folder with this name makes the write of fav.csv fail, so the close is refused after the
    // stamp file has been written.
    ASSERT_TRUE(QDir(programFolder.path()).mkdir(QStringLiteral("fav.csv")));
    const QDir working(workingFolder.path());
    auto stampFiles = [&] {
        // Lists plain files whose names begin with the year; for these stamps, order by name is
        // also order by time.
        return working.entryList(QStringList{QStringLiteral("2004*")}, QDir::Files, QDir::Name);
    };

    QTime at(14, 7, 9, 45);
    auto closeAt = [&] {
        clock.set(QDateTime(QDate(2004, 3, 5), at));
        // Each attempt comes a second after the one before, so a repeated save would show up under
        // a name of its own instead of replacing the first.
        at = at.addSecs(1);
        child<QAction>(main(), "ExitMainMenuItem")->trigger();
    };
    closeAt();
    // The second attempt, at 14:07:10, finds the list as it was saved at 14:07:09 and must add no
    // file.
    closeAt();
    EXPECT_TRUE(main()->isVisible());
    EXPECT_EQ(stampFiles(), QStringList{QStringLiteral("20040305_1407090045")});

    registerPairs({{"#abcdef", "#123456"}});  // a new state is saved by the next close
    // The third attempt, at 14:07:11, hence the stamp ending in 1407110045 next to the first.
    closeAt();
    EXPECT_EQ(stampFiles(), (QStringList{QStringLiteral("20040305_1407090045"),
                                         QStringLiteral("20040305_1407110045")}));
    // The second copy holds the complete list, the two old pairs and the new one, not just what
    // was added.
    EXPECT_EQ(readUserFile(QStringLiteral("20040305_1407110045")),
              pigmix::formatTempFile({kTwo[0], kTwo[1], {"#abcdef", "#123456"}}));

    // With the folder gone fav.csv can be written, so the fourth attempt gets through.
    QDir(programFolder.path()).rmdir(QStringLiteral("fav.csv"));
    closeAt();  // nothing changed since: the program ends without another copy
    EXPECT_FALSE(main()->isVisible());
    EXPECT_EQ(stampFiles().size(), 2);
}

// ---- Help ---------------------------------------------------------------------------------

TEST_F(ListFiles, HelpShowsTheWorkflowAndTheKeys) {
    child<QAction>(main(), "helpMainMenuItem")->trigger();
    auto* help = main()->findChild<pigmix::HelpWindow*>(QStringLiteral("helpWindow"));
    // The following lines use the pointer, so a missing window must end the test here.
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    const QString text = child<QTextBrowser>(help, "helpBrowser")->toPlainText();
    // Checks for the key names and command words a user would look up, not the wording around
    // them.
    for (const char* word :
         {"F10", "F11", "F12", "Shift+Ins", "Del", "一時登録", "お気に登録", "fav.csv"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word;
    // Shown again, it is the same window.
    help->hide();
    child<QAction>(main(), "helpMainMenuItem")->trigger();
    // Counts the help windows below the main window: still one, so the second call showed the
    // hidden one again instead of building another.
    EXPECT_EQ(main()->findChildren<pigmix::HelpWindow*>().size(), 1);
    EXPECT_TRUE(help->isVisible());
}

}  // namespace
