// The journal of unsaved work through the program's own paths: edits made in the windows, an
// instance that ends without its close (its session destroyed without the close path, as a
// crash would leave it), and the next start's question.
#include <QAction>
#include <QFileInfo>
#include <QKeyEvent>
#include <QToolButton>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "lists/fav_file.h"
#include "lists/journal_format.h"
#include "lists/temp_file.h"
#include "tests/ui/window_set_fixture.h"
#include "ui/controls/SpinEditEx.h"
#include "ui/services/file_names.h"
#include "ui/session/fav_list_model.h"
#include "ui/session/journal_link.h"
#include "ui/session/temp_list_model.h"

namespace {

using pigmix::ColorPair;
using pigmix::FavItem;

// Compared whole with the text the prompts recorded, so a change of the wording in the program has
// to be made here too.
const QString kQuestion =
    QStringLiteral("前回、保存しないまま終了した作業があります。元に戻しますか？");

// What the windows show of the two lists.
struct Shown {
    std::vector<ColorPair> temp;
    QString tempFile;
    bool tempModified = false;
    std::vector<FavItem> fav;
    bool favModified = false;
    // Member by member: a restore that brings back the rows but loses the file path or a modified
    // mark counts as a difference.
    bool operator==(const Shown&) const = default;
};

// Used in the messages of failed comparisons. The temporary list is only counted here, so two
// lists of equal length with different pairs print alike.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    out << s.temp.size() << " temporary (" << s.tempFile.toStdString()
        << (s.tempModified ? ", modified" : "") << "), " << s.fav.size() << " favourites"
        << (s.favModified ? " (modified)" : "");
    for (const FavItem& item : s.fav)
        out << "\n  " << item.colors.background << ' ' << item.colors.textColor << ' ' << item.name;
    return out;
}

// The prompts, the clock and the folders belong to the fixture and outlive each session, which is
// why a new session finds the journal the last one left behind.
class UnsavedWork : public WindowSetFixture {
  protected:
    // The row numbers in editEverything and the count of three favourites expected after it rest
    // on these three rows and their order.
    void prepareProgramFolder() override {
        writeProgramFile(
            "fav.csv", "#ff0000,#00ff00,red\r\n#000000,#ffffff,black\r\n#123456,#abcdef,blue\r\n");
    }

    void SetUp() override {
        WindowSetFixture::SetUp();
        startAgain();  // the same, journaled from now on
    }

    std::filesystem::path journalFile() const { return session().folder().journalFile(); }
    // Flushes the writer first, so that an edit still waiting to be written counts as journaled.
    // Without a journal attached only the disk is asked.
    bool journalExists() {
        if (session().journal()) session().journal()->writer().flush();
        return std::filesystem::exists(journalFile());
    }

    // The instance ends without its close (nothing of the close path runs) and the program
    // starts again in the same folders; the prompts queued answer the start's questions.
    void startAgain() {
        // The windows go first, since they were built on a reference to the session.
        windows.reset();
        session_.reset();
        // The tests queue their answers before startAgain and count the records after it, so this
        // must drop the records of the last run and leave queued answers in place.
        prompts.clear();
        session_ = std::make_unique<pigmix::Session>(
            prompts, clock, random,
            pigmix::ProgramFolder(programFolder.path(),
                                  programFilePath(QStringLiteral("pigmix.ini"))));
        // Has to come before the windows start, because the question about a journal left behind
        // is asked during that start.
        session_->setJournalFile(session_->folder().journalFile());
        windows = std::make_unique<pigmix::WindowSet>(*session_);
        windows->start();
        QApplication::processEvents();
    }

    Shown shown() const {
        return {session().tempList().entries().toVector(), session().tempFilePath(),
                session().isTempListModified(), session().favourites().items().toVector(),
                session().isFavListModified()};
    }

    // Ctrl+Z in `window`: the history of the window that is active.
    static void undoIn(QWidget* window) {
        // The window is made active and the events are run before the key is sent, since Ctrl+Z
        // acts on the history of the active window.
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
        QApplication::sendEvent(window, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Z, Qt::ControlModifier);
        QApplication::sendEvent(window, &release);
        QApplication::processEvents();
    }

    void click(const char* name) { child<QPushButton>(mainForm(), name)->click(); }
    void clickFav(const char* name) { child<QToolButton>(favForm(), name)->click(); }

    QString userFile(const QString& name) const { return workingFolder.filePath(name); }

    // Edits of every kind, through the windows.
    void editEverything() {
        // The temporary list opens with 3 rows from the file, so it has a file path to be given
        // back as well as rows.
        const QString list = userFile(QStringLiteral("three.csv"));
        pigmix::writeTempFile(
            pigmix::toPath(list),
            {{"#010101", "#020202"}, {"#030303", "#040404"}, {"#050505", "#060606"}});
        // Answers the file question of the Open action, so it is queued before the trigger.
        prompts.texts.push_back(list);
        child<QAction>(mainForm(), "OpenMainMenuItem")->trigger();
        for (int i = 0; i < 3; ++i) {
            click("generateBothButton");
            click("registToTempButton");
        }
        // 3 rows from the file and 3 registered above make 6; these 40 bring the list to 46.
        child<TSpinEditEx>(mainForm(), "setGenerateNumSpinEditEx")->setValue(40);
        click("specifiedNumGenerateButton");
        // A fresh pair for the amendment, which replaces row 1 in place and leaves the count at
        // 46.
        click("generateBothButton");
        mainForm()->selectTempItem(1);
        click("amendmentToTempButton");
        // This erase stays, so the list goes on with 45 rows.
        mainForm()->selectTempItem(0);
        child<QAction>(mainForm(), "ErasePopupItem")->trigger();
        // Undone, the erase puts the row back in front of the rest of the list.
        mainForm()->selectTempItem(0);
        child<QAction>(mainForm(), "ErasePopupItem")->trigger();
        undoIn(mainForm());
        // Near the end, with a few rows after it.
        mainForm()->selectTempItem(session().tempList().count() - 3);
        child<QAction>(mainForm(), "ErasePopupItem")->trigger();
        undoIn(mainForm());

        // The favourites become red, black, blue and the new one. Black is renamed, the new one
        // moves up from row 3 to row 2, and red is deleted, which leaves the renamed one, the new
        // one and blue.
        click("registToFavButton");
        favForm()->selectFavItem(1);
        prompts.texts.push_back(QStringLiteral("夕焼け"));
        clickFav("renameToolButton");
        favForm()->selectFavItem(3);
        clickFav("upSelItemToolButton");
        favForm()->selectFavItem(0);
        prompts.answers.push_back(pigmix::Answer::Yes);
        clickFav("deleteToolButton");
        favForm()->selectFavItem(0);
        prompts.answers.push_back(pigmix::Answer::Yes);
        clickFav("deleteToolButton");
        undoIn(favForm());  // back in front of the rest
        prompts.clear();
    }
};

TEST_F(UnsavedWork, NothingIsJournaledWhileNothingIsUnsavedAndASaveRemovesIt) {
    // The fixture has already started the program once with a journal file set, so this also shows
    // that a start alone writes none.
    EXPECT_FALSE(journalExists());
    // Looking at entries and opening the settings change nothing that could be lost.
    session().markTempListSaved();
    session().markFavListSaved();
    EXPECT_FALSE(journalExists());

    click("registToTempButton");
    EXPECT_TRUE(journalExists());
    prompts.texts.push_back(userFile(QStringLiteral("saved.csv")));
    child<QAction>(mainForm(), "SaveMainMenuItem")->trigger();
    EXPECT_FALSE(journalExists()) << "the save left nothing unsaved";

    // One journal serves both lists: saving the temporary list must not remove it while a
    // favourite is unsaved, and only the second save may.
    click("registToFavButton");
    click("registToTempButton");
    child<QAction>(mainForm(), "overwriteMainMenuItem")->trigger();
    EXPECT_TRUE(journalExists()) << "the new favourite is still unsaved";
    child<QAction>(mainForm(), "favSaveMainMenuItem")->trigger();
    EXPECT_FALSE(journalExists());
}

TEST_F(UnsavedWork, TheNextStartAsksAndYesGivesBackTheListsAsTheyStood) {
    editEverything();
    const Shown before = shown();
    // 3 from the file, 3 registered, 40 generated and 1 erased for good: 45. The amendment and the
    // two undone erases leave the count alone.
    ASSERT_EQ(before.temp.size(), 3u + 3u + 40u - 1u);
    // 3 at the start, 1 registered and 1 deleted; the second delete was undone.
    ASSERT_EQ(before.fav.size(), 3u);
    ASSERT_EQ(pigmix::fromFileText(before.fav[0].name), QStringLiteral("夕焼け"));
    ASSERT_TRUE(before.tempModified && before.favModified);

    prompts.answers.push_back(pigmix::Answer::Yes);
    startAgain();
    ASSERT_EQ(prompts.records.size(), 1u) << prompts.messages().join('\n').toStdString();
    EXPECT_EQ(prompts.records[0].text, kQuestion);
    EXPECT_EQ(prompts.records[0].kind, pigmix::MessageKind::Confirmation);
    EXPECT_EQ(prompts.records[0].buttons, pigmix::MessageButtons::YesNo);
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(mainForm()->windowTitle(), QStringLiteral("pigmix - three.csv*"))
        << "the window shows the file and the modified mark";

    // Given back, the work is journaled again at once: a second crash loses nothing.
    prompts.answers.push_back(pigmix::Answer::Yes);
    startAgain();
    EXPECT_EQ(shown(), before);
    // An edit made on top of restored work must be journaled together with it, so the third start
    // has to give back both.
    click("registToTempButton");
    Shown more = shown();
    prompts.answers.push_back(pigmix::Answer::Yes);
    startAgain();
    EXPECT_EQ(shown(), more);
}

// 並べ替え and its undo are journaled as the lists' new content: a crash after either gives
// back the order shown.
TEST_F(UnsavedWork, SortsAndTheirUndoAreGivenBackInTheOrderShown) {
    click("generateBothButton");
    child<TSpinEditEx>(mainForm(), "setGenerateNumSpinEditEx")->setValue(30);
    click("specifiedNumGenerateButton");
    child<QAction>(mainForm(), "tempSortRatioDescendingItem")->trigger();
    child<QAction>(favForm(), "favSortLightnessItem")->trigger();
    const Shown sorted = shown();
    // The favourites by lightness: black, red, blue (#123456 is darker than red).
    ASSERT_EQ(sorted.fav.size(), 3u);
    EXPECT_EQ(sorted.fav[0].name, "black");
    EXPECT_EQ(sorted.fav[1].name, "blue");
    EXPECT_EQ(sorted.fav[2].name, "red");
    prompts.answers.push_back(pigmix::Answer::Yes);
    startAgain();
    EXPECT_EQ(shown(), sorted);

    // Undone in a later run, the generated order is back, and it is what a crash gives back.
    child<QAction>(mainForm(), "tempSortHueItem")->trigger();
    const Shown byHue = shown();
    undoIn(mainForm());
    const Shown undone = shown();
    EXPECT_EQ(undone.temp, sorted.temp);
    EXPECT_NE(byHue.temp, sorted.temp);
    prompts.answers.push_back(pigmix::Answer::Yes);
    startAgain();
    EXPECT_EQ(shown(), undone);
}

// An erase undone near the top of a long list puts back one row: one small record, not the
// rows after it nor a snapshot of the list.
TEST_F(UnsavedWork, AnEraseUndoneNearTheTopOfALongListIsOneSmallRecord) {
    constexpr int kRows = 100000;
    std::vector<ColorPair> pairs;
    std::vector<FavItem> items;
    // Just enough for '#', six hex digits and the closing zero.
    char text[8];
    for (int i = 0; i < kRows; ++i) {
        // The product wraps at 32 bits and the shift keeps its upper 24, which always fit six
        // digits and spread the colours: row 0 gives #000000, row 1 gives 0x9e3779b1 >> 8, so
        // #9e3779.
        std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(i * 2654435761u) >> 8);
        pairs.push_back({text, "#000000"});
        items.push_back({{text, "#ffffff"}, "n" + std::to_string(i)});
    }
    const QString list = userFile(QStringLiteral("long.csv"));
    pigmix::writeTempFile(pigmix::toPath(list), pairs);
    // The favourites are read at the start, so the file must be in place before startAgain; the
    // temporary list is opened by hand afterwards.
    pigmix::writeFavFile(pigmix::toPath(programFilePath(QStringLiteral("fav.csv"))), items);
    startAgain();
    prompts.texts.push_back(list);
    child<QAction>(mainForm(), "OpenMainMenuItem")->trigger();
    ASSERT_EQ(session().tempList().count(), kRows);
    ASSERT_EQ(session().favourites().count(), kRows);

    const struct {
        const char* what;
        std::function<void()> eraseNearTheTop;
        std::function<void()> undo;
    } cases[] = {
        {"temporary list",
         [&] {
             mainForm()->selectTempItem(1);
             child<QAction>(mainForm(), "ErasePopupItem")->trigger();
         },
         [&] { undoIn(mainForm()); }},
        {"favourites",
         [&] {
             favForm()->selectFavItem(2);
             prompts.answers.push_back(pigmix::Answer::Yes);
             clickFav("deleteToolButton");
         },
         [&] { undoIn(favForm()); }},
    };
    for (const auto& c : cases) {
        const Shown before = shown();
        c.eraseNearTheTop();
        // Needed for its flush as much as for the check: the size taken below must include the
        // record of the erase.
        ASSERT_TRUE(journalExists()) << c.what;
        ASSERT_NE(shown(), before) << c.what;
        const auto erased = std::filesystem::file_size(journalFile());
        const auto rewrites = session().journal()->writer().stats().rewrites;
        c.undo();
        ASSERT_TRUE(journalExists()) << c.what;
        // Only the rows are compared after the undo; the modified marks and the file path are
        // checked by the restart at the end.
        EXPECT_EQ(shown().temp, before.temp) << c.what;
        EXPECT_EQ(shown().fav, before.fav) << c.what;
        // With row 1 erased and put back, 99,998 rows follow it, far more than 1024 bytes can
        // hold.
        EXPECT_LT(std::filesystem::file_size(journalFile()), erased + 1024) << c.what;
        // A rewritten journal could be no larger than the old one, so the size alone would not
        // show a snapshot; the count of rewrites does.
        EXPECT_EQ(session().journal()->writer().stats().rewrites, rewrites) << c.what;
    }

    const Shown last = shown();
    prompts.answers.push_back(pigmix::Answer::Yes);
    startAgain();
    EXPECT_EQ(shown(), last);
}

// A clear of a long list, undone and redone, writes a few bytes each time: the journal keeps
// the entries aside instead of writing the list again.
TEST_F(UnsavedWork, AClearOfALongListUndoneAndRedoneIsAFewBytesEachTime) {
    constexpr int kRows = 100000;
    std::vector<ColorPair> pairs;
    char text[8];
    for (int i = 0; i < kRows; ++i) {
        std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(i * 2654435761u) >> 8);
        pairs.push_back({text, "#000000"});
    }
    const QString list = userFile(QStringLiteral("long.csv"));
    pigmix::writeTempFile(pigmix::toPath(list), pairs);
    prompts.texts.push_back(list);
    child<QAction>(mainForm(), "OpenMainMenuItem")->trigger();
    click("generateBothButton");
    click("registToTempButton");
    ASSERT_EQ(session().tempList().count(), kRows + 1);
    const Shown whole = shown();

    const auto trigger = [&](const char* action) {
        prompts.answers.push_back(pigmix::Answer::Ok);  // the clear's question
        child<QAction>(mainForm(), action)->trigger();
        QApplication::processEvents();
        prompts.answers.clear();
    };
    const struct {
        const char* action;
        int rows;
    } steps[] = {{"clearTmpListMainMenuItem", 0}, {"undoMainMenuItem", kRows + 1},
                 {"redoMainMenuItem", 0},         {"undoMainMenuItem", kRows + 1},
                 {"redoMainMenuItem", 0},         {"undoMainMenuItem", kRows + 1}};
    for (const auto& step : steps) {
        ASSERT_TRUE(journalExists());
        const auto before = std::filesystem::file_size(journalFile());
        const auto rewrites = session().journal()->writer().stats().rewrites;
        trigger(step.action);
        ASSERT_EQ(session().tempList().count(), step.rows) << step.action;
        ASSERT_TRUE(journalExists());
        // Its record and the record of the list's state (file name, modified mark) after it;
        // the list itself would take some 800 KB.
        EXPECT_LE(std::filesystem::file_size(journalFile()), before + 256) << step.action;
        EXPECT_EQ(session().journal()->writer().stats().rewrites, rewrites) << step.action;
    }
    EXPECT_EQ(shown(), whole);

    prompts.answers.push_back(pigmix::Answer::Yes);
    startAgain();
    EXPECT_EQ(shown(), whole);
    // Cleared again in the new instance, the clear given back is the empty list.
    trigger("clearTmpListMainMenuItem");
    const Shown cleared = shown();
    prompts.answers.push_back(pigmix::Answer::Yes);
    startAgain();
    EXPECT_EQ(shown(), cleared);
}

TEST_F(UnsavedWork, NoKeepsTheJournalAsideUnderADatedNameAndStartsClean) {
    const Shown clean = shown();
    editEverything();
    // Puts the pending records on disk, so that the bytes read here are the ones the next start
    // finds.
    session().journal()->writer().flush();
    const std::string journalBytes = readProgramFile(QStringLiteral("pigmix.journal"));
    ASSERT_FALSE(journalBytes.empty());

    prompts.answers.push_back(pigmix::Answer::No);
    startAgain();
    ASSERT_EQ(prompts.messages(), QStringList{kQuestion});
    EXPECT_EQ(shown(), clean);
    EXPECT_FALSE(journalExists());
    // Worked out after the start, so it matches the name only while the fixture's clock stands
    // still.
    const QString aside =
        QStringLiteral("pigmix.journal.") + QString::fromStdString(session().timeStampNow());
    EXPECT_EQ(readProgramFile(aside), journalBytes);

    // Kept aside, it is not offered again.
    startAgain();
    EXPECT_TRUE(prompts.records.empty());
}

TEST_F(UnsavedWork, ATornTailGivesBackTheLastWholeRecordWithANote) {
    click("registToTempButton");
    click("registToFavButton");
    // Generating a pair changes neither list, so this is also the state just before the last
    // record.
    const Shown beforeLast = shown();
    click("generateBothButton");
    click("registToTempButton");  // the last record: one pair
    session().journal()->writer().flush();
    // Cuts into the last record only; the flush above made sure that it was on disk in full.
    std::filesystem::resize_file(journalFile(), std::filesystem::file_size(journalFile()) - 3);

    prompts.answers.push_back(pigmix::Answer::Yes);
    startAgain();
    EXPECT_EQ(shown(), beforeLast);
    // The question first, then the note about the damaged record.
    ASSERT_EQ(prompts.records.size(), 2u);
    EXPECT_EQ(
        prompts.records[1].text,
        QStringLiteral(
            "前回の作業の記録は終わりの 1 件が壊れていたため、その手前までを元に戻しました。"));
}

TEST_F(UnsavedWork, AJournalThatCannotBeReadIsReportedAndKeptAside) {
    const Shown clean = shown();
    writeProgramFile("pigmix.journal", "not a journal at all");
    startAgain();
    ASSERT_EQ(prompts.records.size(), 1u);
    EXPECT_EQ(prompts.records[0].kind, pigmix::MessageKind::Warning);
    const QString aside =
        QStringLiteral("pigmix.journal.") + QString::fromStdString(session().timeStampNow());
    EXPECT_TRUE(prompts.records[0].text.contains(QStringLiteral("読めませんでした")));
    EXPECT_TRUE(prompts.records[0].text.contains(programFilePath(aside)))
        << prompts.records[0].text.toStdString();
    EXPECT_EQ(readProgramFile(aside), "not a journal at all");
    EXPECT_EQ(shown(), clean);
    // Journaling goes on as ever.
    click("registToTempButton");
    EXPECT_TRUE(journalExists());
}

TEST_F(UnsavedWork, TheCloseRemovesItOnlyWhenTheProgramEnds) {
    struct Case {
        const char* what;
        // As the cases below use it: 0 asks, 1 saves under a time-stamp, 2 drops the list. The
        // favourites stay unmodified, so this choice alone decides the close.
        int autoSaveTemp;  // the settings' choice for the temporary list at close
        std::vector<pigmix::Answer> answers;
        bool ends;
    };
    const Case cases[] = {
        {"dropped without a question", 2, {}, true},
        {"the close query answered yes", 0, {pigmix::Answer::Yes}, true},
        {"the close query answered no", 0, {pigmix::Answer::No}, false},
        {"saved under a time-stamp", 1, {}, true},
    };
    for (const Case& c : cases) {
        // A closed program cannot be used for the next case. After the case answered no, the
        // journal is still there and this start meets it with no answer queued.
        startAgain();
        applySettings(
            [&](pigmix::AppSettings& v) { v.autoSaveTempDataRadioGroup = c.autoSaveTemp; });
        click("registToTempButton");
        ASSERT_TRUE(journalExists()) << c.what;
        // Replaces whatever is still queued, so that the close meets this case's answers only.
        prompts.answers.assign(c.answers.begin(), c.answers.end());
        mainForm()->close();
        EXPECT_EQ(mainForm()->isVisible(), !c.ends) << c.what;
        // Asks the disk directly, without the flush in journalExists, so the check itself cannot
        // write anything after the close.
        EXPECT_EQ(std::filesystem::exists(journalFile()), !c.ends) << c.what;
        if (!c.ends) EXPECT_TRUE(journalExists()) << c.what;
    }
    // A normal end leaves nothing to offer.
    startAgain();
    EXPECT_FALSE(prompts.messages().contains(kQuestion));
}

}  // namespace
