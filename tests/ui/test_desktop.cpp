// The desktop's ways in: list files given to a running program (command line, second start),
// dropped on the lists, dragged out of them, "最近使ったファイル", and the two file modes.
#include <sys/stat.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

#include "core/random.h"
#include "export/file_locations.h"
#include "lists/journal_writer.h"
#include "lists/temp_file.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/scripted_prompts.h"
#include "tests/ui/test_fav_support.h"
#include "tests/ui/ui_test_support.h"
#include "ui/services/app_icon.h"
#include "ui/session/journal_link.h"
#include "ui/session/program_folder.h"
#include "ui/session/session.h"
#include "ui/window_set.h"

namespace {

using pigmix::ColorPair;

// The two lists differ in length, so a count shows which files were read: 2 for kTwo, 1 for kOne,
// 3 for both, with kTwo's entries in front when file order is kept.
const std::vector<ColorPair> kTwo = {{"#ffffff", "#000000"}, {"#ff0000", "#0000ff"}};
const std::vector<ColorPair> kOne = {{"#123456", "#abcdef"}};

// The refusal has two wordings. This one is for a file that would be opened into an empty list;
// kAppendFav is for one that would be added, whether by a later given file or by a drop.
const QString kOpenFav =
    QStringLiteral("色んな事情が絡んでまして、\r\nfav.csv を開くのは、ご勘弁願いたい。");
const QString kAppendFav =
    QStringLiteral("色んな事情が絡んでまして、\r\nfav.csv を追加することは、ご勘弁願いたい。");

QString cannotOpen(const QString& path) {
    return QStringLiteral("ファイル %1 は開けません.").arg(path);
}

// A file handed over that is not there: said with the reason.
QString missingFile(const QString& path) {
    return QStringLiteral("ファイル %1 は開けません。ファイルがありません。").arg(path);
}

// Copies the rows out in order, so one comparison covers the values, their order and the count.
std::vector<ColorPair> entriesOf(const pigmix::TempListModel& list) {
    std::vector<ColorPair> out;
    for (int row = 0; row < list.count(); ++row) out.push_back(list.entry(row));
    return out;
}

// A file that cannot be opened gives an empty string, just as an empty file does. A check that
// some text is absent therefore means little unless another check finds text that must be there.
// Without text mode, line ends arrive as stored.
std::string fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Makes the parent folders first, so tests can name a path several levels deep. ASSERT_TRUE needs
// a function returning void, and on failure it leaves this helper only.
void writeBytes(const QString& path, std::string_view bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Drags `data` over `target` and drops it there, as the window system delivers a drop;
// returns whether the drop was taken.
bool dropOn(QWidget* target, const QMimeData& data) {
    const QPoint at = target->rect().center();
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    // A drag ends in a drop only where the last move was accepted. A target that refuses the move
    // therefore never gets the drop event.
    if (!move.isAccepted()) return false;
    QDropEvent drop(QPointF(at), offered, &data, Qt::LeftButton, Qt::NoModifier);
    // Starts as refused, so acceptance afterwards must come from a handler of the target.
    drop.setAccepted(false);
    QApplication::sendEvent(target, &drop);
    QApplication::processEvents();  // the drop's work runs once the drag is over
    // An accepted event may still carry IgnoreAction, which says that nothing was done with the
    // data, so both are asked.
    return drop.isAccepted() && drop.dropAction() != Qt::IgnoreAction;
}

// The caller owns the result. The URLs keep the order of `files`, which the tests rely on for the
// order of entries and messages.
QMimeData* filesData(const QStringList& files) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& file : files) urls << QUrl::fromLocalFile(file);
    data->setUrls(urls);
    return data;
}

class Desktop : public FavFixture {
  protected:
    // Only builds the path and creates nothing, so a test can also name a file that does not
    // exist.
    QString userFile(const QString& name) const {
        return QDir(workingFolder.path()).filePath(name);
    }
    // Writes through the program's own formatter, so the tests hold no second copy of the file
    // format. Returns the full path, ready for openFiles() or filesData().
    QString listFile(const QString& name, const std::vector<ColorPair>& pairs) const {
        writeBytes(userFile(name), pigmix::formatTempFile(pairs));
        return userFile(name);
    }
    // The texts of plain messages in the order shown. Records of another kind are left out, so
    // comparing the whole list also proves that no further message came.
    QStringList messages() const {
        QStringList out;
        for (const auto& r : prompts.records)
            if (r.what == QStringLiteral("message")) out << r.text;
        return out;
    }
    QAbstractItemView* tempView() const {
        return child<QAbstractItemView>(main()->centralWidget(), "colorsListView");
    }
    pigmix::TempListModel& temp() const { return *main()->tempList(); }
    // The items of "最近使ったファイル" as the File menu shows them.
    QList<QAction*> recentItems() const {
        QMenu* file = child<QMenu>(main(), "FileMainMenu");
        // No menu is popped up here, so the signal is sent by hand; the slots connected to it run
        // before the submenu's actions are read.
        emit file->aboutToShow();
        return child<QMenu>(main(), "recentFilesMainMenu")->actions();
    }
};

// ---- Files handed to the program ------------------------------------------------------------

TEST_F(Desktop, GivenFilesOpenTheFirstIntoAnEmptyListAndAppendTheRest) {
    const QString a = listFile("a.csv", kTwo), b = listFile("b.csv", kOne);
    main()->openFiles({a, b});
    EXPECT_EQ(entriesOf(temp()), (std::vector<ColorPair>{kTwo[0], kTwo[1], kOne[0]}));
    // The name comes from a.csv, opened first; the star comes from b.csv, whose entry changed the
    // list afterwards.
    EXPECT_EQ(main()->windowTitle(), QStringLiteral("pigmix - a.csv*"));
    EXPECT_TRUE(messages().isEmpty());

    // A list that holds entries is appended to, the file it came from kept.
    const QString c = listFile("c.csv", kOne);
    main()->openFiles({c});
    // 3 entries from before and 1 from c.csv. The caption still names a.csv, since appending does
    // not bind the list to the new file.
    EXPECT_EQ(temp().count(), 4);
    EXPECT_EQ(main()->windowTitle(), QStringLiteral("pigmix - a.csv*"));
}

TEST_F(Desktop, UnreadableGivenFilesAreReportedOneByOneAndTheOthersStillOpen) {
    const QString missing1 = userFile("gone1.csv"), missing2 = userFile("gone2.csv");
    const QString a = listFile("a.csv", kTwo);
    main()->openFiles({missing1, a, missing2, programFilePath("fav.csv")});
    EXPECT_EQ(messages(), (QStringList{missingFile(missing1), missingFile(missing2), kAppendFav}));
    // The first readable one was opened, so the caption names it.
    EXPECT_EQ(entriesOf(temp()), kTwo);
    EXPECT_EQ(main()->windowTitle(), QStringLiteral("pigmix - a.csv"));
}

QString noColoursQuestion(const QString& path) {
    return QStringLiteral("%1 には、色の書かれた行がありません。\r\n一時領域のリストではないようです"
                          "（表計算のファイルかも？）。\r\n\r\nそれでも一時領域に読み込みますか？")
        .arg(path);
}

const char kSheet[] = "Name,Amount\r\nApple,3\r\nPear,5\r\n";

TEST_F(Desktop, AGivenFileWithNoColoursIsAddedOnlyWhenTheUserSaysSo) {
    const QString sheet = userFile("sheet.csv");
    writeBytes(sheet, kSheet);
    prompts.answers.push_back(pigmix::Answer::No);
    main()->openFiles({sheet});
    ASSERT_EQ(prompts.records.size(), 1u);
    EXPECT_EQ(prompts.records[0].text, noColoursQuestion(sheet));
    EXPECT_EQ(prompts.records[0].kind, pigmix::MessageKind::Confirmation);
    EXPECT_EQ(prompts.records[0].buttons, pigmix::MessageButtons::YesNo);
    EXPECT_EQ(temp().count(), 0);
    EXPECT_EQ(main()->windowTitle(), QStringLiteral("pigmix - [noname]"));

    // Refused, it did not count as the opened file: the next one is opened, then "はい" appends.
    const QString a = listFile("a.csv", kTwo);
    prompts.clear();
    prompts.answers.push_back(pigmix::Answer::No);
    prompts.answers.push_back(pigmix::Answer::Yes);
    main()->openFiles({sheet, a, sheet});
    EXPECT_EQ(messages(), (QStringList{noColoursQuestion(sheet), noColoursQuestion(sheet)}));
    EXPECT_EQ(entriesOf(temp()),
              (std::vector<ColorPair>{kTwo[0], kTwo[1], {"Name", "Amount"}, {"Apple", "3"},
                                      {"Pear", "5"}}));
    EXPECT_EQ(main()->windowTitle(), QStringLiteral("pigmix - a.csv*"));
}

TEST_F(Desktop, AListFileIsTakenWithoutAQuestion) {
    // A colour in either of the first two fields of any line makes it a list.
    const QString later = userFile("later.csv");
    writeBytes(later, "Name,Amount\r\nred,#ff0000\r\n");
    main()->openFiles({later, listFile("a.csv", kTwo)});
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(temp().count(), 4);
}

TEST_F(Desktop, TheProgramsOwnFavouritesAreNeverOpenedAsAList) {
    // Here fav.csv is the first file for an empty list, so the refusal speaks of opening.
    main()->openFiles({programFilePath("fav.csv")});
    EXPECT_EQ(messages(), QStringList{kOpenFav});
    EXPECT_EQ(temp().count(), 0);
}

TEST_F(Desktop, ASecondStartBringsTheMainWindowForward) {
    main()->showMinimized();
    QApplication::processEvents();
    main()->comeForward();
    QApplication::processEvents();
    EXPECT_TRUE(main()->isVisible());
    // A minimized window still counts as visible in Qt, so isVisible() alone would not show that
    // the window was restored.
    EXPECT_FALSE(main()->isMinimized());
}

// ---- Drop and drag --------------------------------------------------------------------------

TEST_F(Desktop, ListFilesDroppedOnTheTemporaryListAreAppended) {
    // The upper-case name checks that the file ending is matched without regard to case.
    const QString a = listFile("a.csv", kTwo), b = listFile("B.CSV", kOne);
    std::unique_ptr<QMimeData> data(filesData({a, b}));
    // An item view receives its drag events on the viewport, so the events are sent there and not
    // to the view itself.
    EXPECT_TRUE(dropOn(tempView()->viewport(), *data));
    EXPECT_EQ(entriesOf(temp()), (std::vector<ColorPair>{kTwo[0], kTwo[1], kOne[0]}));
    // Appended, as "追加で開く(&A)" does: the list is changed and bound to no file.
    EXPECT_EQ(main()->windowTitle(), QStringLiteral("pigmix - [noname]*"));
}

TEST_F(Desktop, DroppedFilesMeetTheRefusalsOfAppend) {
    const QString a = listFile("a.csv", kTwo);
    const QString gone = userFile("gone.csv");
    std::unique_ptr<QMimeData> data(filesData({gone, programFilePath("fav.csv"), a}));
    EXPECT_TRUE(dropOn(tempView()->viewport(), *data));
    EXPECT_EQ(messages(), (QStringList{missingFile(gone), kAppendFav}));
    EXPECT_EQ(entriesOf(temp()), kTwo);
}

TEST_F(Desktop, ADroppedFileWithNoColoursIsAskedAboutToo) {
    const QString sheet = userFile("sheet.csv"), a = listFile("a.csv", kTwo);
    writeBytes(sheet, kSheet);
    std::unique_ptr<QMimeData> data(filesData({sheet, a}));
    prompts.answers.push_back(pigmix::Answer::No);
    EXPECT_TRUE(dropOn(tempView()->viewport(), *data));
    EXPECT_EQ(messages(), QStringList{noColoursQuestion(sheet)});
    EXPECT_EQ(entriesOf(temp()), kTwo);
}

TEST_F(Desktop, TheTemporaryListTakesOnlyListFiles) {
    // The file has to exist, so that it is refused for its kind and not for being missing.
    writeBytes(userFile("notes.txt"), "text");
    const QString a = listFile("a.csv", kTwo);
    // QMimeData cannot be copied, so each case owns its data through a pointer.
    struct Case {
        const char* what;
        std::unique_ptr<QMimeData> data;
    };
    Case cases[] = {{"a text file", std::unique_ptr<QMimeData>(filesData({userFile("notes.txt")}))},
                    {"a list file with a text file",
                     std::unique_ptr<QMimeData>(filesData({a, userFile("notes.txt")}))},
                    {"plain text", std::make_unique<QMimeData>()}};
    // The same form that dragged entries carry as text, yet text without files is not taken.
    cases[2].data->setText(QStringLiteral("\"#ffffff\",\"#000000\""));
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In the second case a.csv would be fine alone; one unsuitable file refuses the whole
        // drop, so nothing of it is added.
        EXPECT_FALSE(dropOn(tempView()->viewport(), *c.data));
        EXPECT_EQ(temp().count(), 0);
    }
    // These refusals are silent, unlike the one of the favourites window.
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Desktop, FilesDroppedOnTheFavouritesWindowAreRefusedWithAMessage) {
    fav()->show();
    const QString a = listFile("a.csv", kTwo);
    std::unique_ptr<QMimeData> data(filesData({a}));
    EXPECT_FALSE(dropOn(fav(), *data));
    // Stops the test here if there is no message, since the next line reads the first one.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("お気に入りにファイルを落とす")));
    EXPECT_EQ(favourites().size(), threeFavourites().size());
    EXPECT_EQ(temp().count(), 0);
}

TEST_F(Desktop, EntriesDraggedOutCarryTheirColoursAsTextAndAsTheSnippet) {
    temp().append(std::vector<ColorPair>{kTwo[0], kTwo[1]});
    const QAbstractItemModel& model = temp();
    // Both cells of the second row and the first row: one line per entry, in list order.
    std::unique_ptr<QMimeData> data(
        model.mimeData({model.index(1, 0), model.index(1, 1), model.index(0, 1)}));
    // mimeData() hands its object to the caller, hence the unique_ptr around it.
    ASSERT_TRUE(data);
    // The indexes name rows 1, 1 and 0. The repeated row gives one line, and row 0 comes first
    // although it was passed last.
    EXPECT_EQ(data->text(), QStringLiteral("\"#ffffff\",\"#000000\"\n\"#ff0000\",\"#0000ff\"\n"));
    EXPECT_EQ(data->html(),
              QStringLiteral("<span style=\"background-color : #ffffff; color : #000000;\">\n"
                             "</span>\n"
                             "<span style=\"background-color : #ff0000; color : #0000ff;\">\n"
                             "</span>\n"));
    // Copied only: a move would let the view erase what was dragged.
    EXPECT_EQ(model.supportedDragActions(), Qt::CopyAction);
    EXPECT_TRUE(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsDragEnabled));

    const QAbstractItemModel& favModel = *fav()->favList();
    // One cell is enough to drag a whole entry: the third column of the third row gives both
    // colours of that favourite.
    std::unique_ptr<QMimeData> favData(favModel.mimeData({favModel.index(2, 2)}));
    ASSERT_TRUE(favData);
    EXPECT_EQ(favData->text(), QStringLiteral("\"#00ff00\",\"#123456\"\n"));
    EXPECT_TRUE(
        favData->html().contains(QStringLiteral("background-color : #00ff00; color : #123456;")));
    EXPECT_EQ(favModel.supportedDragActions(), Qt::CopyAction);
}

TEST_F(Desktop, AnEntryWhoseTextsAreNotColoursIsEscapedInTheSnippet) {
    // The list takes these texts as they are, so the escaping has to happen when the snippet is
    // built: "<b>" becomes "&lt;b&gt;" and "a&b" becomes "a&amp;b".
    temp().append(ColorPair{"<b>", "a&b"});
    std::unique_ptr<QMimeData> data(temp().mimeData({temp().index(0, 0)}));
    EXPECT_TRUE(
        data->html().contains(QStringLiteral("background-color : &lt;b&gt;; color : a&amp;b;")));
}

// ---- Recently used files --------------------------------------------------------------------

TEST_F(Desktop, RecentFilesListTheFilesUsedMostRecentFirstAndOpenThem) {
    EXPECT_TRUE(recentItems().isEmpty());
    // Read after recentItems(), whose signal has by then let the menu bring itself up to date.
    EXPECT_FALSE(child<QMenu>(main(), "recentFilesMainMenu")->menuAction()->isEnabled());

    const QString a = listFile("a.csv", kTwo), b = listFile("b&c.csv", kOne);
    main()->openFiles({a, b});
    const QList<QAction*> items = recentItems();
    ASSERT_EQ(items.size(), 2);
    // A single "&" in a menu text marks the shortcut key, so the one in the file name has to be
    // doubled. The doubled name is only the expected text; the file itself is b&c.csv.
    EXPECT_EQ(items[0]->text(), QStringLiteral("&1 ") + userFile("b&&c.csv"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("&2 ") + a);
    EXPECT_TRUE(child<QMenu>(main(), "recentFilesMainMenu")->menuAction()->isEnabled());

    // Opening an entry opens that file (the changed list asked about first, here discarded).
    prompts.answers.push_back(pigmix::Answer::No);
    items[1]->trigger();
    // Only a.csv's entries remain: choosing a recent file replaces the list, where a further given
    // file would have been added to it.
    EXPECT_EQ(entriesOf(temp()), kTwo);
    EXPECT_EQ(main()->windowTitle(), QStringLiteral("pigmix - a.csv"));
    // Opening a.csv again moves it from second place to first.
    EXPECT_EQ(recentItems()[0]->text(), QStringLiteral("&1 ") + a);
}

TEST_F(Desktop, ARecentFileThatIsGoneIsReportedAndLeavesTheMenu) {
    const QString a = listFile("a.csv", kTwo), b = listFile("b.csv", kOne);
    main()->openFiles({a, b});
    // Removed only after it was opened, so it stands first in the menu while no longer on disk.
    ASSERT_TRUE(QFile::remove(b));
    prompts.answers.push_back(pigmix::Answer::No);
    prompts.clear();
    recentItems()[0]->trigger();
    QStringList shown = messages();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.back(), cannotOpen(b));
    const QList<QAction*> items = recentItems();
    ASSERT_EQ(items.size(), 1);
    // With b.csv gone, a.csv moves up and its number changes from 2 to 1.
    EXPECT_EQ(items[0]->text(), QStringLiteral("&1 ") + a);
}

TEST_F(Desktop, AGoneRecentFileIsReportedBeforeAnythingIsAskedAndTheListStays) {
    const QString a = listFile("a.csv", kTwo), b = listFile("b.csv", kOne);
    main()->openFiles({a, b});
    ASSERT_TRUE(main()->isTempListModified());  // b appended: a question would be due
    ASSERT_TRUE(QFile::remove(b));
    prompts.clear();
    recentItems()[0]->trigger();
    EXPECT_EQ(messages(), QStringList{cannotOpen(b)});
    EXPECT_EQ(prompts.records.size(), 1u);
    EXPECT_EQ(temp().count(), 3);
    EXPECT_TRUE(main()->isTempListModified());
}

TEST_F(Desktop, TheRecentFilesAreWrittenWithTheSettingsOnlyOnceUsed) {
    session().saveSettings(main());
    // With no file used yet, the section is left out entirely rather than written empty.
    EXPECT_EQ(readProgramFile("pigmix.ini").find("[RecentFiles]"), std::string::npos);

    const QString a = listFile("a.csv", kTwo);
    main()->openFiles({a});
    session().saveSettings(main());
    const std::string ini = readProgramFile("pigmix.ini");
    EXPECT_NE(ini.find("[RecentFiles]\r\nFile1=" + a.toStdString()), std::string::npos) << ini;

    // Read back at the next start.
    loadSettingsAsAtStart();
    EXPECT_EQ(session().recentFiles().entries(), QStringList{a});
}

TEST_F(Desktop, AClosingRewriteKeepsWhatTheRecentFilesSectionHoldsBesideTheList) {
    QFile fixture(QStringLiteral(PIGMIX_TEST_DATA_DIR "/settings_recent_files.ini"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    writeProgramFile(QStringLiteral("pigmix.ini"), fixture.readAll().toStdString());
    loadSettingsAsAtStart();
    EXPECT_EQ(session().recentFiles().entries(),
              (QStringList{QStringLiteral("/home/u/a.csv"), QStringLiteral("/home/u/b.csv")}));
    const std::string section =
        "[RecentFiles]\r\nFile1=/home/u/a.csv\r\nFoo=bar\r\nFile2=relative.csv\r\n"
        "File3=/home/u/b.csv\r\nFile4=/home/u/a.csv\r\n\r\n[Mine]\r\nk=v\r\n\r\n";
    // Untouched, the section goes back as it was, where it was.
    session().saveSettings(main());
    std::string ini = readProgramFile("pigmix.ini");
    EXPECT_NE(ini.find("\r\n\r\n" + section), std::string::npos) << ini;
    EXPECT_LT(ini.find("[ALL]"), ini.find("[RecentFiles]"));

    const QString c = listFile("c.csv", kOne);
    main()->openFiles({c});
    session().saveSettings(main());
    ini = readProgramFile("pigmix.ini");
    EXPECT_NE(ini.find("[RecentFiles]\r\nFile1=" + c.toStdString() +
                       "\r\nFoo=bar\r\nFile2=relative.csv\r\nFile3=/home/u/a.csv\r\n"
                       "File5=/home/u/b.csv\r\nFile4=/home/u/a.csv\r\n\r\n[Mine]\r\nk=v\r\n"),
              std::string::npos)
        << ini;
    loadSettingsAsAtStart();
    EXPECT_EQ(session().recentFiles().entries(),
              (QStringList{c, QStringLiteral("/home/u/a.csv"), QStringLiteral("/home/u/b.csv")}));
}

TEST(ApplicationIcon, TheBuiltInCopyHasSharpSizesForEveryScale) {
    const QIcon icon = pigmix::builtInApplicationIcon();
    ASSERT_FALSE(icon.isNull());
    for (int size : {16, 32, 48, 64}) {
        const QPixmap pixmap = icon.pixmap(size, size);
        // QIcon's usual engine scales down but not up, so a full-size pixmap shows that the icon
        // holds a picture at least that large.
        EXPECT_EQ(pixmap.size(), QSize(size, size)) << size;
    }
    EXPECT_FALSE(pigmix::applicationIcon().isNull());
}

// ---- The two file modes ---------------------------------------------------------------------

// A program folder `bin` beside `share/pigmix`, and the user's folders, all in one temporary
// folder. Portable when emb.txt is put beside the program.
class FileModes : public ::testing::Test {
  protected:
    // Every folder of the environment lies inside `root`, so the user's real files stay out of the
    // test. "nowhere" is never created, which leaves share/pigmix beside `bin` as the place for
    // the shared files. Without emb.txt in `bin`, a test starts as an installed copy.
    void SetUp() override {
        ASSERT_TRUE(root.isValid() && working.isValid());
        savedCurrent_ = QDir::currentPath();
        QDir::setCurrent(working.path());
        env.home = path("home").toStdString();
        env.xdgConfigHome = path("config").toStdString();
        env.xdgDataHome = path("data").toStdString();
        env.xdgDataDirs = path("nowhere").toStdString();
        QDir().mkpath(path("bin"));
        writeBytes(path("share/pigmix/emb.txt"), "shared block");
        writeBytes(path("share/pigmix/base.css"), "body { color: black; }");
    }
    void TearDown() override {
        // The windows were built on the session, so they go first. The current folder is put back
        // before the temporary folders are removed, because some systems refuse to delete a folder
        // in use.
        windows.reset();
        session.reset();
        QApplication::processEvents();
        QDir::setCurrent(savedCurrent_);
    }

    QString path(const QString& relative) const { return QDir(root.path()).filePath(relative); }

    // As main() starts the program; `journaled` as the holder of the single-instance lock.
    void start(bool journaled = false) {
        const pigmix::FileLocations locations(path("bin/pigmix").toStdString(), env);
        session = std::make_unique<pigmix::Session>(
            prompts, clock, random, pigmix::ProgramFolder::fromLocations(locations));
        if (journaled) session->setJournalFile(session->folder().journalFile());
        windows = std::make_unique<pigmix::WindowSet>(*session);
        windows->start();
        QApplication::processEvents();
    }

    // Both lists' exports with the settings' names, and the favourites written.
    void exportAndSave() {
        TMainGUIForm* main = windows->mainWindow();
        // The page export below gets an entry to work on; it writes both hoge.css and hoge.html.
        main->tempList()->append(ColorPair{"#ffffff", "#000000"});
        child<QAction>(main, "generateTempCSSHTMLMainMenuItem")->trigger();
        session->addFavourite({"#ff0000", "#0000ff"});
        session->writeFavFile();
        session->saveSettings(main);
    }

    // Sorted by name, so the result compares with a fixed list. Hidden files are included, so a
    // stray one would fail the comparison. A folder that does not exist gives an empty list.
    QStringList filesIn(const QString& folder) const {
        return QDir(path(folder)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir root, working;
    pigmix::LocationEnvironment env;
    pigmix::ScriptedPrompts prompts;
    pigmix::FixedClock clock{QDateTime(QDate(2004, 3, 5), QTime(14, 7, 9, 45), Qt::UTC)};
    pigmix::RandomSource random{12345};
    // Declared after the prompts, clock and random source it is built with, and before the
    // windows, so that even plain member destruction runs in the right order.
    std::unique_ptr<pigmix::Session> session;
    std::unique_ptr<pigmix::WindowSet> windows;

  private:
    QString savedCurrent_;
};

TEST_F(FileModes, APortableCopyKeepsEverythingBesideTheProgram) {
    // This file makes the copy portable. Its text differs from the shared one, so the page shows
    // which of the two was read.
    writeBytes(path("bin/emb.txt"), "own block");
    writeBytes(path("bin/base.css"), "own style");
    start();
    EXPECT_TRUE(session->folder().portable());
    exportAndSave();
    // The two files placed above and the four written by the program; the exact list leaves no
    // room for others.
    EXPECT_EQ(filesIn("bin"), (QStringList{"base.css", "emb.txt", "fav.csv", "hoge.css",
                                           "hoge.html", "pigmix.ini"}));
    EXPECT_NE(fileBytes(path("bin/hoge.html")).find("own block"), std::string::npos);
    EXPECT_FALSE(QFileInfo::exists(path("config")));
    EXPECT_FALSE(QFileInfo::exists(path("data")));
    // The file dialogs start in the program folder.
    EXPECT_EQ(windows->mainWindow()->openDialog().folder, path("bin"));
}

TEST_F(FileModes, AnInstalledCopyKeepsTheUsersFilesInTheUsersFolders) {
    start();
    EXPECT_FALSE(session->folder().portable());
    // Nothing is made before there is something to keep: no empty settings file, no folder.
    EXPECT_FALSE(QFileInfo::exists(path("config")));
    EXPECT_FALSE(QFileInfo::exists(path("data")));
    exportAndSave();
    EXPECT_EQ(filesIn("config/pigmix"), QStringList{"pigmix.ini"});
    EXPECT_EQ(QFileInfo(path("config/pigmix")).permissions() & QFile::ReadOther, 0);
    EXPECT_TRUE(filesIn("bin").isEmpty());
    EXPECT_EQ(filesIn("data/pigmix"), (QStringList{"fav.csv", "hoge.css", "hoge.html"}));
    // The page takes the shared side files.
    const std::string page = fileBytes(path("data/pigmix/hoge.html"));
    EXPECT_NE(page.find("shared block"), std::string::npos) << page;
    EXPECT_NE(page.find("body { color: black; }"), std::string::npos);
    EXPECT_EQ(windows->mainWindow()->openDialog().folder, path("data/pigmix"));
    EXPECT_EQ(windows->mainWindow()->windowTitle(), QStringLiteral("pigmix - [noname]"));
}

// The settings, the favourites and the journal of an installed copy are its user's alone,
// whatever the umask; a portable copy's folder is its user's to share, so the umask decides
// there, as it does for the exports in either mode.
TEST_F(FileModes, AnInstalledCopysOwnFilesAreReadableByItsUserAlone) {
    const mode_t umaskWas = ::umask(022);
    const auto modeOf = [](const QString& file) {
        struct stat info {};
        return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? info.st_mode & 07777
                                                                       : mode_t{0};
    };
    struct Case {
        bool portable;
        const char* settings;
        const char* data;
        mode_t own;
    };
    const Case cases[] = {
        {false, "config/pigmix", "data/pigmix", 0600},
        {true, "bin", "bin", 0644},
    };
    for (const Case& c : cases) {
        if (c.portable) writeBytes(path("bin/emb.txt"), "own block");
        start(true);
        ASSERT_EQ(session->folder().portable(), c.portable);
        // The journal is made (and its folder with it) by the first change left unsaved.
        windows->mainWindow()->tempList()->append(ColorPair{"#123456", "#abcdef"});
        ASSERT_NE(session->journal(), nullptr);
        session->journal()->writer().flush();
        const QString journal = QDir(path(c.settings)).filePath("pigmix.journal");
        ASSERT_TRUE(QFileInfo::exists(journal)) << c.portable;
        EXPECT_EQ(modeOf(journal), c.own) << c.portable;
        exportAndSave();
        for (const QString& file : {QDir(path(c.settings)).filePath("pigmix.ini"),
                                    QDir(path(c.data)).filePath("fav.csv")})
            EXPECT_EQ(modeOf(file), c.own) << file.toStdString();
        EXPECT_EQ(modeOf(QDir(path(c.data)).filePath("hoge.css")), mode_t{0644}) << c.portable;
        windows.reset();
        session.reset();
    }
    ::umask(umaskWas);
}

TEST_F(FileModes, AnInstalledCopyPrefersTheUsersOwnSideFiles) {
    // Placed in the user's data folder and not beside the program, so the copy still counts as
    // installed.
    writeBytes(path("data/pigmix/emb.txt"), "my block");
    start();
    windows->mainWindow()->tempList()->append(ColorPair{"#ffffff", "#000000"});
    child<QAction>(windows->mainWindow(), "generateTempCSSHTMLMainMenuItem")->trigger();
    const std::string page = fileBytes(path("data/pigmix/hoge.html"));
    EXPECT_NE(page.find("my block"), std::string::npos) << page;
    // The user's block replaces the shared one; the two are not joined.
    EXPECT_EQ(page.find("shared block"), std::string::npos);
    // base.css has no copy of the user's: the shared one.
    EXPECT_NE(page.find("body { color: black; }"), std::string::npos);
}

TEST_F(FileModes, AnInstalledCopyWithoutSideFilesNamesTheSharedOneItMisses) {
    QFile::remove(path("share/pigmix/emb.txt"));
    start();
    windows->mainWindow()->tempList()->append(ColorPair{"#ffffff", "#000000"});
    // Forgets what was recorded during the start, so the last record below belongs to the export.
    prompts.clear();
    child<QAction>(windows->mainWindow(), "generateTempCSSHTMLMainMenuItem")->trigger();
    ASSERT_FALSE(prompts.records.empty());
    EXPECT_EQ(prompts.records.back().text,
              QStringLiteral("ファイル %1 は開けません.").arg(path("share/pigmix/emb.txt")));
    // The missing side file stops the export before a page is left behind.
    EXPECT_FALSE(QFileInfo::exists(path("data/pigmix/hoge.html")));
}

TEST_F(FileModes, ExportsIntoTheUsersFolderMayNotTakeTheProgramsOwnNames) {
    start();
    pigmix::AppSettings values = session->settings();
    // Installed, the exports and fav.csv share one folder, so an export under this name would land
    // on the favourites.
    values.dafaultCSSName = "fav.csv";
    session->commitSettings(values);
    prompts.clear();
    child<QAction>(windows->mainWindow(), "generateTempCSSMainMenuItem")->trigger();
    ASSERT_FALSE(prompts.records.empty());
    EXPECT_TRUE(prompts.records.back().text.contains(QStringLiteral("を作成できません")));
    // The favourites have not been written in this test, so a file here could only have come from
    // the export.
    EXPECT_FALSE(QFileInfo::exists(path("data/pigmix/fav.csv")));
}

}  // namespace
