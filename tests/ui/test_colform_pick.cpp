// 画面から拾う in the colour detail window: the screen picker sets one half of the pair.
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include "tests/ui/ui_test_support.h"
#include "tests/ui/window_set_fixture.h"
#include "ui/controls/SpinEditEx.h"
#include "ui/controls/screen_picker.h"
#include "ui/session/pair_history.h"

namespace {

using pigmix::ColorValue;

// The screens as the fake grab shows them: one pixel at kSpot in kSpotColour, grey elsewhere.
constexpr QPoint kSpot{40, 30};
// Red, green and blue all differ, so a result with channels exchanged cannot equal kSpotValue: red
// 0x12 is its lowest byte, green 0xC4 the middle one, blue 0x7E the highest.
const QColor kSpotColour(0x12, 0xC4, 0x7E);
constexpr ColorValue kSpotValue = 0x7EC412;  // 0x00BBGGRR

// Runs the colour form with a made-up screen behind the picker: the tests press a button or key,
// click the overlay at kSpot and read the pair back from the session.
class ColorFormPick : public WindowSetFixture {
  protected:
    void SetUp() override {
        WindowSetFixture::SetUp();
        // Put in before a pick starts, so the tests do not depend on what the real screen shows.
        // The image takes the screen's logical size, and a click at kSpot in the overlay has to
        // read pixel kSpot of it.
        picker()->setGrabber([](QScreen* screen) {
            QImage image(screen->geometry().size(), QImage::Format_RGB32);
            image.fill(QColor(0x80, 0x80, 0x80));
            image.setPixelColor(kSpot, kSpotColour);
            return QPixmap::fromImage(image);
        });
        colorForm()->show();
        // White background and black text are the known start; the half a pick must leave alone is
        // compared against them.
        colorForm()->setBGColor(0xFFFFFF);
        colorForm()->setFontColor(0x000000);
    }
    void TearDown() override {
        // Ends a pick that a failed check may have left running, while the colour form it is
        // looked up through still exists.
        picker()->cancel();
        WindowSetFixture::TearDown();
    }

    pigmix::ScreenPicker* picker() const {
        return child<pigmix::ScreenPicker>(colorForm(), "screenPicker");
    }
    // The overlay is a window of its own, so it is sought among the top-level widgets. A hidden
    // one does not count; null means no overlay is showing.
    static QWidget* overlay() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("screenPickerOverlay") && w->isVisible()) return w;
        return nullptr;
    }
    // Clicks the spot on the first screen's overlay.
    static void clickSpot() {
        QWidget* shown = overlay();
        ASSERT_NE(shown, nullptr);
        QTest::mouseMove(shown, kSpot);
        QTest::mouseClick(shown, Qt::LeftButton, {}, kSpot);
    }
    // Sends Ctrl+Shift and the key straight to the main window, not to the colour form: the
    // shortcut has to work from there.
    void pressKey(Qt::Key key) {
        QApplication::setActiveWindow(mainForm());
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::sendEvent(mainForm(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::sendEvent(mainForm(), &release);
    }
};

TEST_F(ColorFormPick, EachButtonAndKeySetsItsOwnHalfOnBothPages) {
    struct Case {
        const char* button;  // empty: the key
        Qt::Key key;
        bool background;
        int page;
    };
    const Case cases[] = {
        {"pickBGColorButton", Qt::Key_unknown, true, 0},
        {"pickFontColorButton", Qt::Key_unknown, false, 0},
        {"pickHSVBGColorButton", Qt::Key_unknown, true, 1},
        {"pickHSVFontColorButton", Qt::Key_unknown, false, 1},
        {"", Qt::Key_B, true, 0},
        {"", Qt::Key_F, false, 0},
    };
    auto* pages = child<QTabWidget>(colorForm(), "colorPageControl");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " key " + std::to_string(c.key));
        // Without this reset the second background case would find kSpotValue already there, and
        // its colour check would pass with no pick at all.
        colorForm()->setBGColor(0xFFFFFF);
        colorForm()->setFontColor(0x000000);
        pages->setCurrentIndex(c.page);
        if (*c.button) {
            child<QPushButton>(colorForm(), c.button)->click();
        } else {
            pressKey(c.key);
        }
        ASSERT_TRUE(picker()->isActive());
        clickSpot();
        EXPECT_FALSE(picker()->isActive());
        EXPECT_EQ(session().background(), c.background ? kSpotValue : 0xFFFFFFu);
        EXPECT_EQ(session().textColor(), c.background ? 0x000000u : kSpotValue);
        // Both pages follow: the RGB spin edits, and the HSV page when it is the one showing.
        const char* prefix = c.background ? "BGColor" : "fontColor";
        EXPECT_EQ(
            child<TSpinEditEx>(colorForm(), QStringLiteral("%1GSpinEditEx").arg(prefix))->value(),
            0xC4);
        if (c.page == 1) {
            const char* hsv = c.background ? "HSVBGColorVSpinEditEx" : "HSVfontColorVSpinEditEx";
            // V is the largest channel as a percentage: 0xC4 is 196, 196 / 255 = 76.9 %, shown as
            // 77.
            EXPECT_EQ(child<TSpinEditEx>(colorForm(), hsv)->value(), 77);  // 0xC4 / 255
        }
    }
}

TEST_F(ColorFormPick, APickIsOneStepOfTheHistory) {
    // A step of its own ahead of the pick: undo must come back to 0x102030, not to the white set
    // in SetUp.
    colorForm()->setBGColor(0x102030);
    child<QPushButton>(colorForm(), "pickBGColorButton")->click();
    clickSpot();
    ASSERT_EQ(session().background(), kSpotValue);
    session().history().undo();
    EXPECT_EQ(session().background(), 0x102030u);
    session().history().redo();
    EXPECT_EQ(session().background(), kSpotValue);
}

TEST_F(ColorFormPick, ChannelLimitsDoNotNarrowAPick) {
    // Red of draws held at 200 … 255: the picked red 0x12 still comes through.
    auto* minRed = child<TSpinEditEx>(colorForm(), "limitMinValBGColorRSpinEditEx");
    minRed->setValue(200);
    // With the limit off, the pick would come through whatever the range, and the test would show
    // nothing.
    ASSERT_TRUE(child<QCheckBox>(colorForm(), "limitBGColorCheckBox")->isChecked());
    child<QPushButton>(colorForm(), "pickBGColorButton")->click();
    clickSpot();
    EXPECT_EQ(session().background(), kSpotValue);
}

TEST_F(ColorFormPick, EscLeavesThePairAndASecondPressKeepsTheHalfUnderWay) {
    // Made after SetUp has set the pair, so the count checked below covers the cancelled pick
    // alone.
    QSignalSpy changed(&session(), &pigmix::Session::backgroundChanged);
    child<QPushButton>(colorForm(), "pickBGColorButton")->click();
    ASSERT_NE(overlay(), nullptr);
    QTest::keyClick(overlay(), Qt::Key_Escape);
    EXPECT_FALSE(picker()->isActive());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(session().background(), 0xFFFFFFu);

    child<QPushButton>(colorForm(), "pickBGColorButton")->click();
    // The second press comes while the background pick still runs, so the click fills the
    // background and the text stays black.
    child<QPushButton>(colorForm(), "pickFontColorButton")->click();
    clickSpot();
    EXPECT_EQ(session().background(), kSpotValue);
    EXPECT_EQ(session().textColor(), 0x000000u);
}

TEST_F(ColorFormPick, NoWayToReadTheScreenIsToldThroughThePrompts) {
    // A null pixmap stands for a failed grab; it replaces the fake set in SetUp.
    picker()->setGrabber([](QScreen*) { return QPixmap(); });
    child<QPushButton>(colorForm(), "pickFontColorButton")->click();
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().first(), pigmix::ScreenPicker::unavailableMessage());
    EXPECT_FALSE(picker()->isActive());
    EXPECT_EQ(session().textColor(), 0x000000u);
}

}  // namespace
