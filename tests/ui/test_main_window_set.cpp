// Start-up order, the window frame, docking, always-on-top, show/hide, F10-F12 and closing.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimeZone>
#include <QWindow>
#include <functional>

#include "core/random.h"
#include "tests/ui/ui_test_support.h"
#include "tests/ui/window_set_fixture.h"
#include "text/cp932.h"
#include "ui/about/about.h"
#include "ui/colform/colform.h"
#include "ui/config/config.h"
#include "ui/controls/NewHint.h"
#include "ui/controls/color_list_view.h"
#include "ui/fav/fav.h"
#include "ui/main_gui/main_gui.h"
#include "ui/services/design_fonts.h"

namespace {

using MainWindowSet = WindowSetFixture;

// Reads the colour from the label's palette and turns it into a ColorValue, so that it can be
// compared with what the detail window returns. Window is the role of the background, WindowText
// that of the text.
pigmix::ColorValue panelColor(QLabel* panel, QPalette::ColorRole role) {
    const QColor c = panel->palette().color(role);
    return pigmix::makeColor(c.red(), c.green(), c.blue());
}

// The five windows exist from the start, but just the main one is visible. The others are created
// hidden, so their state can be read and set before the user opens them.
TEST_F(MainWindowSet, FirstStartShowsOnlyTheMainWindowWithDefaults) {
    TMainGUIForm* main = mainForm();
    ASSERT_NE(main, nullptr);
    // These stop the test at a missing window; the checks after them call through the pointers.
    ASSERT_NE(configForm(), nullptr);
    ASSERT_NE(favForm(), nullptr);
    ASSERT_NE(colorForm(), nullptr);
    ASSERT_NE(aboutForm(), nullptr);

    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(configForm()->isVisible());
    EXPECT_FALSE(favForm()->isVisible());
    EXPECT_FALSE(colorForm()->isVisible());
    EXPECT_FALSE(aboutForm()->isVisible());

    EXPECT_EQ(main->windowTitle(), QStringLiteral("pigmix - [noname]"));
    EXPECT_FALSE(main->isTempListModified());
    EXPECT_TRUE(session().tempFilePath().isEmpty());
    EXPECT_EQ(main->panelString(), QStringLiteral("適当な文字列です。"));
    // The colour detail window's creation colours the panel: black on white.
    EXPECT_EQ(colorForm()->getBGColor(), 0xFFFFFFu);
    EXPECT_EQ(colorForm()->getFontColor(), 0u);
    EXPECT_EQ(panelColor(child<QLabel>(main, "coloredPanel"), QPalette::Window), 0xFFFFFFu);
    EXPECT_EQ(panelColor(child<QLabel>(main, "coloredPanel"), QPalette::WindowText), 0u);
    // A first start has no settings file to read, and it must not trouble the user with a message
    // about that.
    EXPECT_TRUE(prompts.records.empty());

    // The main window holds the program's hint component, and it is the active one.
    ASSERT_NE(child<TAppHint>(main, "AppHint"), nullptr);
    // Compares pointers, not settings: the component found in the main window has to be the very
    // one that activeAppHint() gives out.
    EXPECT_EQ(pigmix::activeAppHint(), child<TAppHint>(main, "AppHint"));
    EXPECT_EQ(child<TAppHint>(main, "AppHint")->HintPause(), 500);
    EXPECT_EQ(child<TAppHint>(main, "AppHint")->HintStyle(), pigmix::hsFukidashi);
    EXPECT_FALSE(child<TAppHint>(main, "AppHint")->ShadowVisible());

    EXPECT_EQ(main->openDialog().folder, programFolder.path());
    EXPECT_EQ(main->saveDialog().folder, programFolder.path());
}

TEST_F(MainWindowSet, FramesHaveTheirDesignedFixedSizes) {
    TMainGUIForm* main = mainForm();
    // The described windows: without the contrast bar and the ratio column, which widens both
    // lists.
    applySettings([](pigmix::AppSettings& s) { s.additions.contrast.showContrast = false; });
    EXPECT_EQ(main->centralWidget()->size(), QSize(392, 266));
    EXPECT_EQ(main->minimumSize(), main->maximumSize());
    EXPECT_FALSE(main->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(main->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(favForm()->minimumSize(), QSize(255, 285));
    EXPECT_EQ(favForm()->maximumSize(), QSize(255, 285));
    EXPECT_EQ(favForm()->windowTitle(), QStringLiteral("お気に入り"));
    EXPECT_FALSE(favForm()->windowFlags().testFlag(Qt::WindowCloseButtonHint));

    struct Place {
        const char* name;
        QRect rect;
    };
    const Place places[] = {
        {"colorsListView", {0, 0, 129, 266}},
        {"mainPanel", {129, 0, 263, 266}},
        {"coloredPanel", {1, 1, 261, 65}},
        {"generateBothButton", {8, 72, 75, 17}},
        {"generateBGColorButton", {8, 96, 75, 17}},
        {"generateColorButton", {8, 120, 75, 17}},
        {"setGenerateNumSpinEditEx", {8, 144, 41, 21}},
        {"specifiedNumGenerateButton", {8, 176, 75, 17}},
        {"registToTempButton", {96, 72, 75, 17}},
        {"amendmentToTempButton", {96, 96, 75, 17}},
        {"fixationRadioGroup", {96, 128, 73, 73}},
        {"registToFavButton", {184, 72, 75, 17}},
        {"amendmentToFavButton", {184, 96, 75, 17}},
        {"outputButton", {184, 128, 75, 17}},
        {"showHideFavFormButton", {184, 152, 75, 17}},
        {"showHideColFormButton", {184, 176, 75, 17}},
        {"aPieceHTMLMemo", {1, 203, 261, 62}},
    };
    for (const Place& p : places) {
        QWidget* w = child<QWidget>(main, p.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), p.rect) << p.name;
    }
    EXPECT_EQ(child<QLabel>(main, "koLabel")->pos(), QPoint(56, 148));
    EXPECT_FALSE(child<QPushButton>(main, "amendmentToTempButton")->isEnabled());
}

TEST_F(MainWindowSet, ControlsCarryTheirCaptionsAndHints) {
    struct Control {
        const char* name;
        const char* caption;
        const char* hint;
    };
    // Hints are compared as toolTip() holds them, with the '\r' line breaks and the closing '|'
    // where there is one. Some of them have no '|', so a uniform ending must not be assumed.
    const Control controls[] = {
        {"generateBothButton", "両方変更", "クリックすると文字色や背景色が適当に変わります。|"},
        {"generateBGColorButton", "背景色変更", "クリックすると背景色が適当に変わります。|"},
        {"generateColorButton", "文字色変更", "クリックすると文字色が適当に変わります。|"},
        {"specifiedNumGenerateButton", "適当に生成",
         "上で指定された個数だけ、適当にねつ造します。\r\r右の「固定する？」で、"
         "背景色や文字色のいずれかが固定できます。|"},
        {"registToTempButton", "一時登録", "クリックすると、「一時領域」に登録されます。|"},
        {"amendmentToTempButton", "一時を修正", "一時領域のデータを修正します。"},
        {"registToFavButton", "お気に登録", ""},
        {"amendmentToFavButton", "お気にを修正", ""},
        {"outputButton", "HTML片出力", "パネルのデータを元にHTML片を出力します"},
        {"showHideFavFormButton", "お気に >>", "お気に入りフォームを表示したり消したり出来ます|"},
        {"showHideColFormButton", "色詳細 ↓", "色の詳細フォームを表示したり、消したりします。|"},
    };
    for (const Control& c : controls) {
        auto* button = child<QPushButton>(mainForm(), c.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(c.hint)) << c.name;
    }
    // Reuses the same struct for widgets that are not buttons. The loop below compares the hints
    // and leaves the caption field unread.
    const Control others[] = {
        {"coloredPanel", "",
         "サンプルのつもりのパネル\r\r右クリックでフォントや文字列が変えられたりします。|"},
        {"setGenerateNumSpinEditEx", "", "適当に生成する個数を指定。\r5 ～ 500 まで。|"},
        {"fixationRadioGroup", "", "適当に生成する時、背景色か文字色を固定できます。|"},
        {"aPieceHTMLMemo", "", "HTML片が出力されます……。\rあまり役に立ちませぬ。|"},
    };
    for (const Control& c : others) {
        auto* w = child<QWidget>(mainForm(), c.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->toolTip(), QString::fromUtf8(c.hint)) << c.name;
    }
    EXPECT_EQ(child<QGroupBox>(mainForm(), "fixationRadioGroup")->title(),
              QStringLiteral("固定する？"));
    // Index 2 fixes neither colour, so a batch varies both until the user chooses otherwise.
    EXPECT_EQ(mainForm()->fixationItemIndex(), 2);
    EXPECT_EQ(child<QLabel>(mainForm(), "koLabel")->text(), QStringLiteral("個"));
}

TEST_F(MainWindowSet, FontsAskForTheWindowsFacesFirstAndTheirIpaTwins) {
    const QStringList proportional{"ＭＳ Ｐゴシック", "IPAPGothic"};
    const QStringList fixed{"ＭＳ ゴシック", "IPAGothic"};
    EXPECT_EQ(pigmix::proportionalDesignFont().families(), proportional);
    EXPECT_EQ(pigmix::fixedDesignFont().families(), fixed);

    const QFont design = mainForm()->font();
    expectDrawnAsDesigned(design, proportional);
    EXPECT_EQ(design.pixelSize(), 12);
    const QFont list = child<pigmix::ColorListView>(mainForm(), "colorsListView")->font();
    expectDrawnAsDesigned(list, fixed);
    EXPECT_EQ(list.pixelSize(), 12);
}

// Windows draw in the design families the desktop has, in the design's order.
TEST(DesignFonts, WindowsAreGivenTheInstalledFamiliesOfTheDesign) {
    const QStringList design{"ＭＳ Ｐゴシック", "IPAPGothic"};
    struct Case {
        QStringList installed;
        QStringList drawn;
    };
    const Case cases[] = {
        {{"ＭＳ Ｐゴシック", "IPAPGothic"}, {"ＭＳ Ｐゴシック", "IPAPGothic"}},
        {{"IPAPGothic"}, {"IPAPGothic"}},
        {{"ＭＳ Ｐゴシック"}, {"ＭＳ Ｐゴシック"}},
        // Neither: the whole list, so that Qt's own fallback still picks a face.
        {{}, {"ＭＳ Ｐゴシック", "IPAPGothic"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pigmix::installedFamilies(
                      design, [&](const QString& family) { return c.installed.contains(family); }),
                  c.drawn)
            << c.installed.join(u',').toStdString();
}

TEST_F(MainWindowSet, SeedIsTheUtcTimeOfDay) {
    // The arguments are hour, minute, second and millisecond: the fixture's clock stands at
    // 14:07:09.045 UTC. A fixed clock makes the seed, and with it the random colours, repeatable.
    EXPECT_EQ(random.seed(), pigmix::seedFromUtcTimeOfDay(14, 7, 9, 45));
}

// A clock in another zone: the seed still comes from the UTC time of day.
class MainWindowSetInTokyo : public WindowSetFixture {
  protected:
    // The clock has to be set in this hook, before the program starts, since the seed is taken at
    // start-up; setting it in the test body would be too late.
    void prepareProgramFolder() override {
        // 23:07:09.045 at nine hours ahead of UTC is 14:07:09.045 UTC. The expected seed is
        // therefore the same as in the test above, and a seed made from the local hour would use
        // 23 and fail.
        clock.set(QDateTime(QDate(2004, 3, 5), QTime(23, 7, 9, 45), QTimeZone(9 * 3600)));
    }
};

TEST_F(MainWindowSetInTokyo, SeedIsTheUtcTimeOfDay) {
    EXPECT_EQ(random.seed(), pigmix::seedFromUtcTimeOfDay(14, 7, 9, 45));
}

// One start of the program: the bytes of the settings file and which of the two working windows
// should then be showing. what becomes part of the test name, so it is kept to letters, digits and
// underscores.
struct StartSettings {
    const char* what;
    const char* ini;
    bool favShown;
    bool colorShown;
};

// The case's name, for test names and failure messages.
void PrintTo(const StartSettings& s, std::ostream* os) { *os << s.what; }

class MainWindowSetWithSettings : public WindowSetFixture,
                                  public ::testing::WithParamInterface<StartSettings> {
  protected:
    // Writes the file before the windows are made, because the settings decide at start-up what is
    // shown. The test parameter is already available here, as googletest sets it before it
    // constructs the fixture.
    void prepareProgramFolder() override {
        writeProgramFile(QStringLiteral("pigmix.ini"), GetParam().ini);
    }
};

TEST_P(MainWindowSetWithSettings, WorkingWindowsOpenDockedAsTheSettingsSay) {
    TMainGUIForm* main = mainForm();
    EXPECT_EQ(favForm()->isVisible(), GetParam().favShown);
    EXPECT_EQ(colorForm()->isVisible(), GetParam().colorShown);
    // Docking goes by the outer frame, title bar included. The favourites stand at its right edge
    // and the colour detail below it. x + width is used because QRect::right() is one less: for x
    // = 100 and width 50 it gives 149, not 150.
    const QRect frame = main->frameGeometry();
    if (GetParam().favShown)
        EXPECT_EQ(favForm()->pos(), QPoint(frame.x() + frame.width(), frame.y()));
    if (GetParam().colorShown)
        EXPECT_EQ(colorForm()->pos(), QPoint(frame.x(), frame.y() + frame.height()));
}

// The two keys are varied independently, so the four cases show that neither setting affects the
// other window.
INSTANTIATE_TEST_SUITE_P(
    StartUp, MainWindowSetWithSettings,
    ::testing::Values(
        StartSettings{"neither", "[ALL]\r\nshowFavFormAppliRun=0\r\nshowColFormAppliRun=0\r\n",
                      false, false},
        StartSettings{"favourites", "[ALL]\r\nshowFavFormAppliRun=1\r\nshowColFormAppliRun=0\r\n",
                      true, false},
        StartSettings{"colour_detail",
                      "[ALL]\r\nshowFavFormAppliRun=0\r\nshowColFormAppliRun=1\r\n", false, true},
        StartSettings{"both", "[ALL]\r\nshowFavFormAppliRun=1\r\nshowColFormAppliRun=1\r\n", true,
                      true}),
    ::testing::PrintToStringParamName());

TEST_F(MainWindowSet, MovingTheMainWindowTakesBothWorkingWindowsAlongShownOrNot) {
    TMainGUIForm* main = mainForm();
    favForm()->show();
    main->move(20, 10);
    QApplication::processEvents();
    const QRect frame = main->frameGeometry();
    // Where both dock whole on the screen (else they move in to fit).
    const QRect screen = main->screen()->availableGeometry();
    ASSERT_LE(frame.right() + favForm()->frameGeometry().width(), screen.right());
    ASSERT_LE(frame.bottom() + colorForm()->frameGeometry().height(), screen.bottom());
    EXPECT_EQ(favForm()->pos(), QPoint(frame.x() + frame.width(), frame.y()));
    // Hidden, yet moved: it opens at the new place.
    ASSERT_FALSE(colorForm()->isVisible());
    EXPECT_EQ(colorForm()->pos(), QPoint(frame.x(), frame.y() + frame.height()));
    child<QPushButton>(main, "showHideColFormButton")->click();
    ASSERT_TRUE(colorForm()->isVisible());
    EXPECT_EQ(colorForm()->pos(), QPoint(frame.x(), frame.y() + frame.height()));
}

// Near the screen's corner (as at a large scale, where the windows fill most of it) a window
// that cannot dock whole moves in just far enough to fit.
TEST_F(MainWindowSet, AWorkingWindowThatCannotDockWholeMovesInToFit) {
    TMainGUIForm* main = mainForm();
    const QRect screen = main->screen()->availableGeometry();
    main->move(screen.right() - main->frameGeometry().width() - 40,
               screen.bottom() - main->frameGeometry().height() - 30);
    QApplication::processEvents();
    favForm()->show();
    child<QPushButton>(main, "showHideColFormButton")->click();
    QApplication::processEvents();
    const QRect frame = main->frameGeometry();
    const QRect fav = favForm()->frameGeometry(), color = colorForm()->frameGeometry();
    EXPECT_TRUE(screen.contains(fav)) << fav.x() << "," << fav.y();
    EXPECT_TRUE(screen.contains(color)) << color.x() << "," << color.y();
    // Each keeps the edge it docks along where that edge fits.
    EXPECT_EQ(fav.top(), frame.top());
    EXPECT_EQ(fav.right(), screen.right());
    EXPECT_EQ(color.left(), frame.left());
    EXPECT_EQ(color.bottom(), screen.bottom());

    // Moved back to where they fit, they dock against the edges again.
    main->move(20, 10);
    QApplication::processEvents();
    EXPECT_EQ(favForm()->pos(), QPoint(main->frameGeometry().right() + 1, 10));
    EXPECT_EQ(colorForm()->pos(), QPoint(20, main->frameGeometry().bottom() + 1));
}

TEST_F(MainWindowSet, StayOnTopTogglesAllThreeWorkingWindows) {
    TMainGUIForm* main = mainForm();
    favForm()->show();
    // Favourites are showing and the colour detail is hidden, so both states pass through the
    // change. Changing window flags can hide a widget in Qt, which is why visibility is checked
    // again after each trigger.
    QWidget* windows[] = {main, favForm(), colorForm()};
    // The first trigger switches the flag on and the second off again; the hidden window has to
    // take it as well.
    for (bool expected : {true, false}) {
        child<QAction>(main, "stayOnTopMainMenuItem")->trigger();
        EXPECT_EQ(child<QAction>(main, "stayOnTopMainMenuItem")->isChecked(), expected);
        for (QWidget* w : windows)
            EXPECT_EQ(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint), expected)
                << w->objectName().toStdString();
        // A window that was showing stays showing; a hidden one stays hidden.
        EXPECT_TRUE(main->isVisible());
        EXPECT_TRUE(favForm()->isVisible());
        EXPECT_FALSE(colorForm()->isVisible());
        // Opening the menu brings the tick up to date, and it must agree with the one left by the
        // trigger.
        emit child<QMenu>(main, "otherMainMenu")->aboutToShow();
        EXPECT_EQ(child<QAction>(main, "stayOnTopMainMenuItem")->isChecked(), expected);
    }
}

// Records which windows were hidden: a window hidden and shown again is framed anew by the
// window manager, at the old frame's place less its title bar, off the dock.
class HideRecorder : public QObject {
  public:
    QStringList hidden;
    // Returning false passes the event on, so recording does not alter how the windows behave. The
    // list is not cleared between rounds and thus covers both switches.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) hidden << watched->objectName();
        return false;
    }
};

TEST_F(MainWindowSet, StayOnTopLeavesTheWorkingWindowsDocked) {
    TMainGUIForm* main = mainForm();
    main->move(300, 200);
    child<QPushButton>(main, "showHideFavFormButton")->click();
    child<QPushButton>(main, "showHideColFormButton")->click();
    QApplication::processEvents();
    // Installed when the three windows are already showing, so from here on a Hide event can come
    // just from the switching.
    HideRecorder recorder;
    for (QWidget* w : {static_cast<QWidget*>(main), static_cast<QWidget*>(favForm()),
                       static_cast<QWidget*>(colorForm())})
        w->installEventFilter(&recorder);
    // Round 0 switches on and round 1 off, hence the comparison with round == 0.
    for (int round = 0; round < 2; ++round) {
        child<QAction>(main, "stayOnTopMainMenuItem")->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(recorder.hidden.isEmpty()) << recorder.hidden.join(u',').toStdString();
        // Asks the native window's flags, not the widget's: the change has to reach the window on
        // the screen without the widget being hidden and shown again.
        EXPECT_EQ(main->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), round == 0);
        EXPECT_EQ(favForm()->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint),
                  round == 0);
        EXPECT_EQ(main->pos(), QPoint(300, 200));
        // The expected places are asked of the main window, so the test follows the docking rule
        // wherever the frame ends up.
        EXPECT_EQ(favForm()->pos(), main->favFormDockPosition());
        EXPECT_EQ(colorForm()->pos(), main->colorFormDockPosition());
    }
}

TEST_F(MainWindowSet, ButtonsAndMenuItemsToggleTheWorkingWindows) {
    TMainGUIForm* main = mainForm();
    struct Toggle {
        const char* what;
        std::function<void()> press;
        QWidget* window;
    };
    const Toggle toggles[] = {
        {"showHideFavFormButton",
         [main] { child<QPushButton>(main, "showHideFavFormButton")->click(); }, favForm()},
        {"showFavFormMainMenuItem",
         [main] { child<QAction>(main, "showFavFormMainMenuItem")->trigger(); }, favForm()},
        {"showHideColFormButton",
         [main] { child<QPushButton>(main, "showHideColFormButton")->click(); }, colorForm()},
        {"showColFormMainMenuItem",
         [main] { child<QAction>(main, "showColFormMainMenuItem")->trigger(); }, colorForm()},
    };
    // Two rows share each window, so a row must leave its window hidden for the next one. The
    // ASSERT stops the test if a row starts from the wrong state.
    for (const Toggle& t : toggles) {
        ASSERT_FALSE(t.window->isVisible()) << t.what;
        t.press();
        EXPECT_TRUE(t.window->isVisible()) << t.what;
        t.press();
        EXPECT_FALSE(t.window->isVisible()) << t.what;
    }
    // The captions stay the same whether the windows are shown or hidden; the arrows do not turn
    // round.
    EXPECT_EQ(child<QPushButton>(main, "showHideFavFormButton")->text(),
              QStringLiteral("お気に >>"));
    EXPECT_EQ(child<QPushButton>(main, "showHideColFormButton")->text(),
              QStringLiteral("色詳細 ↓"));
}

// Qt still calls a minimised window visible, so a toggle going by isVisible() alone would hide it
// at the first press. The press has to restore the window first; the second one hides it.
TEST_F(MainWindowSet, TheFirstPressBringsBackAMinimisedWorkingWindow) {
    TMainGUIForm* main = mainForm();
    struct Toggle {
        const char* what;
        std::function<void()> press;
        QWidget* window;
    };
    const Toggle toggles[] = {
        {"F11", [main] { child<QAction>(main, "showFavFormMainMenuItem")->trigger(); }, favForm()},
        {"お気に >>", [main] { child<QPushButton>(main, "showHideFavFormButton")->click(); },
         favForm()},
        {"F12", [main] { child<QAction>(main, "showColFormMainMenuItem")->trigger(); },
         colorForm()},
        {"色詳細 ↓", [main] { child<QPushButton>(main, "showHideColFormButton")->click(); },
         colorForm()},
    };
    for (const Toggle& t : toggles) {
        t.window->show();
        t.window->setWindowState(Qt::WindowMinimized);  // as the window manager leaves it
        QApplication::processEvents();
        t.press();
        EXPECT_TRUE(t.window->isVisible()) << t.what;
        EXPECT_FALSE(t.window->isMinimized()) << t.what;
        t.press();  // then it toggles as ever
        EXPECT_FALSE(t.window->isVisible()) << t.what;
    }
    // Hidden while minimised, it comes back whole too.
    favForm()->show();
    // Here the window is hidden, but the minimised state stays with it. Showing it again without
    // clearing that state would bring back an icon and not the window.
    favForm()->setWindowState(Qt::WindowMinimized);
    favForm()->hide();
    child<QAction>(main, "showFavFormMainMenuItem")->trigger();
    EXPECT_TRUE(favForm()->isVisible());
    EXPECT_FALSE(favForm()->isMinimized());
}

// The ticks are worked out when the menu is about to open, so the signal is sent before each look
// at them. The windows are toggled by the buttons, so a tick cannot come from the checkable
// action's own click.
TEST_F(MainWindowSet, EditMenuTicksFollowTheWorkingWindows) {
    TMainGUIForm* main = mainForm();
    emit child<QMenu>(main, "EditMainMenu")->aboutToShow();
    EXPECT_FALSE(child<QAction>(main, "showFavFormMainMenuItem")->isChecked());
    EXPECT_FALSE(child<QAction>(main, "showColFormMainMenuItem")->isChecked());
    child<QPushButton>(main, "showHideFavFormButton")->click();
    emit child<QMenu>(main, "EditMainMenu")->aboutToShow();
    EXPECT_TRUE(child<QAction>(main, "showFavFormMainMenuItem")->isChecked());
    EXPECT_FALSE(child<QAction>(main, "showColFormMainMenuItem")->isChecked());
    child<QPushButton>(main, "showHideColFormButton")->click();
    child<QPushButton>(main, "showHideFavFormButton")->click();
    emit child<QMenu>(main, "EditMainMenu")->aboutToShow();
    EXPECT_FALSE(child<QAction>(main, "showFavFormMainMenuItem")->isChecked());
    EXPECT_TRUE(child<QAction>(main, "showColFormMainMenuItem")->isChecked());
}

// F10-F12 go through the application's shortcut handling, from whichever window is active.
void pressKey(QWidget* window, Qt::Key key) {
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
    // sendEvent passes through the application's event filters before the window and returns when
    // the key is handled, so the event may live on the stack. A posted event would have to be
    // allocated, as Qt deletes it.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(window, &release);
    QApplication::processEvents();
}

TEST_F(MainWindowSet, FunctionKeysActFromAnyWindowOfTheProgram) {
    TMainGUIForm* main = mainForm();
    child<QPushButton>(main, "showHideColFormButton")->click();
    ASSERT_TRUE(colorForm()->isVisible());

    // F11 is pressed in the colour detail to open the favourites, then in the favourites to close
    // that same window. F12 in the main window does the same for the colour detail.
    pressKey(colorForm(), Qt::Key_F11);
    EXPECT_TRUE(favForm()->isVisible());
    pressKey(favForm(), Qt::Key_F11);
    EXPECT_FALSE(favForm()->isVisible());
    pressKey(main, Qt::Key_F12);
    EXPECT_FALSE(colorForm()->isVisible());
    pressKey(main, Qt::Key_F12);
    EXPECT_TRUE(colorForm()->isVisible());
}

TEST_F(MainWindowSet, F10ActivatesTheMainWindowWithFocusWhereItWas) {
    TMainGUIForm* main = mainForm();
    child<QPushButton>(main, "showHideColFormButton")->click();
    QApplication::setActiveWindow(main);
    // The focus is set while the main window is active. pressKey then activates the colour detail,
    // so F10 has to bring back both the window and the control.
    child<pigmix::ColorListView>(main, "colorsListView")->setFocus();
    QApplication::processEvents();

    pressKey(colorForm(), Qt::Key_F10);
    EXPECT_EQ(QApplication::activeWindow(), main);
    // The keys go on to the control that had them, not to the bare window.
    EXPECT_EQ(QApplication::focusWidget(), child<pigmix::ColorListView>(main, "colorsListView"));
}

TEST_F(MainWindowSet, FunctionKeysDoNothingWhileAModalDialogIsOpen) {
    QDialog modal(mainForm());
    modal.setModal(true);
    modal.show();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeModalWidget(), &modal);
    for (Qt::Key key : {Qt::Key_F11, Qt::Key_F12}) pressKey(&modal, key);
    EXPECT_FALSE(favForm()->isVisible());
    EXPECT_FALSE(colorForm()->isVisible());
    // Even a direct call refuses while the dialog is up.
    child<QAction>(mainForm(), "showFavFormMainMenuItem")->trigger();
    EXPECT_FALSE(favForm()->isVisible());
    modal.hide();
    pressKey(mainForm(), Qt::Key_F11);
    EXPECT_TRUE(favForm()->isVisible());
}

TEST_F(MainWindowSet, ClosingSavesTheSettingsAndEndsWithTheWorkingWindowsGone) {
    TMainGUIForm* main = mainForm();
    // The text prompt takes its answer from this queue while the action runs, so the answer has to
    // be there first.
    prompts.texts.push_back(QStringLiteral("閉じる前の文字列"));
    child<QAction>(main, "changeStringPopupItem")->trigger();
    // Opens the favourites, so that finding them hidden after the exit tells something.
    child<QPushButton>(main, "showHideFavFormButton")->click();

    child<QAction>(main, "ExitMainMenuItem")->trigger();
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(favForm()->isVisible());
    bool exists = false;
    const std::string ini = readProgramFile(QStringLiteral("pigmix.ini"), &exists);
    // Checked before the contents, so that a settings file that was not written is reported as
    // such and not as a missing line.
    ASSERT_TRUE(exists);
    // The settings file is in CP932 with "\r\n" line ends. Including the line end in the search
    // makes sure that the value is complete and has nothing after it.
    EXPECT_NE(ini.find("panelString=" + pigmix::encodeCp932("閉じる前の文字列") + "\r\n"),
              std::string::npos);
}

}  // namespace
