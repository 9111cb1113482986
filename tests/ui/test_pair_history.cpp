// The history: every change of the pair a step, undone and redone with the keys from the Edit
// menu; slider drags merging; the list edits undone in their order; the favourites' own history.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QUndoGroup>
#include <QUndoStack>
#include <array>
#include <string>
#include <vector>

#include "lists/temp_file.h"
#include "tests/ui/ui_test_support.h"
#include "tests/ui/window_set_fixture.h"
#include "ui/colform/colform.h"
#include "ui/controls/ScrollBarEx.h"
#include "ui/controls/SpinEditEx.h"
#include "ui/controls/color_list_view.h"
#include "ui/services/file_names.h"
#include "ui/fav/fav.h"
#include "ui/main_gui/main_gui.h"
#include "ui/session/fav_list_model.h"
#include "ui/session/pair_history.h"
#include "ui/session/temp_list_model.h"

namespace {

using pigmix::ColorPair;
using pigmix::ColorValue;

// The keys go through the application's shortcut handling, from the window made active.
void pressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // A window shown just before activates itself when its events come: the user then clicks
    // back into the window meant.
    QApplication::processEvents();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(window, &release);
    QApplication::processEvents();
}

// What a user sees of the pair: the sample panel and both pages of the colour window.
struct Shown {
    QColor panelBackground;
    QColor panelText;
    // Both arrays hold the background's three parts at 0 to 2 and the text colour's at 3 to 5, in
    // the order of the name tables in shown().
    std::array<int, 6> rgb{};
    std::array<int, 6> hsv{};
    // Memberwise, so a single spin box that did not follow an undo makes two states differ.
    bool operator==(const Shown&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Shown;
// a failed comparison then prints colours and numbers instead of raw bytes.
void PrintTo(const Shown& s, std::ostream* out) {
    *out << s.panelBackground.name().toStdString() << "/" << s.panelText.name().toStdString()
         << " rgb";
    for (int v : s.rgb) *out << " " << v;
    *out << " hsv";
    for (int v : s.hsv) *out << " " << v;
}

// Tests reach the history in two ways. undoKey() and redoKey() go through a window and its
// shortcuts; history().undo() and redo() skip both and act on whichever stack of the group is
// active.
class PairHistoryTest : public WindowSetFixture {
  protected:
    TMainGUIForm* main() const { return mainForm(); }
    pigmix::PairHistory& history() const { return session().history(); }

    void undoKey(QWidget* window = nullptr) {
        pressKey(window ? window : main(), Qt::Key_Z, Qt::ControlModifier);
    }
    void redoKey(QWidget* window = nullptr) {
        pressKey(window ? window : main(), Qt::Key_Y, Qt::ControlModifier);
    }

    // Reads the widgets and not the session, so a step that restores the colours but leaves the
    // panel or a page of the colour window behind still counts as a difference.
    Shown shown() const {
        Shown s;
        const QPalette palette = child<QLabel>(main(), "coloredPanel")->palette();
        s.panelBackground = palette.color(QPalette::Window);
        s.panelText = palette.color(QPalette::WindowText);
        const char* rgb[] = {"BGColorRSpinEditEx",   "BGColorGSpinEditEx",
                             "BGColorBSpinEditEx",   "fontColorRSpinEditEx",
                             "fontColorGSpinEditEx", "fontColorBSpinEditEx"};
        const char* hsv[] = {"HSVBGColorHSpinEditEx",   "HSVBGColorSSpinEditEx",
                             "HSVBGColorVSpinEditEx",   "HSVfontColorHSpinEditEx",
                             "HSVfontColorSSpinEditEx", "HSVfontColorVSpinEditEx"};
        for (int i = 0; i < 6; ++i) {
            s.rgb[i] = child<TSpinEditEx>(colorForm(), rgb[i])->value();
            s.hsv[i] = child<TSpinEditEx>(colorForm(), hsv[i])->value();
        }
        return s;
    }

    // Each round gives a pair of its own: for n = 3 the backgrounds have red 0, 20 and 40, and the
    // text colours have blue 0, 20 and 40. An entry restored at the wrong place is therefore
    // noticed. The last registered pair stays on the panel afterwards.
    void registerPairs(int n) {
        for (int i = 0; i < n; ++i) {
            session().setBackground(pigmix::makeColor(i * 20, 0, 0));
            session().setTextColor(pigmix::makeColor(0, 0, i * 20));
            child<QPushButton>(main(), "registToTempButton")->click();
        }
    }

    // Returned by value, so a list kept from before an edit does not change with the model.
    std::vector<ColorPair> entries() const { return session().tempList().entries().toVector(); }

    // Time moves only by the amount given here, with no real waiting, so gaps of 999 and 1000 ms
    // can be told apart exactly.
    void advanceClock(int milliseconds) { clock.set(clock.now().addMSecs(milliseconds)); }
};

TEST_F(PairHistoryTest, FiveDrawsGoBackToTheFirstWithCtrlZAndForwardAgain) {
    child<QPushButton>(main(), "showHideColFormButton")->click();
    // The HSV page on show: it follows an undo as it follows a list selection.
    child<QTabWidget>(colorForm(), "colorPageControl")->setCurrentIndex(1);
    std::vector<Shown> draws;
    for (int i = 0; i < 5; ++i) {
        child<QPushButton>(main(), "generateBothButton")->click();
        draws.push_back(shown());
    }
    // If the first and last draw were equal, the comparisons below would pass even when the keys
    // did nothing.
    ASSERT_NE(draws[0], draws[4]);

    // Five draws need four steps back to reach the first; a fifth would leave it for the state
    // before any draw.
    for (int i = 0; i < 4; ++i) undoKey();
    EXPECT_EQ(shown(), draws[0]);
    // Forward with both keys of redo.
    redoKey();
    EXPECT_EQ(shown(), draws[1]);
    // The colour window has no history of its own: the key pressed there moves the pair on to the
    // third draw. With the two presses of Ctrl+Shift+Z that follow, this makes four steps forward,
    // back at the fifth draw.
    redoKey(colorForm());
    pressKey(main(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    pressKey(main(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(shown(), draws[4]);
    EXPECT_FALSE(child<QAction>(main(), "redoMainMenuItem")->isEnabled());
    EXPECT_TRUE(child<QAction>(main(), "undoMainMenuItem")->isEnabled());
}

TEST_F(PairHistoryTest, ANewChangeAfterGoingBackDropsTheForwardSteps) {
    std::vector<ColorValue> drawn;
    for (int i = 0; i < 3; ++i) {
        child<QPushButton>(main(), "generateBGColorButton")->click();
        drawn.push_back(session().background());
    }
    // With draws A, B and C, this returns to B. The next draw D takes the place of C, so the two
    // undos after it give B and then A, and C can no longer be reached.
    undoKey();
    ASSERT_EQ(session().background(), drawn[1]);
    child<QPushButton>(main(), "generateBGColorButton")->click();
    EXPECT_FALSE(history().canRedo());
    undoKey();
    EXPECT_EQ(session().background(), drawn[1]);
    undoKey();
    EXPECT_EQ(session().background(), drawn[0]);
}

TEST_F(PairHistoryTest, SliderMovesOfOneControlMergeWithinASecond) {
    struct Case {
        int gapMs;  // between two moves
        int moves;
        bool otherControl;  // the last move is on the green slider
        int stepsBack;      // undos that bring back the start
    };
    // The limit is exclusive: 999 ms still merges, 1000 ms starts a new step. The last row spans
    // five gaps of 400 ms, 2000 ms in all, and is still one step, so the gap is counted from the
    // latest move and not from the start of the drag.
    const Case cases[] = {{300, 2, false, 1},
                          {999, 2, false, 1},
                          {1000, 2, false, 2},
                          {1500, 2, false, 2},
                          {300, 2, true, 2},
                          // A long drag: each move within a second of the one before.
                          {400, 6, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.gapMs << " ms, " << c.moves << " moves, other " << c.otherControl);
        // Going back to black can itself be a step, so the stack is cleared after it and not
        // before. Otherwise canUndo() could still be true at the end of a case, and steps of one
        // case would leak into the next.
        session().setBackground(0x000000);
        session().history().mainStack().clear();
        auto* red = child<TScrollBarEx>(colorForm(), "BGColorRScrollBarEx");
        auto* second = child<TScrollBarEx>(
            colorForm(), c.otherControl ? "BGColorGScrollBarEx" : "BGColorRScrollBarEx");
        for (int k = 1; k <= c.moves; ++k) {
            if (k > 1) advanceClock(c.gapMs);
            (k == c.moves ? second : red)->setValue(10 * k);
        }
        const ColorValue end = session().background();
        // All undos but the last must leave a colour other than black, and the last must give
        // black, which pins the number of steps exactly. For the row with the green slider, the
        // first undo takes back green 20 and leaves red 10.
        for (int i = 0; i < c.stepsBack - 1; ++i) history().undo();
        EXPECT_NE(session().background(), 0x000000u);
        history().undo();
        EXPECT_EQ(session().background(), 0x000000u);
        EXPECT_FALSE(history().canUndo());
        while (history().canRedo()) history().redo();
        EXPECT_EQ(session().background(), end);
    }
}

TEST_F(PairHistoryTest, UndoOfAnEraseRestoresTheEntryInItsPlaceAndMarksTheList) {
    registerPairs(3);
    const std::vector<ColorPair> before = entries();
    session().markTempListSaved();  // as after a save
    // The middle of three entries, so that putting it back at the front or at the end would show
    // as a wrong order.
    main()->selectTempItem(1);
    const ColorValue selectedBackground = session().background();
    pigmix::ColorListView* view = child<pigmix::ColorListView>(main(), "colorsListView");
    view->setFocus();
    child<QAction>(main(), "ErasePopupItem")->trigger();
    ASSERT_EQ(entries().size(), 2u);
    // Marked as saved a second time, after the erase, so that the modified flag and the star in
    // the title checked below can come only from the undo.
    session().markTempListSaved();

    undoKey();
    EXPECT_EQ(entries(), before);
    EXPECT_TRUE(session().isTempListModified());
    EXPECT_TRUE(main()->windowTitle().endsWith(QLatin1Char('*')));
    // The erase and the entry that came onto the panel after it were one step.
    EXPECT_EQ(session().background(), selectedBackground);

    redoKey();
    EXPECT_EQ(entries(), (std::vector<ColorPair>{before[0], before[2]}));
}

TEST_F(PairHistoryTest, ListEditsAndPairChangesAreUndoneInTheirOrder) {
    registerPairs(2);
    const std::vector<ColorPair> registered = entries();
    child<QPushButton>(main(), "generateBothButton")->click();  // a draw
    // The steps from here are draw, selection, text colour, amend and clear, undone below from the
    // last to the first. Had the amend without a change pushed a step, the undo meant for the
    // selection would be spent on it and the drawn pair would not come back.
    const ColorPair drawn = session().pairTexts();
    main()->selectTempItem(0);                                     // a selection
    child<QPushButton>(main(), "amendmentToTempButton")->click();  // no change: no step
    session().setTextColor(pigmix::makeColor(0x12, 0x34, 0x56));   // a text colour
    child<QPushButton>(main(), "amendmentToTempButton")->click();  // amend
    // Queued before the trigger, because the clear asks for confirmation while it runs.
    prompts.answers.push_back(pigmix::Answer::Ok);
    child<QAction>(main(), "clearPopupItem")->trigger();  // clear
    ASSERT_TRUE(entries().empty());

    history().undo();
    ASSERT_EQ(entries().size(), 2u);
    EXPECT_EQ(entries()[0].textColor, "#123456");
    // Undoing the amend changes the list only: the entry gets its old text colour back while the
    // panel keeps #123456 until the next undo.
    history().undo();
    EXPECT_EQ(entries(), registered);
    EXPECT_EQ(session().pairTexts().textColor, "#123456");
    history().undo();
    EXPECT_EQ(session().pairTexts(), registered[0]);
    history().undo();
    EXPECT_EQ(session().pairTexts(), drawn);
    // Undoing the draw shows the second registered pair, which was on the panel before it; the
    // step below that is the registration itself.
    history().undo();
    EXPECT_EQ(session().pairTexts(), registered[1]);
    history().undo();
    EXPECT_EQ(entries(), std::vector<ColorPair>{registered[0]});
    while (history().canUndo()) history().undo();
    EXPECT_TRUE(entries().empty());
}

TEST_F(PairHistoryTest, ABatchIsOneStep) {
    child<QPushButton>(main(), "generateBothButton")->click();
    const ColorValue background = session().background();
    child<QPushButton>(main(), "specifiedNumGenerateButton")->click();
    ASSERT_EQ(entries().size(), 5u);
    undoKey();
    EXPECT_TRUE(entries().empty());
    // The batch leaves the pair alone, so its undo must not move on to the draw made before it.
    EXPECT_EQ(session().background(), background);
    redoKey();
    EXPECT_EQ(entries().size(), 5u);
}

TEST_F(PairHistoryTest, UndoingAClearPutsTheSameBlockBackWithoutACopy) {
    std::vector<ColorPair> many(20000, ColorPair{"#010203", "#040506"});
    many[777] = {"#abcdef", "#fedcba"};
    session().addBatch(many);
    const void* storage = session().tempList().entries().storageAddress();
    prompts.answers.push_back(pigmix::Answer::Ok);
    child<QAction>(main(), "clearPopupItem")->trigger();
    ASSERT_TRUE(entries().empty());
    undoKey();
    EXPECT_EQ(session().tempList().entries().storageAddress(), storage);
    EXPECT_EQ(entries(), many);
}

TEST_F(PairHistoryTest, AnOpenedListDropsTheEditsOfTheOldOneButKeepsThePairSteps) {
    const QString path = QDir(workingFolder.path()).filePath(QStringLiteral("two.csv"));
    pigmix::writeTempFile(pigmix::toPath(path), {{"#111111", "#222222"}, {"#333333", "#444444"}});
    registerPairs(1);
    // The stack now gets a registration and, above it, a change of the background. The open drops
    // the effect of the first but not of the second, so the first undo below still works on the
    // pair.
    const ColorValue background = session().background();
    session().setBackground(0xABCDEF);
    session().markTempListSaved();
    prompts.texts.push_back(path);
    child<QAction>(main(), "OpenMainMenuItem")->trigger();
    ASSERT_EQ(entries().size(), 2u);

    undoKey();
    EXPECT_EQ(session().background(), background);
    // The register refers to the entries the open dropped: passed over.
    undoKey();
    EXPECT_EQ(entries().size(), 2u);
    // Passing over the registration must also leave the opened list unmodified, since nothing in
    // it has changed.
    EXPECT_FALSE(session().isTempListModified());
}

TEST_F(PairHistoryTest, TheFavouritesHaveTheirOwnHistoryWhileTheirWindowIsActive) {
    for (ColorValue v : {0x111111u, 0x222222u}) {
        session().setBackground(v);
        child<QPushButton>(main(), "registToFavButton")->click();
    }
    favForm()->show();
    const std::string name = session().favourites().item(0).name;
    favForm()->selectFavItem(0);
    prompts.texts.push_back(QStringLiteral("renamed"));
    favForm()->renameSelectedFav();
    ASSERT_EQ(session().favourites().item(0).name, "renamed");
    session().markFavListSaved();
    // Selecting the favourite put its pair on the panel.
    const ColorValue background = session().background();
    session().setBackground(0x102030);

    undoKey(favForm());
    EXPECT_EQ(history().group().activeStack(), &history().favouritesStack());
    EXPECT_EQ(session().favourites().item(0).name, name);
    EXPECT_TRUE(session().isFavListModified());
    EXPECT_EQ(session().background(), 0x102030u);
    // The registrations were the main window's; the rename since has taken them out of its
    // history, whose keys now move the pair only.
    undoKey(favForm());
    EXPECT_EQ(session().favourites().count(), 2);
    undoKey(main());
    EXPECT_EQ(history().group().activeStack(), &history().mainStack());
    EXPECT_EQ(session().background(), background);
    EXPECT_EQ(session().favourites().count(), 2);
    redoKey(favForm());
    EXPECT_EQ(session().favourites().item(0).name, "renamed");
}

// お気に登録 and the other registrations are commands of the main window: its Ctrl+Z takes
// them back before the pair drawn before them.
TEST_F(PairHistoryTest, CtrlZInTheMainWindowUndoesARegistrationFirst) {
    const ColorValue startBackground = session().background();
    child<QPushButton>(main(), "generateBothButton")->click();
    const ColorValue drawnBackground = session().background();
    const ColorValue drawnText = session().textColor();
    ASSERT_NE(drawnBackground, startBackground);
    child<QPushButton>(main(), "registToFavButton")->click();
    ASSERT_EQ(session().favourites().count(), 1);
    const pigmix::FavItem registered = session().favourites().item(0);
    session().markFavListSaved();

    undoKey();
    EXPECT_EQ(session().favourites().count(), 0);
    EXPECT_TRUE(session().isFavListModified());
    EXPECT_EQ(session().background(), drawnBackground);
    EXPECT_EQ(session().textColor(), drawnText);
    undoKey();
    EXPECT_EQ(session().background(), startBackground);
    redoKey();
    redoKey();
    ASSERT_EQ(session().favourites().count(), 1);
    EXPECT_EQ(session().favourites().item(0), registered);

    // お気にを修正 and a temporary-list entry added with Shift+Ins, likewise.
    favForm()->show();
    favForm()->selectFavItem(0);
    session().setBackground(0x445566);
    child<QPushButton>(main(), "amendmentToFavButton")->click();
    ASSERT_EQ(session().favourites().item(0).colors, session().pairTexts());
    undoKey();
    EXPECT_EQ(session().favourites().item(0), registered);
    EXPECT_EQ(session().background(), 0x445566u);
    redoKey();
    EXPECT_EQ(session().favourites().item(0).colors, session().pairTexts());

    registerPairs(1);
    main()->selectTempItem(0);
    const pigmix::ColorPair entry = session().tempList().entry(0);
    child<QAction>(main(), "AddFavPopupItem")->trigger();
    ASSERT_EQ(session().favourites().count(), 2);
    ASSERT_EQ(session().favourites().item(1).colors, entry);
    undoKey();
    EXPECT_EQ(session().favourites().count(), 1);
    EXPECT_EQ(session().tempList().count(), 1);
    EXPECT_EQ(session().pairTexts(), entry);
}

// The other history's favourites edits are dropped rather than undone onto rows that have
// changed since; so are both histories' when the file is read afresh.
TEST_F(PairHistoryTest, FavouritesEditsAreUndoneOnlyWhereTheirRowsStillStand) {
    for (ColorValue v : {0x111111u, 0x222222u, 0x333333u}) {
        session().setBackground(v);
        child<QPushButton>(main(), "registToFavButton")->click();
    }
    favForm()->show();
    favForm()->selectFavItem(0);
    prompts.answers.push_back(pigmix::Answer::Yes);
    favForm()->deleteSelectedFav();
    const std::vector<pigmix::FavItem> afterDelete = session().favourites().items().toVector();
    ASSERT_EQ(afterDelete.size(), 2u);
    // Undoing the last registration now would take away the wrong row.
    undoKey(main());
    EXPECT_EQ(session().favourites().items().toVector(), afterDelete);

    // A registration after the favourites window's delete: the delete is no longer its to undo.
    redoKey(main());
    child<QPushButton>(main(), "registToFavButton")->click();
    undoKey(favForm());
    EXPECT_EQ(session().favourites().count(), 3);
    EXPECT_FALSE(history().favouritesStack().canUndo());
    undoKey(main());
    EXPECT_EQ(session().favourites().items().toVector(), afterDelete);

    // Read afresh: neither history has favourites edits left.
    redoKey(main());
    session().writeFavFile();
    const std::vector<pigmix::FavItem> written = session().favourites().items().toVector();
    prompts.answers.push_back(pigmix::Answer::Yes);
    favForm()->reloadFavFile();
    for (int i = 0; i < 5; ++i) undoKey(main());
    EXPECT_EQ(session().favourites().items().toVector(), written);
}

TEST_F(PairHistoryTest, DeleteAndMoveOfFavouritesAreUndone) {
    for (ColorValue v : {0x111111u, 0x222222u, 0x333333u}) {
        session().setBackground(v);
        session().addFavourite(session().pairTexts());
    }
    const std::vector<pigmix::FavItem> before = session().favourites().items().toVector();
    favForm()->selectFavItem(1);
    favForm()->upSelItemToolButtonClick();
    prompts.answers.push_back(pigmix::Answer::Yes);
    favForm()->deleteSelectedFav();
    ASSERT_EQ(session().favourites().count(), 2);
    // No key is pressed in this test, so the group is told which stack to use. The loop above also
    // left background changes in the main history, which undo() would otherwise be able to reach.
    // The two undos then take back the delete first and the move second.
    history().activateFavourites();
    history().undo();
    history().undo();
    EXPECT_EQ(session().favourites().items().toVector(), before);
}

TEST_F(PairHistoryTest, KeepsAThousandSteps) {
    // A QUndoStack takes 0 as no limit at all, and that would fail here too.
    EXPECT_GE(history().mainStack().undoLimit(), 1000);
    EXPECT_GE(history().favouritesStack().undoLimit(), 1000);
    // The clock stands still during the loop, but changes made directly through the session do not
    // merge as slider moves do. With a limit of 1000, the oldest of the 1001 steps is dropped,
    // 1000 undos are possible and the background ends at 1001 - 1000 = 1.
    for (int i = 1; i <= 1001; ++i) session().setBackground(static_cast<ColorValue>(i));
    int steps = 0;
    while (history().canUndo()) {
        history().undo();
        ++steps;
    }
    EXPECT_EQ(steps, history().mainStack().undoLimit());
    EXPECT_EQ(session().background(), 1001u - static_cast<ColorValue>(steps));
}

}  // namespace
