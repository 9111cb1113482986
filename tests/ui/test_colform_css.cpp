// The colour window's CSS colour texts and its OKLCH page, and 暗い配色, in the whole window set.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QUndoStack>
#include <QtTest/QTest>
#include <cmath>
#include <optional>

#include "core/contrast.h"
#include "core/css_color.h"
#include "core/minimum_shown_ratio.h"
#include "tests/ui/ui_test_support.h"
#include "tests/ui/window_set_fixture.h"
#include "ui/colform/colform.h"
#include "ui/controls/ScrollBarEx.h"
#include "ui/controls/gradient_bars.h"
#include "ui/main_gui/main_gui.h"
#include "ui/session/pair_history.h"
#include "ui/session/session.h"

namespace {

using pigmix::ColorValue;
using pigmix::makeColor;

class CssColorWindow : public WindowSetFixture {
  protected:
    QLineEdit* text(const char* name) const { return child<QLineEdit>(colorForm(), name); }
    QDoubleSpinBox* spin(const char* name) const {
        return child<QDoubleSpinBox>(colorForm(), name);
    }
    QTabWidget* pages() const { return child<QTabWidget>(colorForm(), "colorPageControl"); }

    // Typed or pasted into the text, then Enter.
    static void enter(QLineEdit* edit, const QString& typed) {
        edit->selectAll();
        edit->insert(typed);
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
    }

    // Switches to a page afresh, so that it refreshes from the colours.
    void showPage(int index) {
        colorForm()->show();
        pages()->setCurrentIndex(0);
        pages()->setCurrentIndex(index);
        QApplication::processEvents();
    }

    static QString hex(ColorValue c) {
        return QString::fromStdString(pigmix::Session::hexColorText(c));
    }

    pigmix::PairHistory& history() const { return session().history(); }

    void startFrom(ColorValue background, ColorValue textColor) {
        session().setBackground(background);
        session().setTextColor(textColor);
        history().mainStack().clear();
        prompts.clear();
    }
};

// sRGB holds the colour itself: every channel of the unclipped conversion within 0 ... 1.
bool inSrgb(pigmix::Oklch lch) {
    const pigmix::Srgb rgb = pigmix::oklabToSrgb(pigmix::oklchToOklab(lch));
    for (double v : {rgb.r, rgb.g, rgb.b})
        if (v < -1e-6 || v > 1 + 1e-6) return false;
    return true;
}

constexpr const char* kBackgroundTexts[] = {"BGColorTextEdit", "HSVBGColorTextEdit",
                                            "OKLCHBGColorTextEdit"};
constexpr const char* kTextColorTexts[] = {"fontColorTextEdit", "HSVfontColorTextEdit",
                                           "OKLCHfontColorTextEdit"};

TEST_F(CssColorWindow, EveryPageTakesACssColourAsOneStep) {
    struct Case {
        const char* edit;
        const char* typed;
        ColorValue expected;
        bool background;
    };
    const Case cases[] = {
        {"BGColorTextEdit", "#3c8dbc", makeColor(0x3c, 0x8d, 0xbc), true},
        {"fontColorTextEdit", "  RGB(60 141 188)  ", makeColor(0x3c, 0x8d, 0xbc), false},
        {"HSVBGColorTextEdit", "rebeccapurple", makeColor(0x66, 0x33, 0x99), true},
        // CSS Color 4's own example: hsl(120deg 100% 25%) is rgb(0 128 0).
        {"HSVfontColorTextEdit", "hsl(120deg 100% 25%)", makeColor(0, 128, 0), false},
        {"OKLCHBGColorTextEdit", "#ABC", makeColor(0xaa, 0xbb, 0xcc), true},
        // What parseCssColor fits it to (its own tests hold it to a browser's figures).
        {"OKLCHfontColorTextEdit", "oklch(70% 0.15 150)",
         *pigmix::parseCssColor("oklch(70% 0.15 150)"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        startFrom(0xFFFFFF, 0x000000);
        enter(text(c.edit), QString::fromLatin1(c.typed));
        const ColorValue now = c.background ? session().background() : session().textColor();
        EXPECT_EQ(now, c.expected);
        EXPECT_TRUE(prompts.records.empty());
        for (const char* name : c.background ? kBackgroundTexts : kTextColorTexts)
            EXPECT_EQ(text(name)->text(), hex(c.expected)) << name;
        // One step back is the pair before.
        ASSERT_TRUE(history().canUndo());
        history().undo();
        EXPECT_EQ(session().background(), 0xFFFFFFu);
        EXPECT_EQ(session().textColor(), 0x000000u);
        EXPECT_FALSE(history().canUndo());
    }
}

TEST_F(CssColorWindow, LeavingTheTextAppliesItAsEnterDoes) {
    startFrom(0xFFFFFF, 0x000000);
    QLineEdit* edit = text("fontColorTextEdit");
    edit->selectAll();
    edit->insert(QStringLiteral("navy"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &out);
    QApplication::processEvents();
    EXPECT_EQ(session().textColor(), makeColor(0, 0, 0x80));
    EXPECT_EQ(edit->text(), QStringLiteral("#000080"));
}

TEST_F(CssColorWindow, ATextThatNamesNoOpaqueColourChangesNothingAndSaysWhy) {
    struct Case {
        const char* typed;
        const char* why;  // part of the message
    };
    const Case cases[] = {
        {"rgb(0 0 0 / 50%)", "透明か半透明"},
        {"transparent", "透明か半透明"},
        {"#00000080", "透明か半透明"},
        {"currentColor", "決まった色を指さない"},
        {"Canvas", "決まった色を指さない"},
        {"oklch(none 0.1 30)", "none の成分"},
        {"color(srgb 1 0 0)", "pigmix が読まない"},
        {"color-mix(in srgb, red, blue)", "pigmix が読まない"},
        {"banana", "色として読めません"},
        {"#12345", "色として読めません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        startFrom(makeColor(0x12, 0x34, 0x56), 0xFFFFFF);
        enter(text("OKLCHBGColorTextEdit"), QString::fromLatin1(c.typed));
        EXPECT_EQ(session().background(), makeColor(0x12, 0x34, 0x56));
        EXPECT_FALSE(history().canUndo());
        ASSERT_EQ(prompts.records.size(), 1u);
        const QString message = prompts.records[0].text;
        EXPECT_TRUE(message.contains(QString::fromUtf8("「%1」").arg(QLatin1String(c.typed))))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.why))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8("何も変えていません")))
            << message.toStdString();
        EXPECT_EQ(text("OKLCHBGColorTextEdit")->text(), QStringLiteral("#123456"));
    }
}

TEST_F(CssColorWindow, TheTextsFollowEveryChangeOfThePair) {
    session().setBackground(makeColor(1, 2, 3));
    session().setTextColor(makeColor(0xfe, 0xdc, 0xba));
    for (const char* name : kBackgroundTexts) EXPECT_EQ(text(name)->text(), "#010203") << name;
    for (const char* name : kTextColorTexts) EXPECT_EQ(text(name)->text(), "#fedcba") << name;
}

// The page's values, as the spin edits show them.
struct Shown {
    double L, C, h;
};

TEST_F(CssColorWindow, TheOKLCHPageShowsThePairAndFitsWhatIsSetOnIt) {
    startFrom(makeColor(0x3c, 0x8d, 0xbc), 0x000000);
    showPage(2);
    const pigmix::Oklch start = pigmix::toOklch(session().background());
    EXPECT_NEAR(spin("OKLCHBGColorLSpinEdit")->value(), start.L * 100, 0.05 + 1e-9);
    EXPECT_NEAR(spin("OKLCHBGColorCSpinEdit")->value(), start.C, 0.0005 + 1e-9);
    EXPECT_NEAR(spin("OKLCHBGColorHSpinEdit")->value(), start.h, 0.05 + 1e-9);

    // Chroma far past sRGB: the colour is the fitted one, the spin edit keeps the value set.
    spin("OKLCHBGColorCSpinEdit")->setValue(0.35);
    const pigmix::Oklch asked{spin("OKLCHBGColorLSpinEdit")->value() / 100, 0.35,
                              spin("OKLCHBGColorHSpinEdit")->value()};
    EXPECT_FALSE(inSrgb(asked));
    const ColorValue fitted = pigmix::fitToSrgb(asked);
    EXPECT_EQ(session().background(), fitted);
    EXPECT_DOUBLE_EQ(spin("OKLCHBGColorCSpinEdit")->value(), 0.35);
    EXPECT_EQ(child<TScrollBarEx>(colorForm(), "OKLCHBGColorCScrollBarEx")->position(), 350);
    // ... and says what the colour it was fitted to is.
    const pigmix::Oklch got = pigmix::toOklch(fitted);
    EXPECT_EQ(child<QLabel>(colorForm(), "OKLCHBGColorFittedLabel")->text(),
              QString::fromUtf8("sRGB の値 L %1%  C %2  h %3°")
                  .arg(got.L * 100, 0, 'f', 1)
                  .arg(got.C, 0, 'f', 3)
                  .arg(got.h, 0, 'f', 1));
    EXPECT_EQ(child<QLineEdit>(colorForm(), "OKLCHBGColorTextEdit")->text(), hex(fitted));
    EXPECT_LT(got.C, 0.35);
    history().undo();
    EXPECT_EQ(session().background(), makeColor(0x3c, 0x8d, 0xbc));
}

TEST_F(CssColorWindow, TheOKLCHBarsShowEachChannelAndMarkWhatSrgbLacks) {
    startFrom(makeColor(0x3c, 0x8d, 0xbc), 0x000000);
    showPage(2);
    const pigmix::Oklch held{spin("OKLCHBGColorLSpinEdit")->value() / 100,
                             spin("OKLCHBGColorCSpinEdit")->value(),
                             spin("OKLCHBGColorHSpinEdit")->value()};
    const QImage chroma =
        child<pigmix::LineImage>(colorForm(), "OKLCHBGColorCLineImage")->picture();
    ASSERT_EQ(chroma.size(), QSize(pigmix::kBarWidth, pigmix::kBarHeight));
    int marked = 0;
    for (int x = 0; x < chroma.width(); ++x) {
        SCOPED_TRACE(x);
        pigmix::Oklch at = held;
        at.C = 0.37 * x / chroma.width();
        const ColorValue c = pigmix::fitToSrgb(at);
        const QRgb colour = qRgb(pigmix::redOf(c), pigmix::greenOf(c), pigmix::blueOf(c));
        EXPECT_EQ(chroma.pixel(x, 0), colour);
        // Inside sRGB the whole column is the colour; outside, its lower half is dotted.
        const bool inside = inSrgb(at);
        const QRgb low = chroma.pixel(x, chroma.height() - 1);
        if (inside) {
            EXPECT_EQ(low, colour);
        } else {
            ++marked;
            EXPECT_EQ(low, x % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
    // Grey is inside, and a blue of this lightness leaves sRGB long before chroma 0.37.
    EXPECT_TRUE(inSrgb({held.L, 0, held.h}));
    EXPECT_GT(marked, 40);
    EXPECT_LT(marked, 120);
}

TEST_F(CssColorWindow, TheOKLCHPageRefreshesAsTheHSVPageDoes) {
    startFrom(makeColor(255, 0, 0), 0x000000);
    showPage(2);
    const double redHue = spin("OKLCHBGColorHSpinEdit")->value();
    // A change from elsewhere leaves the page as it is ...
    session().setBackground(makeColor(0, 0, 255));
    EXPECT_DOUBLE_EQ(spin("OKLCHBGColorHSpinEdit")->value(), redHue);
    // ... and so do minimising and restoring the window.
    colorForm()->setWindowState(Qt::WindowMinimized);
    QApplication::processEvents();
    colorForm()->setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(spin("OKLCHBGColorHSpinEdit")->value(), redHue);
    // A draw while the page shows refreshes it, as does showing the page.
    child<QPushButton>(mainForm(), "generateBGColorButton")->click();
    EXPECT_NEAR(spin("OKLCHBGColorHSpinEdit")->value(), pigmix::toOklch(session().background()).h,
                0.05 + 1e-9);
    session().setBackground(makeColor(0, 0, 255));
    showPage(2);
    EXPECT_NEAR(spin("OKLCHBGColorHSpinEdit")->value(), pigmix::toOklch(makeColor(0, 0, 255)).h,
                0.05 + 1e-9);
}

TEST_F(CssColorWindow, ASliderDragOnTheOKLCHPageIsOneStep) {
    startFrom(makeColor(0x80, 0x80, 0x80), 0x000000);
    showPage(2);
    auto* lightness = child<TScrollBarEx>(colorForm(), "OKLCHBGColorLScrollBarEx");
    for (int position : {700, 720, 740, 760}) lightness->setValue(position);
    EXPECT_DOUBLE_EQ(spin("OKLCHBGColorLSpinEdit")->value(), 76.0);
    const pigmix::Oklch grey = pigmix::toOklch(makeColor(0x80, 0x80, 0x80));
    EXPECT_EQ(session().background(), pigmix::fitToSrgb({0.76, std::round(grey.C * 1000) / 1000,
                                                         spin("OKLCHBGColorHSpinEdit")->value()}));
    history().undo();
    EXPECT_EQ(session().background(), makeColor(0x80, 0x80, 0x80));
    EXPECT_FALSE(history().canUndo());
}

// ---- 暗い配色 --------------------------------------------------------------------------------

class DarkScheme : public CssColorWindow {
  protected:
    void setMinRatio(bool on, double ratio) {
        applySettings([&](pigmix::AppSettings& s) {
            s.additions.contrast.minRatioOn = on;
            s.additions.contrast.minRatio = ratio;
        });
    }
    QAction* command() const {
        return mainForm()->findChild<QAction*>(QStringLiteral("darkSchemeMainMenuItem"));
    }
};

TEST_F(DarkScheme, KeepsTheMinimumRatioOrTheLevelThePairReaches) {
    struct Case {
        ColorValue background, text;
        std::optional<double> minRatio;
        double keeps;  // 1: the counterpart as it comes
    };
    const Case cases[] = {
        {0xFFFFFF, 0x767676, std::nullopt, 4.5},  // 4.54
        {0xFFFFFF, 0x000000, std::nullopt, 7},    // 21
        {0xFFFFFF, 0x949494, std::nullopt, 3},    // 3.03
        {0x777777, 0x888888, std::nullopt, 1},    // 1.29: as it is
        {0xFFFFFF, 0x767676, 7.0, 7},
        {0xF0F0F0, 0x1565C0, 4.5, 4.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.background << " " << c.text);
        setMinRatio(c.minRatio.has_value(), c.minRatio.value_or(4.5));
        startFrom(c.background, c.text);
        command()->trigger();
        const std::optional<pigmix::ColorValuePair> dark =
            pigmix::darkCounterpart({c.background, c.text}, c.keeps);
        ASSERT_TRUE(dark);
        EXPECT_EQ(session().background(), dark->background);
        EXPECT_EQ(session().textColor(), dark->text);
        EXPECT_TRUE(pigmix::MinimumShownRatio(c.keeps).passes(
            pigmix::contrastRatio(session().background(), session().textColor())));
        EXPECT_TRUE(prompts.records.empty());
        // A light pair turns dark.
        if (c.background == 0xFFFFFF) {
            EXPECT_LT(pigmix::relativeLuminance(dark->background), 0.05);
        }
        history().undo();
        EXPECT_EQ(session().background(), c.background);
        EXPECT_EQ(session().textColor(), c.text);
        EXPECT_FALSE(history().canUndo());
    }
}

TEST_F(DarkScheme, SaysSoAndChangesNothingWhenThereIsNone) {
    setMinRatio(true, 21);
    startFrom(0x767676, 0xFFFFFF);
    command()->trigger();
    EXPECT_EQ(session().background(), 0x767676u);
    EXPECT_EQ(session().textColor(), 0xFFFFFFu);
    EXPECT_FALSE(history().canUndo());
    ASSERT_EQ(prompts.records.size(), 1u);
    EXPECT_EQ(prompts.records[0].text,
              QString::fromUtf8("背景色 #767676、文字色 #ffffff の暗い配色で、コントラスト比が "
                                "21.0 以上になる文字色はありません。\r\n何も変えていません。"));
}

TEST_F(DarkScheme, IsOnThePanelsPopUpAndCtrlD) {
    auto* popup = mainForm()->findChild<QMenu*>(QStringLiteral("panelPopupMenu"));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->actions().contains(command()));
    EXPECT_EQ(command()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
}

}  // namespace
