#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <QWidget>
#include <climits>
#include <vector>

#include "ui/controls/ScrollBarEx.h"
#include "ui/controls/SpinEditEx.h"

namespace {

// A shown, active top-level window with the control under test and a second control to move
// the focus to.
template <class Control>
struct Host {
    // Must stay the first member: the two children below take its address as their parent, and its
    // destructor deletes them.
    QWidget window;
    Control* control = new Control(&window);
    QPushButton* other = new QPushButton(QStringLiteral("other"), &window);

    // Focus moves between widgets only inside an active window, so the window is shown and
    // activated here, and pending events are processed before a test asks for focus.
    Host() {
        other->setFocusPolicy(Qt::StrongFocus);
        other->move(0, 40);
        window.resize(200, 80);
        window.show();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }
    // Processes events after the request, so focus handlers have run by the time the caller checks
    // anything. For the spin edit, focus ends up on its inner line edit.
    void focusControl() {
        control->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    void focusOther() {
        other->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
};

// Sends one wheel event to the widget; returns whether anything took it.
bool turnWheel(QWidget* target, int delta) {
    // The turn is passed as the angle delta, where 120 is one full notch and a positive value
    // turns up; the pixel delta stays empty.
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // A new event starts out accepted. Clearing the flag first makes a true result mean that a
    // handler took it.
    event.setAccepted(false);
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}

// Both events are delivered synchronously, so the effect can be checked right after the call. Keys
// that produce no character, such as the arrows, go with empty text.
void pressKey(QWidget* target, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// Both bounds are 3, so an expected 3 marks text that did not read as an integer: empty, a lone
// sign, trailing letters, a fraction, a leading space or a number outside int. 2147483647 still
// reads, 2147483648 falls back to 3.
TEST(SpinEditEx, ValueReadsTheTextAsAnIntegerElseTheLowerBound) {
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"42", 42},
        {"-7", -7},
        {"+5", 5},
        {"007", 7},
        {"", 3},
        {"-", 3},
        {"+", 3},
        {"12a", 3},
        {"1.5", 3},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", 3},
        {"99999999999", 3},
        {" 5", 3},
    };
    TSpinEditEx spin;
    spin.setMinValue(3);
    spin.setMaxValue(3);  // equal bounds: Change leaves in-range text alone, so only reading counts
    for (const Case& c : cases) {
        // Blocks the line edit's own signals, so nothing reacts to the new text and value() reads
        // exactly what was set.
        const QSignalBlocker quiet(spin.lineEdit());
        spin.lineEdit()->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(spin.value(), c.expected) << '"' << c.text << '"';
    }
}

// With 0..255, setting 300 gives 255 and -4 gives 0. With equal bounds such as 10..10 there is no
// limit, so 50 stays 50.
TEST(SpinEditEx, SetValueLimitsToTheBoundsUnlessTheyAreEqual) {
    struct Case {
        int min, max, set;
        const char* text;
    } cases[] = {
        {0, 255, 300, "255"},
        {0, 255, -4, "0"},
        {0, 255, 17, "17"},
        {10, 10, 50, "50"},
        {0, 0, -3, "-3"},
        {5, 500, 4, "5"},
        // Crossed bounds: below the lower one goes up to it, else above the upper one down.
        {10, 5, 7, "10"},
        {10, 5, 20, "5"},
    };
    for (const Case& c : cases) {
        TSpinEditEx spin;
        spin.setMinValue(c.min);
        spin.setMaxValue(c.max);
        {
            // Keeps the change step from running, so only the setter acts.
            const QSignalBlocker quiet(spin.lineEdit());
            spin.setValue(c.set);
        }
        // Compares the text and not value(), because value() returns the lower bound for
        // unreadable text and could hide an empty edit in the -4 row.
        EXPECT_EQ(spin.lineEdit()->text(), QString::fromLatin1(c.text))
            << c.min << ".." << c.max << " set " << c.set;
    }
}

// Typing is notified at every change and left as typed; finishing the edit (Enter, the focus
// leaving, or a command that reads the value) brings it into bounds, notified again.
TEST(SpinEditEx, TypingIsNotifiedAsTypedAndFinishingBringsTheValueIntoBounds) {
    enum class Finish { Enter, FocusOut, Command };
    struct Case {
        const char* name;
        int min, max;
        const char* typed;
        bool ownerRewrites;  // the owner writes the clamped number back during the notification
        Finish finish;
        std::vector<int> seen;
        const char* shown;
    } cases[] = {
        {"owner leaves the text, Enter", 0, 255, "300", false, Finish::Enter, {3, 30, 300, 255},
         "255"},
        {"owner rewrites the text", 0, 255, "300", true, Finish::Enter, {3, 30, 300}, "255"},
        {"digits below the lower bound on the way up", 100, 255, "150", false, Finish::FocusOut,
         {1, 15, 150}, "150"},
        {"below the lower bound when done", 100, 255, "50", false, Finish::FocusOut,
         {5, 50, 100}, "100"},
        {"a command finishes the edit", 5, 500, "200", false, Finish::Command, {2, 20, 200},
         "200"},
        {"a command limits it", 5, 500, "3", false, Finish::Command, {3, 5}, "5"},
        {"equal bounds still bring it back", 7, 7, "9", false, Finish::Enter, {9, 7}, "7"},
        {"in range", 0, 255, "12", false, Finish::Enter, {1, 12}, "12"},
        {"cleared text reads as 0 and stays empty", 0, 255, "", false, Finish::Enter, {0}, ""},
        {"cleared colour edit shows 0 again", 0, 255, "", true, Finish::Enter, {0}, "0"},
    };
    for (const Case& c : cases) {
        Host<TSpinEditEx> host;
        TSpinEditEx* spin = host.control;
        spin->setMinValue(c.min);
        spin->setMaxValue(c.max);
        spin->setValue(c.min == 0 ? 40 : c.min);
        host.focusControl();
        spin->lineEdit()->selectAll();
        std::vector<int> seen;
        QObject::connect(spin, &TSpinEditEx::changed, [&] {
            seen.push_back(spin->value());
            if (c.ownerRewrites) {
                const QSignalBlocker quiet(spin);
                spin->setValue(std::clamp(spin->value(), c.min, c.max));
            }
        });
        if (*c.typed) {
            QTest::keyClicks(spin->lineEdit(), QString::fromLatin1(c.typed));
        } else {
            QTest::keyClick(spin->lineEdit(), Qt::Key_Delete);
        }
        switch (c.finish) {
            case Finish::Enter:
                QTest::keyClick(spin->lineEdit(), Qt::Key_Return);
                break;
            case Finish::FocusOut:
                host.focusOther();
                break;
            case Finish::Command:
                spin->finishEdit();
                break;
        }
        EXPECT_EQ(seen, c.seen) << c.name;
        EXPECT_EQ(spin->lineEdit()->text(), QString::fromLatin1(c.shown)) << c.name;
    }
}

// A step from a value typed out of bounds lands inside them.
TEST(SpinEditEx, StepsFromATypedValueLandInsideTheBounds) {
    struct Case {
        const char* name;
        const char* typed;
        int key;  // 0: the up button; else a key
        const char* shown;
    } cases[] = {
        {"up button from below", "1", 0, "100"},
        {"arrow up from below", "1", Qt::Key_Up, "100"},
        {"arrow down from above", "999", Qt::Key_Down, "255"},
    };
    for (const Case& c : cases) {
        Host<TSpinEditEx> host;
        TSpinEditEx* spin = host.control;
        spin->setMinValue(100);
        spin->setMaxValue(255);
        spin->setValue(120);
        host.focusControl();
        spin->lineEdit()->selectAll();
        QTest::keyClicks(spin->lineEdit(), QString::fromLatin1(c.typed));
        ASSERT_EQ(spin->text(), QString::fromLatin1(c.typed)) << c.name;
        if (c.key == 0) {
            spin->upButton()->click();
        } else {
            QTest::keyClick(spin->lineEdit(), static_cast<Qt::Key>(c.key));
        }
        EXPECT_EQ(spin->text(), QString::fromLatin1(c.shown)) << c.name;
    }
}

// Writing 9 over 9 is silent through either setter. The final step to 10 shows that the handler
// was connected all along.
TEST(SpinEditEx, SettingTheSameTextRaisesNothing) {
    TSpinEditEx spin;
    spin.setMinValue(0);
    spin.setMaxValue(255);
    spin.setValue(9);
    int raised = 0;
    QObject::connect(&spin, &TSpinEditEx::changed, [&] { ++raised; });
    spin.setValue(9);
    spin.setText(QStringLiteral("9"));
    EXPECT_EQ(raised, 0);
    spin.setValue(10);
    EXPECT_EQ(raised, 1);
}

// Changing a bound neither edits the text nor notifies; the correction waits until the edit loses
// focus. Text 100 survives the new range 20..50 and becomes 50 on leaving.
TEST(SpinEditEx, BoundsMoveWithoutTouchingTheTextAndFocusLossClamps) {
    Host<TSpinEditEx> host;
    TSpinEditEx* spin = host.control;
    spin->setMinValue(0);
    spin->setMaxValue(255);
    spin->setValue(100);
    int raised = 0;
    QObject::connect(spin, &TSpinEditEx::changed, [&] { ++raised; });

    spin->setMaxValue(50);
    spin->setMinValue(20);
    EXPECT_EQ(spin->text(), QStringLiteral("100"));
    EXPECT_EQ(raised, 0);

    host.focusControl();
    // Without real focus there would be no focus loss to test, so the test stops here if the
    // window system withheld it.
    ASSERT_TRUE(spin->lineEdit()->hasFocus());
    host.focusOther();
    EXPECT_EQ(spin->text(), QStringLiteral("50"));

    // For a moment the bounds are crossed, 60 above 50, which is harmless because the text is not
    // touched until focus leaves. Then 50 lies below 60..90 and becomes 60.
    spin->setMinValue(60);
    spin->setMaxValue(90);
    host.focusControl();
    host.focusOther();
    EXPECT_EQ(spin->text(), QStringLiteral("60"));
}

TEST(SpinEditEx, TypingAcceptsDigitsSignsAndSeparatorAndArrowsStep) {
    struct Case {
        const char* name;
        int key;
        const char* keyText;
        const char* before;
        const char* after;
    } cases[] = {
        {"digit", Qt::Key_5, "5", "1", "15"},
        {"minus", Qt::Key_Minus, "-", "", "-"},
        {"plus", Qt::Key_Plus, "+", "", "+"},
        {"separator", Qt::Key_Period, ".", "1", "1."},
        {"letter refused", Qt::Key_A, "a", "12", "12"},
        {"space refused", Qt::Key_Space, " ", "12", "12"},
        {"Enter adds nothing", Qt::Key_Return, "\r", "12", "12"},
        {"backspace", Qt::Key_Backspace, "\b", "12", "1"},
        {"up steps by the increment", Qt::Key_Up, "", "12", "17"},
        {"down steps by the increment", Qt::Key_Down, "", "12", "7"},
        {"up stops at the upper bound", Qt::Key_Up, "", "498", "500"},
    };
    for (const Case& c : cases) {
        Host<TSpinEditEx> host;
        TSpinEditEx* spin = host.control;
        spin->setMinValue(-500);
        spin->setMaxValue(500);
        spin->setIncrement(5);
        spin->setText(QString::fromLatin1(c.before));
        host.focusControl();
        spin->lineEdit()->end(false);
        pressKey(spin->lineEdit(), c.key, QString::fromLatin1(c.keyText));
        EXPECT_EQ(spin->text(), QString::fromLatin1(c.after)) << c.name;
    }
}

// Text committed by an input method is typing too: held to the same characters.
TEST(SpinEditEx, InputMethodTextIsHeldToTheTypedCharacters) {
    struct Case {
        const char* name;
        const char* commit;  // UTF-8
        const char* after;
    } cases[] = {
        {"ASCII digits", "34", "1234"},
        {"full-width digits refused", "３４", "12"},
        {"kana refused", "あ", "12"},
        {"one refused character refuses the whole commit", "3a", "12"},
    };
    for (const Case& c : cases) {
        Host<TSpinEditEx> host;
        TSpinEditEx* spin = host.control;
        // Wide enough for 1234, so a row can only fail through the character rule and not through
        // clamping.
        spin->setMinValue(0);
        spin->setMaxValue(99999);
        spin->setText(QStringLiteral("12"));
        host.focusControl();
        spin->lineEdit()->end(false);
        // A commit string arrives without any key event, so a filter on key presses alone would
        // let it through.
        QInputMethodEvent event;
        event.setCommitString(QString::fromUtf8(c.commit));
        QApplication::sendEvent(spin->lineEdit(), &event);
        EXPECT_EQ(spin->text(), QString::fromUtf8(c.after)) << c.name;
    }
    TSpinEditEx spin;
    // A new edit has input methods switched off. The loop above sends its events straight to the
    // edit, so the refusal is checked apart from this switch.
    EXPECT_FALSE(spin.lineEdit()->testAttribute(Qt::WA_InputMethodEnabled));
}

// Each click acts at once: 10 goes up by 3 to 13, then down twice to 7. The repeat is checked
// through the button settings, without waiting for timers.
TEST(SpinEditEx, ButtonsStepAndRepeatAfter400ThenEvery100Ms) {
    TSpinEditEx spin;
    spin.setMinValue(0);
    spin.setMaxValue(20);
    spin.setIncrement(3);
    spin.setValue(10);
    spin.upButton()->click();
    EXPECT_EQ(spin.value(), 13);
    spin.downButton()->click();
    spin.downButton()->click();
    EXPECT_EQ(spin.value(), 7);
    for (QToolButton* b : {spin.upButton(), spin.downButton()}) {
        EXPECT_TRUE(b->autoRepeat());
        EXPECT_EQ(b->autoRepeatDelay(), 400);
        EXPECT_EQ(b->autoRepeatInterval(), 100);
    }
}

// Turns add up until they make 120: 60 and 60 give one step, a single 60 none. An event of 240
// takes two steps and notifies twice. A focused control takes the event even at its bound or on a
// half notch; without focus it leaves the event untaken.
TEST(SpinEditEx, WheelStepsOnlyWhileFocusedOneStepPerFullNotch) {
    struct Case {
        const char* name;
        int start;
        std::vector<int> deltas;
        bool focused;
        int expected;
        int raised;
        bool taken;
    } cases[] = {
        {"notch up at the top stays", 255, {120}, true, 255, 0, true},
        {"three notches down", 10, {-120, -120, -120}, true, 7, 3, true},
        {"two half notches make one", 10, {60, 60}, true, 11, 1, true},
        {"a half notch does nothing yet", 10, {60}, true, 10, 0, true},
        {"one event of two notches", 10, {240}, true, 12, 2, true},
        {"not focused", 10, {120}, false, 10, 0, false},
    };
    for (const Case& c : cases) {
        Host<TSpinEditEx> host;
        TSpinEditEx* spin = host.control;
        spin->setMinValue(0);
        spin->setMaxValue(255);
        spin->setValue(c.start);
        int raised = 0;
        QObject::connect(spin, &TSpinEditEx::changed, [&] { ++raised; });
        c.focused ? host.focusControl() : host.focusOther();
        bool taken = false;
        // Keeps the answer for the last event of the row.
        for (int d : c.deltas) taken = turnWheel(spin, d);
        EXPECT_EQ(spin->value(), c.expected) << c.name;
        EXPECT_EQ(raised, c.raised) << c.name;
        EXPECT_EQ(taken, c.taken) << c.name;
    }
}

// A QLineEdit given a maximum of 0 would hold no text, so here 0 has to stand for unlimited. With
// a limit of 3, inserting "6789" keeps "678".
TEST(SpinEditEx, MaxLengthZeroMeansNoLimit) {
    TSpinEditEx spin;
    spin.setMaxValue(99999);
    EXPECT_EQ(spin.maxLength(), 0);
    spin.lineEdit()->selectAll();
    spin.lineEdit()->insert(QStringLiteral("12345"));
    EXPECT_EQ(spin.text(), QStringLiteral("12345"));
    spin.setMaxLength(3);
    // Selecting first frees the room that the old text takes up, so the new text is cut at the
    // limit and not refused outright.
    spin.lineEdit()->selectAll();
    spin.lineEdit()->insert(QStringLiteral("6789"));
    EXPECT_EQ(spin.maxLength(), 3);
    EXPECT_EQ(spin.text(), QStringLiteral("678"));
}

// From 250, five of the seven notches move the bar to 255 and the last two change nothing, so five
// notifications arrive. Three half notches down make one step, from 100 to 99.
TEST(ScrollBarEx, WheelStepsBySmallChangeOnlyWhileFocused) {
    struct Case {
        const char* name;
        int start;
        std::vector<int> deltas;
        bool focused;
        int expected;
        int raised;
        bool taken;
    } cases[] = {
        {"seven notches up from 250 end at 255",
         250,
         {120, 120, 120, 120, 120, 120, 120},
         true,
         255,
         5,
         true},
        {"notch down", 100, {-120}, true, 99, 1, true},
        {"half notches add up", 100, {-60, -60, -60}, true, 99, 1, true},
        {"at the bottom", 0, {-120}, true, 0, 0, true},
        {"not focused", 100, {120}, false, 100, 0, false},
    };
    for (const Case& c : cases) {
        Host<TScrollBarEx> host;
        TScrollBarEx* bar = host.control;
        bar->setRange(0, 255);
        bar->setSingleStep(1);
        // Differs from the single step, so a wheel that moved by pages would show in the position.
        bar->setPageStep(16);
        bar->setPosition(c.start);
        int raised = 0;
        QObject::connect(bar, &TScrollBarEx::valueChanged, [&] { ++raised; });
        c.focused ? host.focusControl() : host.focusOther();
        bool taken = false;
        for (int d : c.deltas) taken = turnWheel(bar, d);
        EXPECT_EQ(bar->position(), c.expected) << c.name;
        EXPECT_EQ(raised, c.raised) << c.name;
        EXPECT_EQ(taken, c.taken) << c.name;
    }
}

// Setting 0 at 0 is silent, 400 is limited to 359 and notifies, 359 again is silent, and -3 is
// limited to 0 and notifies: {359, 0}.
TEST(ScrollBarEx, PositionIsLimitedAndNotifiesOnlyRealChanges) {
    TScrollBarEx bar;
    EXPECT_EQ(bar.orientation(), Qt::Horizontal);
    EXPECT_EQ(bar.minimum(), 0);
    EXPECT_EQ(bar.maximum(), 100);
    EXPECT_EQ(bar.singleStep(), 1);
    bar.setRange(0, 359);
    std::vector<int> seen;
    QObject::connect(&bar, &TScrollBarEx::valueChanged, [&](int v) { seen.push_back(v); });
    bar.setPosition(0);
    bar.setPosition(400);
    bar.setPosition(359);
    bar.setPosition(-3);
    EXPECT_EQ(seen, (std::vector<int>{359, 0}));
}

// StrongFocus covers both Tab and clicks, and is checked as a policy without clicking. The keys
// take 10 to 11, 12 and back to 11.
TEST(ScrollBarEx, ArrowKeysStepBySmallChangeAndTakeFocusFromClicks) {
    Host<TScrollBarEx> host;
    TScrollBarEx* bar = host.control;
    EXPECT_EQ(bar->focusPolicy(), Qt::StrongFocus);
    bar->setRange(0, 255);
    bar->setSingleStep(1);
    bar->setPosition(10);
    host.focusControl();
    pressKey(bar, Qt::Key_Right);
    pressKey(bar, Qt::Key_Right);
    pressKey(bar, Qt::Key_Left);
    EXPECT_EQ(bar->position(), 11);
}

}  // namespace
