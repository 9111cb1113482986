#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWheelEvent>
#include <memory>
#include <vector>

#include "core/hsv.h"
#include "core/random.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/scripted_prompts.h"
#include "tests/ui/ui_test_support.h"
#include "ui/colform/colform.h"
#include "ui/colform/colform_colorbox.h"
#include "ui/controls/ScrollBarEx.h"
#include "ui/controls/SpinEditEx.h"
#include "ui/controls/gradient_bars.h"
#include "ui/session/program_folder.h"
#include "ui/session/session.h"

using pigmix::ColorValue;
using pigmix::makeColor;

namespace {

// The colour detail window on its own with a session: no main window, no settings dialog.
class ColorFormTest : public ::testing::Test {
  protected:
    // Builds a fresh form for each test and leaves it hidden. Tests that need the HSV page to
    // refresh have to show it themselves.
    void SetUp() override { form = std::make_unique<TcolorForm>(session, nullptr); }
    void TearDown() override { form.reset(); }

    TSpinEditEx* spin(const char* name) { return child<TSpinEditEx>(form.get(), name); }
    TScrollBarEx* slider(const char* name) { return child<TScrollBarEx>(form.get(), name); }
    pigmix::NamedColorBox* box(const char* name) {
        return child<pigmix::NamedColorBox>(form.get(), name);
    }
    // Returns the picture by value, so an image a test holds on to keeps its pixels when the bar
    // is repainted later.
    QImage bar(const char* name) { return child<pigmix::LineImage>(form.get(), name)->picture(); }
    void click(const char* name) { child<QPushButton>(form.get(), name)->click(); }

    // The numbers three controls show, e.g. {"BGColorRSpinEditEx", ...}.
    std::vector<int> spins(std::initializer_list<const char*> names) {
        // Reads the visible text rather than a stored value, so a field that failed to update is
        // noticed. An empty field turns into 0 here, which is why tests about empty input compare
        // text() instead.
        std::vector<int> out;
        for (const char* n : names) out.push_back(spin(n)->text().toInt());
        return out;
    }
    std::vector<int> sliders(std::initializer_list<const char*> names) {
        std::vector<int> out;
        for (const char* n : names) out.push_back(slider(n)->position());
        return out;
    }
    // The order red, green, blue matches rgbOf, so the two results can be compared directly.
    std::vector<int> bgRGBSpins() {
        return spins({"BGColorRSpinEditEx", "BGColorGSpinEditEx", "BGColorBSpinEditEx"});
    }
    std::vector<int> bgRGBSliders() {
        return sliders({"BGColorRScrollBarEx", "BGColorGScrollBarEx", "BGColorBScrollBarEx"});
    }
    std::vector<int> bgHSVSpins() {
        return spins({"HSVBGColorHSpinEditEx", "HSVBGColorSSpinEditEx", "HSVBGColorVSpinEditEx"});
    }
    std::vector<int> bgHSVSliders() {
        return sliders(
            {"HSVBGColorHScrollBarEx", "HSVBGColorSScrollBarEx", "HSVBGColorVScrollBarEx"});
    }
    std::vector<int> fontHSVSpins() {
        return spins(
            {"HSVfontColorHSpinEditEx", "HSVfontColorSSpinEditEx", "HSVfontColorVSpinEditEx"});
    }

    // Switches to the HSV page afresh, so it refreshes from the colours.
    void showHSVPage() {
        form->show();
        // Goes to the RGB page first because QTabWidget reports no change when the current page is
        // selected again. Without this step a call made while the HSV page is already open would
        // leave its old values standing.
        child<QTabWidget>(form.get(), "colorPageControl")->setCurrentIndex(0);
        child<QTabWidget>(form.get(), "colorPageControl")->setCurrentIndex(1);
        QApplication::processEvents();
    }

    // Types over the whole text and ends the edit, as Tab or Enter would.
    static void typeOver(TSpinEditEx* s, const QString& text) {
        s->lineEdit()->selectAll();
        if (text.isEmpty()) {
            s->lineEdit()->del();
        } else {
            s->lineEdit()->insert(text);
        }
        s->finishEdit();
    }

    // The session is constructed from the prompts, clock and random source, so these three must
    // stay declared above it. Members are built in declaration order and destroyed in reverse.
    pigmix::ScriptedPrompts prompts;
    pigmix::FixedClock clock{QDateTime(QDate(2004, 3, 5), QTime(14, 7, 9, 45), Qt::UTC)};
    // Tests that compare exact drawn values set the seed again just before drawing, so they don't
    // depend on this start value.
    pigmix::RandomSource random{0};
    pigmix::Session session{
        prompts, clock, random,
        pigmix::ProgramFolder(QStringLiteral("."), QStringLiteral("pigmix.ini"))};
    // Declared after the session it was given, so the form would be destroyed first even without
    // the reset in TearDown.
    std::unique_ptr<TcolorForm> form;
};

// Splits a colour into channels so that a failure prints three readable numbers instead of one
// packed value.
std::vector<int> rgbOf(ColorValue v) {
    return {pigmix::redOf(v), pigmix::greenOf(v), pigmix::blueOf(v)};
}

// Leaves out alpha, so only the three colour channels are compared.
std::vector<int> pixel(const QImage& image, int x, int y = 0) {
    const QRgb p = image.pixel(x, y);
    return {qRed(p), qGreen(p), qBlue(p)};
}

TEST_F(ColorFormTest, StartsWithBlackTextOnWhiteAndTheRGBPageShowsIt) {
    EXPECT_EQ(form->getBGColor(), 16777215u);
    EXPECT_EQ(form->getFontColor(), 0u);
    EXPECT_EQ(bgRGBSpins(), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(bgRGBSliders(), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(spins({"fontColorRSpinEditEx", "fontColorGSpinEditEx", "fontColorBSpinEditEx"}),
              (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(box("BGColorBox")->currentText(), QString::fromUtf8("白"));
    // The custom entry carries black from the start, so black selects it, not "黒".
    EXPECT_EQ(box("FontColorBox")->currentIndex(), 0);
    EXPECT_EQ(box("FontColorBox")->customColor(), 0u);
    EXPECT_EQ(child<QTabWidget>(form.get(), "colorPageControl")->currentIndex(), 0);
    EXPECT_FALSE(form->isVisible());
    // White would show as value 100, so three zeros mean that the HSV page has not been filled
    // from the colours yet.
    EXPECT_EQ(bgHSVSpins(), (std::vector<int>{0, 0, 0}));
}

TEST_F(ColorFormTest, FrameCaptionFontAndPages) {
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("色詳細"));
    EXPECT_EQ(form->minimumSize(), QSize(392, 306));
    EXPECT_EQ(form->maximumSize(), QSize(392, 306));
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
    expectDrawnAsDesigned(form->font(), (QStringList{QString::fromUtf8("ＭＳ Ｐゴシック"),
                                                     QStringLiteral("IPAPGothic")}));
    EXPECT_EQ(form->font().pixelSize(), 12);
    QTabWidget* pages = child<QTabWidget>(form.get(), "colorPageControl");
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("RGB"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("HSV"));
    EXPECT_EQ(pages->tabText(2), QStringLiteral("OKLCH"));
    EXPECT_EQ(pages->widget(0)->objectName(), QStringLiteral("RGBTabSheet"));
    EXPECT_EQ(pages->widget(1)->objectName(), QStringLiteral("HSVTabSheet"));
    EXPECT_EQ(pages->widget(2)->objectName(), QStringLiteral("OKLCHTabSheet"));
    EXPECT_EQ(pages->geometry(), QRect(0, 0, 392, 306));
}

TEST_F(ColorFormTest, ControlsSitWhereDesigned) {
    // Positions are relative to each control's parent, so the two colour boxes can have the same
    // rectangle inside different group boxes. The limit check boxes overlap their group boxes but
    // are placed in page coordinates.
    struct Case {
        const char* name;
        QRect place;
    } cases[] = {
        {"BGColorGroupBox", {0, 0, 249, 121}},
        {"fontColorGroupBox", {0, 156, 249, 121}},
        {"BGColorGLineImage", {46, 38, 128, 4}},
        {"FontColorBLineImage", {46, 62, 128, 4}},
        {"BGColorBScrollBarEx", {24, 67, 174, 16}},
        {"fontColorRScrollBarEx", {24, 18, 174, 16}},
        {"BGColorGSpinEditEx", {202, 40, 41, 21}},
        {"fontColorGSpinEditEx", {200, 40, 41, 21}},
        {"BGColorBox", {96, 90, 137, 22}},
        {"FontColorBox", {96, 90, 137, 22}},
        {"copyColorFont2BGButton", {40, 128, 25, 25}},
        {"swapColorButton", {80, 128, 73, 25}},
        {"copyColorBG2FontButton", {168, 128, 25, 25}},
        {"limitBGColorGroupBox", {256, 0, 120, 121}},
        {"limitColorGroupBox", {256, 156, 120, 121}},
        {"limitMinValBGColorBSpinEditEx", {8, 64, 41, 21}},
        {"limitMaxValColorRSpinEditEx", {72, 16, 41, 21}},
        {"limitBGColorCheckBox", {264, 0, 89, 17}},
        {"limitColorCheckBox", {264, 152, 89, 17}},
        {"BGHSVColorGroupBox", {0, 0, 249, 105}},
        {"HSVfontColorGroupBox", {0, 180, 249, 93}},
        {"HSVBGColorSLineImage", {46, 38, 128, 4}},
        {"HSVFontColorVLineImage", {46, 62, 128, 4}},
        {"HSVBGColorHScrollBarEx", {24, 18, 174, 16}},
        {"HSVfontColorVScrollBarEx", {24, 67, 174, 16}},
        {"HSVBGColorSSpinEditEx", {202, 40, 41, 21}},
        {"HSVfontColorHSpinEditEx", {200, 16, 41, 21}},
        {"swapHSVColorButton", {80, 128, 73, 25}},
    };
    for (const Case& c : cases) {
        QWidget* w = child<QWidget>(form.get(), c.name);
        if (w) EXPECT_EQ(w->geometry(), c.place) << c.name;
    }
    // For labels only the text and the top left corner are compared, which leaves their size open.
    struct Text {
        const char* name;
        const char* text;
        QPoint at;
    } labels[] = {
        {"BGColorRLabel", "R", {8, 20}},
        {"fontColorBLabel", "B", {8, 68}},
        {"BGColorComboLabel", "こっちから選ぶ", {8, 96}},
        {"limitBGColorGTildeLabel", "～", {54, 44}},
        {"colMaxLabel", "上限値", {72, 96}},
        {"BGMinLabel", "下限値", {8, 96}},
        {"HSVFontColorSLabel", "S", {8, 44}},
    };
    for (const Text& t : labels) {
        QLabel* l = child<QLabel>(form.get(), t.name);
        if (!l) continue;
        EXPECT_EQ(l->text(), QString::fromUtf8(t.text)) << t.name;
        EXPECT_EQ(l->pos(), t.at) << t.name;
    }
}

TEST_F(ColorFormTest, HintsAreTheStoredTexts) {
    // The tooltips must hold the stored text unchanged, including the \r line breaks and the
    // closing bar. The texts of the two colour boxes differ in one character, だ against た, so they
    // can't be merged into one constant.
    struct Case {
        const char* name;
        const char* hint;
    } cases[] = {
        {"limitBGColorGroupBox", "適当に生成する時、範囲を制限できます。\r何の役にも立ちません。|"},
        {"limitColorGroupBox", "適当に生成する時、範囲を制限できます。\r何の役にも立ちません。|"},
        {"limitBGColorCheckBox",
         "適当に生成される背景色に、\r何らかの手を加えたい場合はチェック。\rでも、役に立たない。|"},
        {"limitColorCheckBox",
         "適当に生成される文字色に、\r何らかの手を加えたい場合はチェック。\rでも、役に立たない。|"},
        {"BGColorGroupBox", "背景色を個別設定します|"},
        {"fontColorGroupBox", "文字色を個別設定します|"},
        {"BGColorBox", "リストから色を選んだり選ばなかったり|"},
        {"FontColorBox", "リストから色を選んたり選ばなかったり|"},
        {"copyColorFont2BGButton", "背景色を、文字色と同じ色にする|"},
        {"swapColorButton", "文字色と背景色を入れ替える|"},
        {"copyColorBG2FontButton", "文字色を、背景色と同じ色にする|"},
        {"BGHSVColorGroupBox", "背景色を個別設定します|"},
        {"HSVfontColorGroupBox", "文字色を個別設定します|"},
        {"copyHSVColorFont2BGButton", "背景色を、文字色と同じ色にする|"},
        {"swapHSVColorButton", "文字色と背景色を入れ替える|"},
        {"copyHSVColorBG2FontButton", "文字色を、背景色と同じ色にする|"},
        // Inside a group box: no hint of their own, so the group box's shows.
        {"BGColorRScrollBarEx", ""},
        {"limitMinValBGColorRSpinEditEx", ""},
        {"HSVBGColorHSpinEditEx", ""},
    };
    for (const Case& c : cases) {
        QWidget* w = child<QWidget>(form.get(), c.name);
        if (w) EXPECT_EQ(w->toolTip(), QString::fromUtf8(c.hint)) << c.name;
    }
}

// Besides the numbers, this follows the custom entry of the colour box. The first row has no named
// entry and so overwrites the custom colour, which makes black select index 1 two rows later.
// Reordering the rows changes the expected indexes.
TEST_F(ColorFormTest, SetColorMovesTheRGBControlsBarsAndColourBox) {
    struct Case {
        ColorValue value;
        int boxIndex;  // BGColorBox
    } cases[] = {
        {makeColor(100, 255, 255), 0},     {makeColor(0xff, 0, 0), 10},
        {makeColor(0, 0, 0), 1},  // the custom entry now carries 100, 255, 255
        {makeColor(0xc0, 0xdc, 0xc0), 17}, {makeColor(0xa0, 0xa0, 0xa4), 20},
    };
    for (const Case& c : cases) {
        form->setBGColor(c.value);
        EXPECT_EQ(form->getBGColor(), c.value);
        EXPECT_EQ(bgRGBSpins(), rgbOf(c.value));
        EXPECT_EQ(bgRGBSliders(), rgbOf(c.value));
        EXPECT_EQ(box("BGColorBox")->currentIndex(), c.boxIndex) << c.value;
        EXPECT_EQ(box("BGColorBox")->selectedColor(), c.value);
        // The red bar keeps green and blue and runs red from 0 to 254. For 100, 255, 255 it starts
        // at 0, 255, 255 and ends at 254, 255, 255, whatever red currently is.
        std::vector<int> left = rgbOf(c.value), right = rgbOf(c.value);
        left[0] = 0;
        right[0] = 254;
        EXPECT_EQ(pixel(bar("BGColorRLineImage"), 0), left);
        EXPECT_EQ(pixel(bar("BGColorRLineImage"), 127, 3), right);
    }
    // The text colour's controls stayed.
    EXPECT_EQ(form->getFontColor(), 0u);
    EXPECT_EQ(spin("fontColorRSpinEditEx")->text(), QStringLiteral("0"));
}

TEST_F(ColorFormTest, DraggingASliderAppliesTheComposedColour) {
    struct Case {
        const char* slider;
        int position;
        ColorValue bg, font;
    } cases[] = {
        {"BGColorRScrollBarEx", 100, makeColor(100, 255, 255), 0},
        {"BGColorBScrollBarEx", 7, makeColor(255, 255, 7), 0},
        {"fontColorGScrollBarEx", 200, 16777215, makeColor(0, 200, 0)},
    };
    for (const Case& c : cases) {
        // Both colours are put back before each row, so exactly one channel of one colour differs
        // from white or black afterwards.
        form->setBGColor(16777215);
        form->setFontColor(0);
        slider(c.slider)->setPosition(c.position);
        EXPECT_EQ(form->getBGColor(), c.bg) << c.slider;
        EXPECT_EQ(form->getFontColor(), c.font) << c.slider;
    }
    // The dragged colour has no named entry: the custom entry carries it.
    EXPECT_EQ(box("FontColorBox")->currentIndex(), 0);
    EXPECT_EQ(box("FontColorBox")->customColor(), makeColor(0, 200, 0));
    EXPECT_EQ(spin("fontColorGSpinEditEx")->text(), QStringLiteral("200"));
    // The red bar of the text colour shows the dragged green too: with 0, 200, 0 its last column
    // is 254, 200, 0. A slider move therefore has to repaint the bars of the other channels as
    // well.
    EXPECT_EQ(pixel(bar("FontColorRLineImage"), 127), (std::vector<int>{254, 200, 0}));
}

// Each edit is corrected while typing, in the colour and in the field itself. 300 becomes 255,
// while an empty field, a lone minus sign and -5 become 0. The limit spin edits differ here, as
// they may stay empty.
TEST_F(ColorFormTest, TypingIntoAColourSpinEditUsesTheNearestBound) {
    struct Case {
        const char* spin;
        const char* typed;
        ColorValue bg;
        const char* shown;
    } cases[] = {
        {"BGColorRSpinEditEx", "300", makeColor(255, 20, 30), "255"},
        {"BGColorRSpinEditEx", "", makeColor(0, 20, 30), "0"},
        {"BGColorGSpinEditEx", "-", makeColor(10, 0, 30), "0"},
        {"BGColorGSpinEditEx", "-5", makeColor(10, 0, 30), "0"},
        {"BGColorBSpinEditEx", "77", makeColor(10, 20, 77), "77"},
        {"BGColorBSpinEditEx", "0099", makeColor(10, 20, 99), "99"},
    };
    // Restores three distinct channel values, so a number that lands in the wrong channel shows up
    // in the comparison.
    for (const Case& c : cases) {
        form->setBGColor(makeColor(10, 20, 30));
        typeOver(spin(c.spin), QString::fromLatin1(c.typed));
        EXPECT_EQ(rgbOf(form->getBGColor()), rgbOf(c.bg)) << c.spin << " " << c.typed;
        // The field is rewritten to the plain number. 0099 has to arrive with all four characters
        // to give 99, so these fields can't have the three character limit of the limit fields.
        EXPECT_EQ(spin(c.spin)->text(), QString::fromLatin1(c.shown)) << c.spin << " " << c.typed;
        EXPECT_EQ(bgRGBSliders(), rgbOf(c.bg));
    }
}

TEST_F(ColorFormTest, CopyAndSwapButtons) {
    const ColorValue a = makeColor(1, 2, 3), b = makeColor(200, 100, 50);
    struct Case {
        const char* button;
        ColorValue bg, font;  // before: bg = a, font = b
    } cases[] = {
        {"swapColorButton", b, a},           {"copyColorFont2BGButton", b, b},
        {"copyColorBG2FontButton", a, a},    {"swapHSVColorButton", b, a},
        {"copyHSVColorFont2BGButton", b, b}, {"copyHSVColorBG2FontButton", a, a},
    };
    // The form stays hidden here, so the HSV page's buttons must act on the colours even when
    // their page has never been shown.
    for (const Case& c : cases) {
        form->setBGColor(a);
        form->setFontColor(b);
        click(c.button);
        EXPECT_EQ(form->getBGColor(), c.bg) << c.button;
        EXPECT_EQ(form->getFontColor(), c.font) << c.button;
        EXPECT_EQ(bgRGBSpins(), rgbOf(c.bg)) << c.button;
    }
    // Swapping twice must give back the starting pair, so neither colour may be overwritten before
    // it has been saved.
    form->setBGColor(16777215);
    form->setFontColor(0);
    click("swapColorButton");
    click("swapColorButton");
    EXPECT_EQ(form->getBGColor(), 16777215u);
    EXPECT_EQ(form->getFontColor(), 0u);
}

TEST_F(ColorFormTest, ColourBoxSelectsTheFirstEntryCarryingTheValue) {
    pigmix::NamedColorBox* b = box("BGColorBox");
    // Stops the test if the count is off, since the loop below reads one name and one item for
    // each of the 21 indexes.
    ASSERT_EQ(b->count(), 21);
    const char* names[] = {
        "カスタム...", "黒",       "茶色", "緑",          "オリーブ", "紺",       "紫",
        "青緑",        "暗い灰色", "銀色", "赤",          "ライム",   "黄色",     "青",
        "赤紫",        "水色",     "白",   "Money Green", "空色",     "クリーム", "明るい灰色"};
    for (int i = 0; i < 21; ++i) EXPECT_EQ(b->itemText(i), QString::fromUtf8(names[i])) << i;
    // The custom colour survives the choice of a named entry, and the search runs from the top.
    // Black is at index 0 as long as the custom entry carries it. Once 1, 2, 3 has replaced it
    // there, the same black is found at index 1.
    struct Case {
        ColorValue value;
        int index;
        ColorValue custom;
    } steps[] = {
        {0, 0, 0},                                    // custom carries black
        {makeColor(0x80, 0x80, 0x80), 8, 0},          // 暗い灰色
        {makeColor(0xa6, 0xca, 0xf0), 18, 0},         // 空色
        {makeColor(1, 2, 3), 0, makeColor(1, 2, 3)},  // no entry: custom
        {0, 1, makeColor(1, 2, 3)},                   // now "黒" is the first with black
        {makeColor(1, 2, 3), 0, makeColor(1, 2, 3)},
    };
    for (const Case& s : steps) {
        form->setBGColor(s.value);
        EXPECT_EQ(b->currentIndex(), s.index) << s.value;
        EXPECT_EQ(b->customColor(), s.custom) << s.value;
    }
}

TEST_F(ColorFormTest, PickingAnEntryOrTheCustomColourSetsTheColour) {
    pigmix::NamedColorBox* b = box("BGColorBox");
    // QComboBox emits activated only for a choice by the user, not for setCurrentIndex. The test
    // therefore moves the index and then emits the signal itself, in the order a real pick would
    // have.
    b->setCurrentIndex(13);
    emit b->activated(13);  // "青"
    EXPECT_EQ(form->getBGColor(), makeColor(0, 0, 255));
    EXPECT_EQ(bgRGBSpins(), (std::vector<int>{0, 0, 255}));

    // Cancelled dialog: nothing changes, the box shows "青" again.
    b->setCurrentIndex(0);
    // No colour has been queued in the scripted prompts, and that is what stands for a cancelled
    // dialog. The index was already moved to 0, so the form has to move it back to 13.
    emit b->activated(0);
    ASSERT_EQ(prompts.records.size(), 1u);
    EXPECT_EQ(prompts.records[0].what, QStringLiteral("color"));
    EXPECT_EQ(form->getBGColor(), makeColor(0, 0, 255));
    EXPECT_EQ(b->currentIndex(), 13);
    EXPECT_EQ(b->customColor(), 0u);

    // Must be queued before the pick, because the dialog is asked for its answer while
    // activated(0) is being handled.
    prompts.colors.push_back(QColor(10, 20, 30));
    b->setCurrentIndex(0);
    emit b->activated(0);
    EXPECT_EQ(form->getBGColor(), makeColor(10, 20, 30));
    EXPECT_EQ(b->currentIndex(), 0);
    EXPECT_EQ(b->customColor(), makeColor(10, 20, 30));
    EXPECT_EQ(form->getFontColor(), 0u);

    pigmix::NamedColorBox* f = box("FontColorBox");
    f->setCurrentIndex(16);
    emit f->activated(16);  // "白"
    EXPECT_EQ(form->getFontColor(), 16777215u);
}

TEST_F(ColorFormTest, GenerateDrawsFromTheLimitControls) {
    // Text limits 0-0 everywhere: always black, whatever the background limits are.
    for (const char* name : {"limitMaxValColorRSpinEditEx", "limitMaxValColorGSpinEditEx",
                             "limitMaxValColorBSpinEditEx"})
        typeOver(spin(name), QStringLiteral("0"));
    child<QCheckBox>(form.get(), "limitBGColorCheckBox")->setChecked(false);
    for (int i = 0; i < 20; ++i) {
        form->setFontColor(makeColor(9, 9, 9));
        EXPECT_EQ(form->generateFontColor(), 0u);
        EXPECT_EQ(form->getFontColor(), 0u);
    }

    // Disabled background limits: one draw over every colour, whatever the spin edits show.
    typeOver(spin("limitMaxValBGColorRSpinEditEx"), QStringLiteral("3"));
    random.setSeed(43200000);
    EXPECT_EQ(form->generateBGColor(), 6330342u);
    EXPECT_EQ(form->getBGColor(), 6330342u);
    EXPECT_EQ(random.seed(), 1620567553u);
    EXPECT_EQ(bgRGBSpins(), rgbOf(6330342));

    // Enabled: red 100-200, green 50-50, blue 200-255.
    child<QCheckBox>(form.get(), "limitBGColorCheckBox")->setChecked(true);
    typeOver(spin("limitMaxValBGColorRSpinEditEx"), QStringLiteral("200"));
    typeOver(spin("limitMinValBGColorRSpinEditEx"), QStringLiteral("100"));
    typeOver(spin("limitMinValBGColorGSpinEditEx"), QStringLiteral("50"));
    typeOver(spin("limitMaxValBGColorGSpinEditEx"), QStringLiteral("50"));
    typeOver(spin("limitMinValBGColorBSpinEditEx"), QStringLiteral("200"));
    const pigmix::ChannelLimits l = session.generateLimits().background;
    EXPECT_TRUE(l.enabled);
    EXPECT_EQ((std::vector<int>{l.minRed, l.maxRed, l.minGreen, l.maxGreen, l.minBlue, l.maxBlue}),
              (std::vector<int>{100, 200, 50, 50, 200, 255}));
    random.setSeed(43200000);
    EXPECT_EQ(form->generateBGColor(), 15938186u);
}

TEST_F(ColorFormTest, LimitPairsKeepMinAtMostMax) {
    TSpinEditEx* minR = spin("limitMinValBGColorRSpinEditEx");
    TSpinEditEx* maxR = spin("limitMaxValBGColorRSpinEditEx");
    EXPECT_EQ(maxR->maxLength(), 3);
    typeOver(minR, QStringLiteral("100"));
    EXPECT_EQ(maxR->text(), QStringLiteral("255"));  // only its bound moved

    struct Case {
        const char* typed;
        const char* shown;
    } upper[] = {{"50", "100"}, {"99", "100"}, {"", ""}, {"150", "150"}, {"999", "255"}};
    for (const Case& c : upper) {
        typeOver(maxR, QString::fromLatin1(c.typed));
        EXPECT_EQ(maxR->text(), QString::fromLatin1(c.shown)) << c.typed;
        const pigmix::ChannelLimits l = session.generateLimits().background;
        EXPECT_LE(l.minRed, l.maxRed) << c.typed;
    }
    typeOver(maxR, QStringLiteral("100"));
    maxR->downButton()->click();
    EXPECT_EQ(maxR->text(), QStringLiteral("100"));

    // The lower bound cannot pass the upper one either.
    typeOver(minR, QStringLiteral("300"));
    EXPECT_EQ(minR->text(), QStringLiteral("100"));
    typeOver(maxR, QStringLiteral("180"));
    minR->upButton()->click();
    EXPECT_EQ(minR->text(), QStringLiteral("101"));

    // The text colour's pairs are their own.
    typeOver(spin("limitMinValColorBSpinEditEx"), QStringLiteral("240"));
    typeOver(spin("limitMaxValColorBSpinEditEx"), QStringLiteral("7"));
    EXPECT_EQ(spin("limitMaxValColorBSpinEditEx")->text(), QStringLiteral("240"));
    EXPECT_EQ(session.generateLimits().text.minBlue, 240);
    EXPECT_EQ(session.generateLimits().text.maxBlue, 240);
    EXPECT_EQ(session.generateLimits().background.minBlue, 0);
}

TEST_F(ColorFormTest, UntickingALimitBoxGreysOutItsGroupAndKeepsTheValues) {
    QCheckBox* check = child<QCheckBox>(form.get(), "limitBGColorCheckBox");
    QGroupBox* group = child<QGroupBox>(form.get(), "limitBGColorGroupBox");
    typeOver(spin("limitMinValBGColorGSpinEditEx"), QStringLiteral("30"));
    check->click();
    EXPECT_FALSE(check->isChecked());
    const auto inside = group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    EXPECT_EQ(inside.size(), 11);  // six spin edits, three "～", two bound labels
    for (QWidget* w : inside) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(session.generateLimits().background.enabled);
    EXPECT_TRUE(child<QWidget>(form.get(), "limitMinValColorRSpinEditEx")->isEnabled());
    check->click();
    for (QWidget* w : inside) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(session.generateLimits().background.minGreen, 30);
}

TEST_F(ColorFormTest, AColourSetWhileHiddenIsShownWhenShown) {
    // The colour is set before the first show, so showing the window must not put the starting
    // colour back.
    form->setBGColor(makeColor(12, 34, 56));
    form->show();
    QApplication::processEvents();
    EXPECT_EQ(bgRGBSpins(), (std::vector<int>{12, 34, 56}));
    EXPECT_EQ(box("BGColorBox")->customColor(), makeColor(12, 34, 56));
}

TEST_F(ColorFormTest, ShowingTheHSVPageShowsRoundedValuesWithoutChangingTheColour) {
    // 58, 127, 192 gives hue 209.1, saturation 69.8 and value 75.3, shown as 209, 70, 75. For 255,
    // 0, 1 the hue is 359.8 but shows as 359, the top of the range. The saturations of 40, 17, 17
    // and 200, 91, 91 are 57.5 and 54.5 on paper, yet 57 and 55 are expected. Exact arithmetic
    // with a single tie rule would not give both.
    struct Case {
        ColorValue color;
        std::vector<int> hsv;
    } cases[] = {
        {makeColor(255, 0, 0), {0, 100, 100}},
        {makeColor(0, 255, 0), {120, 100, 100}},
        {makeColor(58, 127, 192), {209, 70, 75}},
        {makeColor(255, 0, 1), {359, 100, 100}},
        {makeColor(40, 17, 17), {0, 57, 16}},
        {makeColor(200, 91, 91), {0, 55, 78}},
        {makeColor(120, 1, 0), {0, 100, 47}},  // hue 0.5: ties go to even
        {makeColor(120, 5, 0), {2, 100, 47}},  // hue 2.5
        {makeColor(0, 0, 255), {240, 100, 100}},
        {makeColor(152, 152, 152), {240, 0, 60}},  // a grey keeps the hue shown before
        {makeColor(0, 0, 0), {240, 0, 0}},
    };
    form->show();
    // The order of the rows matters. Grey and black have no hue of their own, so the 240 in the
    // last two rows is left over from the blue row before them.
    for (const Case& c : cases) {
        child<QTabWidget>(form.get(), "colorPageControl")->setCurrentIndex(0);
        form->setBGColor(c.color);
        child<QTabWidget>(form.get(), "colorPageControl")->setCurrentIndex(1);
        QApplication::processEvents();
        EXPECT_EQ(bgHSVSliders(), c.hsv) << c.color;
        EXPECT_EQ(bgHSVSpins(), c.hsv) << c.color;
        // Filling the page must not write the rounded values back. A value of 75 is 191.25 out of
        // 255, so 58, 127, 192 would lose its blue of 192 just by being looked at.
        EXPECT_EQ(form->getBGColor(), c.color);
        EXPECT_EQ(bgRGBSpins(), rgbOf(c.color));
    }
}

TEST_F(ColorFormTest, HSVPageRefreshesWhenTheWindowIsShownOnIt) {
    // Switching to the page while the window is hidden doesn't fill it, as the zeros below show.
    // The later show has to do it.
    child<QTabWidget>(form.get(), "colorPageControl")->setCurrentIndex(1);
    form->setBGColor(makeColor(255, 0, 0));
    EXPECT_EQ(bgHSVSpins(), (std::vector<int>{0, 0, 0}));  // stale while hidden
    form->show();
    QApplication::processEvents();
    EXPECT_EQ(bgHSVSpins(), (std::vector<int>{0, 100, 100}));
    EXPECT_EQ(fontHSVSpins(), (std::vector<int>{0, 0, 0}));

    // A change made elsewhere stays stale until refreshHSVPage.
    form->setFontColor(makeColor(0, 0, 255));
    // Visible or not, the page doesn't follow setFontColor by itself. Code that changes a colour
    // from outside has to call refreshHSVPage to have it shown.
    EXPECT_EQ(fontHSVSpins(), (std::vector<int>{0, 0, 0}));
    form->refreshHSVPage();
    EXPECT_EQ(fontHSVSpins(), (std::vector<int>{240, 100, 100}));
}

TEST_F(ColorFormTest, RestoringAMinimisedWindowKeepsTheHSVValues) {
    form->setBGColor(makeColor(255, 0, 0));
    showHSVPage();
    // Gives the page values of its own, 0, 50, 100, which differ from those of the blue set next.
    // A refresh during the restore would turn them into 240, 100, 100.
    typeOver(spin("HSVBGColorSSpinEditEx"), QStringLiteral("50"));
    form->setBGColor(makeColor(0, 0, 255));  // from elsewhere: the page is stale until refreshed
    form->setWindowState(Qt::WindowMinimized);
    QApplication::processEvents();
    form->setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    EXPECT_EQ(bgHSVSpins(), (std::vector<int>{0, 50, 100}));
    EXPECT_EQ(bgHSVSliders(), (std::vector<int>{0, 50, 100}));

    // A real show of the window refreshes it.
    form->hide();
    form->show();
    QApplication::processEvents();
    EXPECT_EQ(bgHSVSpins(), (std::vector<int>{240, 100, 100}));
}

TEST_F(ColorFormTest, HSVSlidersAndSpinEditsSetTheColour) {
    struct Step {
        // One action on the page: a position for a slider or a number typed into a spin edit,
        // followed by the expected colour and the page's values. The steps of a case continue from
        // each other.
        const char* control;
        int value;
        std::vector<int> rgb;
        std::vector<int> hsv;  // as the page then shows it
    };
    // A change on the page rebuilds the colour from the shown whole numbers, not from the exact
    // colour. Moving value to 99 and back to 100 turns 255, 0, 1 into 255, 0, 4, because hue 359
    // gives a blue of 255 / 60 = 4.25, truncated. Likewise grey 128 shows as value 50, so touching
    // the hue makes it 127. Input out of range goes to the nearest bound: hue 400 to 359,
    // saturation -20 to 0.
    struct Case {
        const char* name;
        ColorValue start;
        std::vector<Step> steps;
    } cases[] = {
        {"hue to green",
         makeColor(255, 0, 0),
         {{"HSVBGColorHScrollBarEx", 120, {0, 255, 0}, {120, 100, 100}}}},
        {"grey from value",
         makeColor(255, 0, 0),
         {{"HSVBGColorSScrollBarEx", 0, {255, 255, 255}, {0, 0, 100}},
          {"HSVBGColorVScrollBarEx", 60, {152, 152, 152}, {0, 0, 60}}}},
        {"colour rebuilt from the shown values",
         makeColor(255, 0, 1),
         {{"HSVBGColorVScrollBarEx", 99, {252, 0, 4}, {359, 100, 99}},
          {"HSVBGColorVScrollBarEx", 100, {255, 0, 4}, {359, 100, 100}}}},
        {"hue typed past the top",
         makeColor(255, 0, 0),
         {{"HSVBGColorHSpinEditEx", 400, {255, 0, 4}, {359, 100, 100}}}},
        {"hue moves nothing while grey",
         makeColor(128, 128, 128),
         {{"HSVBGColorHScrollBarEx", 200, {127, 127, 127}, {200, 0, 50}},
          {"HSVBGColorHSpinEditEx", 300, {127, 127, 127}, {300, 0, 50}}}},
        {"saturation typed",
         makeColor(255, 0, 0),
         {{"HSVBGColorSSpinEditEx", 50, {255, 127, 127}, {0, 50, 100}}}},
        {"saturation typed below zero",
         makeColor(255, 0, 0),
         {{"HSVBGColorSSpinEditEx", -20, {255, 255, 255}, {0, 0, 100}}}},
    };
    for (const Case& c : cases) {
        child<QTabWidget>(form.get(), "colorPageControl")->setCurrentIndex(0);
        form->setBGColor(c.start);
        showHSVPage();
        for (const Step& s : c.steps) {
            QWidget* w = child<QWidget>(form.get(), s.control);
            // Just one of the two casts succeeds, so the type of the control decides whether the
            // step is a slider move or typed text.
            if (auto* sl = qobject_cast<TScrollBarEx*>(w)) sl->setPosition(s.value);
            if (auto* sp = qobject_cast<TSpinEditEx*>(w)) typeOver(sp, QString::number(s.value));
            EXPECT_EQ(rgbOf(form->getBGColor()), s.rgb) << c.name << " " << s.control;
            EXPECT_EQ(bgRGBSpins(), s.rgb) << c.name;
            // The page must keep the values the user chose and not recompute them from the new
            // colour. A grey would otherwise lose the hue set on its slider, such as the 200 in
            // the grey case.
            EXPECT_EQ(bgHSVSliders(), s.hsv) << c.name << " " << s.control;
            EXPECT_EQ(bgHSVSpins(), s.hsv) << c.name << " " << s.control;
        }
    }
    // Pure green has its own entry in the colour box.
    form->setBGColor(makeColor(255, 0, 0));
    showHSVPage();
    // Hue 120 at full saturation and value is 0, 255, 0, so a change on the HSV page has to reach
    // the colour box on the RGB page as well.
    slider("HSVBGColorHScrollBarEx")->setPosition(120);
    EXPECT_EQ(box("BGColorBox")->currentText(), QString::fromUtf8("ライム"));
    EXPECT_EQ(form->getFontColor(), 0u);
}

TEST_F(ColorFormTest, GreyRoundTripShowsTheSameValueAgain) {
    form->setBGColor(makeColor(255, 0, 0));
    showHSVPage();
    slider("HSVBGColorSScrollBarEx")->setPosition(0);
    // Value 60 gives channels of 152, and 152 / 255 is 59.6 %, which rounds back to 60. The hue
    // stays at 0 because a grey doesn't replace the one shown.
    slider("HSVBGColorVScrollBarEx")->setPosition(60);
    child<QTabWidget>(form.get(), "colorPageControl")->setCurrentIndex(0);
    EXPECT_EQ(bgRGBSpins(), (std::vector<int>{152, 152, 152}));
    child<QTabWidget>(form.get(), "colorPageControl")->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(bgHSVSpins(), (std::vector<int>{0, 0, 60}));
}

TEST_F(ColorFormTest, HSVCopyAndSwapRefreshOnlyTheGroupsWhoseColourChanged) {
    form->setBGColor(makeColor(255, 0, 0));
    form->setFontColor(makeColor(0, 0, 255));
    showHSVPage();
    ASSERT_EQ(bgHSVSpins(), (std::vector<int>{0, 100, 100}));
    ASSERT_EQ(fontHSVSpins(), (std::vector<int>{240, 100, 100}));

    // A swap changes both colours, so both groups have to refresh.
    click("swapHSVColorButton");
    EXPECT_EQ(bgHSVSpins(), (std::vector<int>{240, 100, 100}));
    EXPECT_EQ(fontHSVSpins(), (std::vector<int>{0, 100, 100}));

    form->setFontColor(makeColor(0, 255, 0));  // from elsewhere: the font group goes stale
    click("copyHSVColorBG2FontButton");
    EXPECT_EQ(form->getFontColor(), makeColor(0, 0, 255));
    EXPECT_EQ(fontHSVSpins(), (std::vector<int>{240, 100, 100}));

    form->setFontColor(makeColor(0, 255, 0));
    // Only the background changes here, so only its group is refreshed. The text group goes on
    // showing hue 240 although the text colour is already green.
    click("copyHSVColorFont2BGButton");
    EXPECT_EQ(bgHSVSpins(), (std::vector<int>{120, 100, 100}));
    EXPECT_EQ(fontHSVSpins(), (std::vector<int>{240, 100, 100}));  // left stale
}

TEST_F(ColorFormTest, RGBBarsRunTheirChannelToTwoFiftyFour) {
    // Each column adds 2 to the channel: column 1 gives 2, column 64 gives 128 and column 127
    // gives 254, so 255 is not reached. The other two channels keep the current colour.
    struct Case {
        const char* bar;
        int column;
        std::vector<int> rgb;
    } cases[] = {
        {"BGColorRLineImage", 0, {0, 255, 255}},    {"BGColorRLineImage", 127, {254, 255, 255}},
        {"BGColorGLineImage", 64, {255, 128, 255}}, {"BGColorBLineImage", 127, {255, 255, 254}},
        {"FontColorRLineImage", 0, {0, 0, 0}},      {"FontColorRLineImage", 127, {254, 0, 0}},
        {"FontColorBLineImage", 1, {0, 0, 2}},
    };
    for (const Case& c : cases) {
        const QImage image = bar(c.bar);
        ASSERT_EQ(image.size(), QSize(128, 4)) << c.bar;
        for (int y = 0; y < 4; ++y) EXPECT_EQ(pixel(image, c.column, y), c.rgb) << c.bar;
    }
}

TEST_F(ColorFormTest, HSVBarsFollowTheSliders) {
    // Before the page is first shown the sliders stand at 0.
    EXPECT_EQ(pixel(bar("HSVBGColorHLineImage"), 100), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(pixel(bar("HSVBGColorSLineImage"), 100), (std::vector<int>{0, 0, 0}));
    // Column 127 of 128 stands for 99.2 % of the value range, and 255 × 127 / 128 is 253 after
    // truncation. It is grey because the saturation slider is at 0.
    EXPECT_EQ(pixel(bar("HSVBGColorVLineImage"), 127), (std::vector<int>{253, 253, 253}));

    form->setBGColor(makeColor(255, 0, 0));
    showHSVPage();
    // The hue bar spreads 360 degrees over 128 columns, and channels are truncated. Column 21 is
    // 59.06 degrees, so green is 255 × 59.06 / 60 = 251. Column 127 is 357.19 degrees and doesn't
    // quite get back to pure red, which leaves a blue of 11. The last saturation column is 99.2 %,
    // so the other two channels end at 1 instead of 0.
    struct Case {
        const char* bar;
        int column;
        std::vector<int> rgb;
    } cases[] = {
        {"HSVBGColorHLineImage", 0, {255, 0, 0}},    {"HSVBGColorHLineImage", 21, {255, 251, 0}},
        {"HSVBGColorHLineImage", 43, {0, 255, 3}},   {"HSVBGColorHLineImage", 64, {0, 255, 255}},
        {"HSVBGColorHLineImage", 85, {0, 3, 255}},   {"HSVBGColorHLineImage", 107, {255, 0, 251}},
        {"HSVBGColorHLineImage", 127, {255, 0, 11}}, {"HSVBGColorSLineImage", 0, {255, 255, 255}},
        {"HSVBGColorSLineImage", 127, {255, 1, 1}},  {"HSVBGColorVLineImage", 0, {0, 0, 0}},
        {"HSVBGColorVLineImage", 127, {253, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pixel(bar(c.bar), c.column, 2), c.rgb) << c.bar << " column " << c.column;

    // A typed saturation repaints the hue and value bars at once.
    typeOver(spin("HSVBGColorSSpinEditEx"), QStringLiteral("50"));
    EXPECT_EQ(pixel(bar("HSVBGColorHLineImage"), 0), (std::vector<int>{255, 127, 127}));
    // Half the saturation leaves half of 253, truncated to 126, in green and blue.
    EXPECT_EQ(pixel(bar("HSVBGColorVLineImage"), 127), (std::vector<int>{253, 126, 126}));

    // With no saturation the hue bar is one flat grey.
    slider("HSVBGColorSScrollBarEx")->setPosition(0);
    const QImage flat = bar("HSVBGColorHLineImage");
    // Stops at the first column that differs. Comparing with a pixel of the last row also covers a
    // difference between rows.
    for (int x = 0; x < 128; ++x) ASSERT_EQ(flat.pixel(x, 0), flat.pixel(0, 3)) << x;
}

// The text colour's half of the page: its own sliders, spin edits and bars, the background
// left alone.
TEST_F(ColorFormTest, TextColourHSVControlsSetTheTextColourOnly) {
    form->setBGColor(makeColor(12, 34, 56));
    form->setFontColor(makeColor(255, 0, 0));
    showHSVPage();
    ASSERT_EQ(fontHSVSpins(), (std::vector<int>{0, 100, 100}));
    // Saved from the page rather than written as numbers, since the end of the test only needs to
    // know that the background group did not move.
    const std::vector<int> bgBefore = bgHSVSpins();
    auto fontSliders = [this] {
        return sliders(
            {"HSVfontColorHScrollBarEx", "HSVfontColorSScrollBarEx", "HSVfontColorVScrollBarEx"});
    };

    slider("HSVfontColorHScrollBarEx")->setPosition(120);
    EXPECT_EQ(rgbOf(form->getFontColor()), (std::vector<int>{0, 255, 0}));
    EXPECT_EQ(fontHSVSpins(), (std::vector<int>{120, 100, 100}));
    EXPECT_EQ(spins({"fontColorRSpinEditEx", "fontColorGSpinEditEx", "fontColorBSpinEditEx"}),
              (std::vector<int>{0, 255, 0}));

    typeOver(spin("HSVfontColorSSpinEditEx"), QStringLiteral("50"));
    EXPECT_EQ(rgbOf(form->getFontColor()), (std::vector<int>{127, 255, 127}));
    EXPECT_EQ(fontSliders(), (std::vector<int>{120, 50, 100}));
    // The typed saturation repaints the hue and value bars at once.
    EXPECT_EQ(pixel(bar("HSVFontColorHLineImage"), 0), (std::vector<int>{255, 127, 127}));
    // The hue bar starts at red whatever hue is chosen, while the value bar uses the current hue.
    // At hue 120 and saturation 50 it therefore ends in green: 126, 253, 126.
    EXPECT_EQ(pixel(bar("HSVFontColorVLineImage"), 127), (std::vector<int>{126, 253, 126}));

    typeOver(spin("HSVfontColorVSpinEditEx"), QStringLiteral("150"));  // past the top
    EXPECT_EQ(fontHSVSpins(), (std::vector<int>{120, 50, 100}));

    EXPECT_EQ(form->getBGColor(), makeColor(12, 34, 56));
    EXPECT_EQ(bgHSVSpins(), bgBefore);
}

// The HSV bars are painted from the HSV sliders and not from the colour. An edit on the RGB page
// leaves those sliders alone, so the bars keep the old hue until the page is shown again.
TEST_F(ColorFormTest, EditingOnTheRGBPageRepaintsHSVBarsFromStaleSliders) {
    form->setBGColor(makeColor(0, 0, 255));
    showHSVPage();  // H 240, S 100, V 100
    child<QTabWidget>(form.get(), "colorPageControl")->setCurrentIndex(0);
    slider("BGColorRScrollBarEx")->setPosition(255);  // colour now 255, 0, 255
    // Still painted from H 240: the saturation bar ends in blue, not in magenta.
    EXPECT_EQ(pixel(bar("HSVBGColorSLineImage"), 127), (std::vector<int>{1, 1, 255}));
    // Returning to the page takes hue 300 from the new colour, and the saturation bar then ends in
    // magenta.
    child<QTabWidget>(form.get(), "colorPageControl")->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(pixel(bar("HSVBGColorSLineImage"), 127), (std::vector<int>{255, 1, 255}));
}

TEST_F(ColorFormTest, WheelGoesToTheFocusedControlWherever) {
    form->show();
    // A widget has keyboard focus only in the active window, so the focus checks below need the
    // window to be activated first.
    QApplication::setActiveWindow(form.get());
    QApplication::processEvents();
    form->setBGColor(makeColor(10, 20, 30));
    TSpinEditEx* green = spin("BGColorGSpinEditEx");
    green->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    // The focus has to end up in the inner line edit. The rest of the test is meaningless without
    // it, so it stops here on failure.
    ASSERT_TRUE(green->lineEdit()->hasFocus());

    // Sends a turn straight to one widget and tells whether it was taken. A delta of 120 is one
    // notch, and positive values turn upwards. The event starts as not accepted, so true can only
    // come from a handler that took it.
    auto wheel = [](QWidget* over, int delta) {
        const QPointF at(2, 2);
        QWheelEvent event(at, over->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        event.setAccepted(false);
        QApplication::sendEvent(over, &event);
        return event.isAccepted();
    };
    EXPECT_TRUE(wheel(green, 120));
    EXPECT_EQ(rgbOf(form->getBGColor()), (std::vector<int>{10, 21, 30}));
    // Over another slider or the colour box: they let the turn pass on to the window...
    EXPECT_FALSE(wheel(slider("BGColorRScrollBarEx"), -120));
    // An unfocused colour box must not react, or scrolling over it would change the colour by
    // accident.
    EXPECT_FALSE(wheel(box("BGColorBox"), -120));
    EXPECT_EQ(rgbOf(form->getBGColor()), (std::vector<int>{10, 21, 30}));
    EXPECT_EQ(box("BGColorBox")->currentIndex(), 0);
    // ...which hands it to the focused spin edit, partial notches included.
    EXPECT_TRUE(wheel(form.get(), -120));
    EXPECT_EQ(rgbOf(form->getBGColor()), (std::vector<int>{10, 20, 30}));
    // Two half turns make one notch, even though one goes to the window and the other to the spin
    // edit itself. Both must add to the same remainder, which takes green from 20 to 19.
    EXPECT_TRUE(wheel(form.get(), -60));
    EXPECT_TRUE(wheel(green, -60));
    EXPECT_EQ(rgbOf(form->getBGColor()), (std::vector<int>{10, 19, 30}));
    EXPECT_EQ(form->getFontColor(), 0u);
    // Over the page tabs too: the turn steps the focused control and never flips the page.
    EXPECT_TRUE(wheel(child<QTabWidget>(form.get(), "colorPageControl")->tabBar(), -120));
    EXPECT_TRUE(wheel(child<QTabWidget>(form.get(), "colorPageControl")->tabBar(), -120));
    EXPECT_EQ(child<QTabWidget>(form.get(), "colorPageControl")->currentIndex(), 0);
    EXPECT_EQ(rgbOf(form->getBGColor()), (std::vector<int>{10, 17, 30}));
    // 240 is two notches in one event and has to give two steps, from 17 back to 19.
    EXPECT_TRUE(wheel(child<QTabWidget>(form.get(), "colorPageControl")->tabBar(), 240));
    EXPECT_EQ(rgbOf(form->getBGColor()), (std::vector<int>{10, 19, 30}));

    TScrollBarEx* blue = slider("BGColorBScrollBarEx");
    blue->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    // A slider with the focus gets the forwarded turn too. Three notches up raise blue from 30 to
    // 33, so turning up increases the value here as it does in the spin edit.
    EXPECT_TRUE(wheel(form.get(), 120 * 3));
    EXPECT_EQ(rgbOf(form->getBGColor()), (std::vector<int>{10, 19, 33}));
    EXPECT_EQ(spin("BGColorBSpinEditEx")->text(), QStringLiteral("33"));
}

TEST(GradientBars, PicturesAreRGB32OfTheAskedSize) {
    const QImage rgb = pigmix::rgbBarPicture(1, 2, 3, 1, QSize(128, 4));
    EXPECT_EQ(rgb.format(), QImage::Format_RGB32);
    EXPECT_EQ(rgb.size(), QSize(128, 4));
    // Channel 1 is green, so the 2 passed for it has no effect and column 100 gives 200, while red
    // and blue stay 1 and 3.
    EXPECT_EQ(pixel(rgb, 100, 3), (std::vector<int>{1, 200, 3}));
    // Channel 2 is the value, and its passed 0 doesn't matter because the bar runs through the
    // whole range. A width other than 128 shows that the steps depend on the size asked for.
    const QImage hsv = pigmix::hsvBarPicture(0, 0, 0, 2, QSize(64, 2));
    EXPECT_EQ(hsv.size(), QSize(64, 2));
    // 100 × 63 / 64 = 98.4375 % of 255 = 251.0..., truncated.
    EXPECT_EQ(pixel(hsv, 63, 1), (std::vector<int>{251, 251, 251}));
}

}  // namespace
