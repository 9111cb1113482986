// Windows built alone over a Session: what they change reaches the session as signals, and what
// the session announces reaches their controls. No main window, no window set.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTime>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/color.h"
#include "core/random.h"
#include "lists/fav_file.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/scripted_prompts.h"
#include "tests/ui/ui_test_support.h"
#include "ui/colform/colform.h"
#include "ui/controls/ScrollBarEx.h"
#include "ui/controls/SpinEditEx.h"
#include "ui/fav/fav.h"
#include "ui/services/textcodec.h"
#include "ui/session/fav_list_model.h"
#include "ui/session/program_folder.h"
#include "ui/session/session.h"

namespace {

using pigmix::FavItem;
using pigmix::Session;

// Each entry holds the background, the text colour and then the name. The first name has the form
// the session gives at the fixed clock's time.
const std::vector<FavItem> kFavourites = {{{"#ffffff", "#000000"}, "20040305_1407090045"},
                                          {{"#ff0000", "#0000ff"}, "sample"},
                                          {{"#00ff00", "#123456"}, "20040305_1407110000"}};

// A session over a temporary program folder, its services scripted.
class SessionFixture : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // Not part of SetUp(), because some tests must put files into the folder or prepare it before
    // a session exists.
    Session& makeSession() {
        session = std::make_unique<Session>(
            prompts, clock, random,
            pigmix::ProgramFolder(folder.path(), QDir(folder.path()).filePath("pigmix.ini")));
        return *session;
    }

    // The file is opened without text mode, so the bytes and line endings land exactly as given. A
    // failed open ends this helper, not the test.
    void writeFavFile(const std::string& bytes) const {
        QFile file(QDir(folder.path()).filePath(QStringLiteral("fav.csv")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    QTemporaryDir folder;
    pigmix::ScriptedPrompts prompts;
    // 14:07:09.045, which the session turns into the name 20040305_1407090045: date, time and the
    // milliseconds as four digits.
    pigmix::FixedClock clock{QDateTime(QDate(2004, 3, 5), QTime(14, 7, 9, 45), Qt::UTC)};
    // The fixed seed makes the generated colours the same in each run.
    pigmix::RandomSource random{7};
    // Declared last, so it is destroyed before the folder, prompts, clock and random source it was
    // built with.
    std::unique_ptr<Session> session;
};

// ---- The favourites window alone ----------------------------------------------------------

class FavWindowAlone : public SessionFixture {
  protected:
    void SetUp() override {
        SessionFixture::SetUp();
        // The order matters: the file has to exist before the session reads it, and the list is
        // loaded before the window is built over it.
        writeFavFile(pigmix::formatFavFile(kFavourites));
        makeSession().readFavFileAtStart(nullptr);
        window = std::make_unique<TfavForm>(*session, nullptr);
    }
    // The window was built on a reference to the session, so it has to go first.
    void TearDown() override { window.reset(); }

    std::unique_ptr<TfavForm> window;
};

TEST_F(FavWindowAlone, SelectingAFavouritePutsItOnThePanelThroughTheSession) {
    // The spies are attached after SetUp(), so signals from loading the file are not counted.
    QSignalSpy shown(session.get(), &Session::entryShown);
    QSignalSpy background(session.get(), &Session::backgroundChanged);
    QSignalSpy text(session.get(), &Session::panelTextChanged);

    // Index 1 is the second favourite, red with blue text. One selection must give one signal each
    // for the entry, the background and the panel text, with no repeats from setting them in turn.
    window->selectFavItem(1);

    EXPECT_EQ(shown.count(), 1);
    ASSERT_EQ(background.count(), 1);
    EXPECT_EQ(background.at(0).at(0).value<pigmix::ColorValue>(), pigmix::hexToColor("#ff0000"));
    EXPECT_EQ(session->textColor(), pigmix::hexToColor("#0000ff"));
    ASSERT_EQ(text.count(), 1);
    EXPECT_EQ(session->panelText(), QStringLiteral("sample"));
}

TEST_F(FavWindowAlone, EditsMarkTheSessionsListAndTheWindowFollowsItsState) {
    QSignalSpy state(session.get(), &Session::favouritesStateChanged);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("お気に入り"));
    EXPECT_FALSE(child<QToolButton>(window.get(), "saveToolButton")->isEnabled());

    // Moving the third entry up swaps it with the second, so item 1 must now equal kFavourites[2].
    // The click goes through the window, but the change is checked in the session's list.
    window->selectFavItem(2);
    child<QToolButton>(window.get(), "upSelItemToolButton")->click();

    EXPECT_EQ(state.count(), 1);
    EXPECT_TRUE(session->isFavListModified());
    EXPECT_EQ(session->favourites().item(1), kFavourites[2]);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("お気に入り - [変更あり]"));
    EXPECT_TRUE(child<QToolButton>(window.get(), "saveToolButton")->isEnabled());

    // Saved from elsewhere (the main window's File menu): the window shows the saved state.
    session->writeFavFile();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("お気に入り"));
    EXPECT_FALSE(child<QToolButton>(window.get(), "saveToolButton")->isEnabled());
}

TEST_F(FavWindowAlone, AFavouriteAddedToTheSessionIsNamedByTheClockAndShownModified) {
    QSignalSpy added(session.get(), &Session::favouriteAdded);
    // Only the background is set, so the text colour keeps its starting black and the pair reads
    // #102030 and #000000.
    session->setBackground(pigmix::makeColor(0x10, 0x20, 0x30));
    session->addFavourite(session->pairTexts());

    ASSERT_EQ(added.count(), 1);
    // The new entry is appended: after three loaded favourites its index is 3. The window's count
    // follows without a direct call to the window.
    EXPECT_EQ(added.at(0).at(0).toInt(), 3);
    EXPECT_EQ(window->favItemCount(), 4);
    EXPECT_EQ(session->favourites().item(3),
              (FavItem{{"#102030", "#000000"}, "20040305_1407090045"}));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("お気に入り - [変更あり]"));
}

// ---- The colour window alone --------------------------------------------------------------

class ColorWindowAlone : public SessionFixture {
  protected:
    void SetUp() override {
        SessionFixture::SetUp();
        makeSession();
        window = std::make_unique<TcolorForm>(*session, nullptr);
    }
    // Taken down before the session it refers to, as with the favourites window.
    void TearDown() override { window.reset(); }

    int spin(const char* name) { return child<TSpinEditEx>(window.get(), name)->value(); }
    // The HSV controls are on the second tab. The window is really shown and events are processed,
    // because refreshHSVPageIfShown() depends on the page being on view.
    void showHSVPage() {
        window->show();
        child<QTabWidget>(window.get(), "colorPageControl")->setCurrentIndex(1);
        QApplication::processEvents();
    }

    std::unique_ptr<TcolorForm> window;
};

TEST_F(ColorWindowAlone, ASliderMovedSetsTheSessionsPair) {
    QSignalSpy background(session.get(), &Session::backgroundChanged);
    QSignalSpy text(session.get(), &Session::textColorChanged);

    // The background starts white, so moving the green slider alone gives 255, 64, 255. The text
    // colour must send no signal, since it has not changed.
    child<TScrollBarEx>(window.get(), "BGColorGScrollBarEx")->setPosition(0x40);

    ASSERT_EQ(background.count(), 1);
    EXPECT_EQ(background.at(0).at(0).value<pigmix::ColorValue>(),
              pigmix::makeColor(255, 0x40, 255));
    EXPECT_EQ(session->background(), pigmix::makeColor(255, 0x40, 255));
    EXPECT_EQ(text.count(), 0);
}

TEST_F(ColorWindowAlone, ThePairSetElsewhereShowsOnTheRGBPage) {
    // The change is made on the session, not the window, so the three spin boxes can have these
    // values only by following its signal.
    session->setTextColor(pigmix::makeColor(0x12, 0x34, 0x56));
    EXPECT_EQ(spin("fontColorRSpinEditEx"), 0x12);
    EXPECT_EQ(spin("fontColorGSpinEditEx"), 0x34);
    EXPECT_EQ(spin("fontColorBSpinEditEx"), 0x56);
}

// The HSV page follows a list entry shown and the generate buttons, never every colour change.
TEST_F(ColorWindowAlone, TheHSVPageFollowsAnEntryShownButNotAPlainChange) {
    showHSVPage();
    const int valueBefore = spin("HSVBGColorVSpinEditEx");
    EXPECT_EQ(valueBefore, 100);  // white

    session->setBackground(pigmix::makeColor(0, 0, 0x80));
    EXPECT_EQ(spin("HSVBGColorVSpinEditEx"), valueBefore);

    session->showEntry({"#800000", "#000000"}, QStringLiteral("x"));
    EXPECT_EQ(spin("HSVBGColorHSpinEditEx"), 0);
    EXPECT_EQ(spin("HSVBGColorVSpinEditEx"), 50);

    // The draw announces itself (pairDrawn); the page follows without being told.
    session->setBackground(0xFFFFFF);
    window->generateBGColor();
    const pigmix::ColorValue drawn = session->background();
    EXPECT_NE(drawn, 0xFFFFFFu);
    EXPECT_EQ(spin("HSVBGColorVSpinEditEx"),
              static_cast<int>(std::nearbyint(
                  std::max({pigmix::redOf(drawn), pigmix::greenOf(drawn), pigmix::blueOf(drawn)}) *
                  100.0 / 255.0)));
}

// ---- The session on its own ---------------------------------------------------------------

using SessionState = SessionFixture;

// A bad text colour comes after the background has been applied; the panel text stays and
// nothing is announced as shown.
TEST_F(SessionState, AnEntryWithABadTextColourAppliesItsBackgroundFirst) {
    Session& s = makeSession();
    QSignalSpy shown(&s, &Session::entryShown);
    // The background is valid and is applied before the text colour is parsed. The exception does
    // not undo it, so callers may find the pair half changed.
    EXPECT_THROW(s.showEntry({"#102030", "#zz0000"}, QStringLiteral("name")), std::exception);
    EXPECT_EQ(s.background(), pigmix::hexToColor("#102030"));
    // Still the starting black.
    EXPECT_EQ(s.textColor(), 0u);
    EXPECT_EQ(s.panelText(), QStringLiteral("適当な文字列です。"));
    EXPECT_EQ(shown.count(), 0);
}

TEST_F(SessionState, AnUnreadFavCsvIsNotOverwrittenAtExitWithoutTheUsersWord) {
    // A directory where fav.csv belongs cannot be read as a file.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("fav.csv")));
    Session& s = makeSession();
    // The failed read is remembered as well as thrown: the unread flag later keeps the exit from
    // replacing a file whose contents were never seen.
    EXPECT_THROW(s.readFavFileAtStart(nullptr), std::exception);
    EXPECT_TRUE(s.isFavFileUnread());

    s.writeFavFileAtExit(nullptr);  // nothing to replace it with: not even asked
    EXPECT_TRUE(prompts.records.empty());

    // One favourite is enough to give the exit something to write, so now the user must be asked.
    s.addFavourite({"#ffffff", "#000000"});
    // The scripted answer has to be queued before the call that asks for it.
    prompts.answers.push_back(pigmix::Answer::No);
    s.writeFavFileAtExit(nullptr);
    ASSERT_EQ(prompts.records.size(), 1u);
    EXPECT_EQ(prompts.records[0].kind, pigmix::MessageKind::Warning);
    // After a No the file still counts as unread, so the protection stays in force.
    EXPECT_TRUE(s.isFavFileUnread());
}

TEST_F(SessionState, PanelStringChosenOnThePanelBecomesTheSettingsBytes) {
    Session& s = makeSession();
    QSignalSpy chosen(&s, &Session::panelStringChanged);
    s.setPanelString(QStringLiteral("見本"));
    // The settings keep the string in the encoding of the file, while panelText() returns it as
    // Unicode text. Both must be updated by the one call.
    EXPECT_EQ(s.settings().panelString, pigmix::toFileText(QStringLiteral("見本")));
    EXPECT_EQ(s.panelText(), QStringLiteral("見本"));
    EXPECT_EQ(chosen.count(), 1);
}

TEST_F(SessionState, LoadedSettingsKeepTheRadioGroupToItsItems) {
    QFile ini(QDir(folder.path()).filePath(QStringLiteral("pigmix.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The index 7 lies past the radio group's last item and must come out as 2, so that selecting
    // a button by it stays in range. The section name in lower case is accepted too.
    ini.write("[all]\r\nautoSaveTempDataRadioGroup=7\r\n");
    // Closing flushes the buffered bytes; without it the session could read an empty file.
    ini.close();
    Session& s = makeSession();
    QSignalSpy applied(&s, &Session::settingsApplied);
    s.loadSettings();
    EXPECT_EQ(s.settings().autoSaveTempDataRadioGroup, 2);
    EXPECT_EQ(applied.count(), 0);  // the start applies them to the windows itself
}

}  // namespace
