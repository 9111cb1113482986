// The RGB page of the colour detail window: channel sliders and spin edits, the named-colour
// boxes, copy and swap, and the two sets of limit controls.

#include <algorithm>

#include "ui/colform/colform.h"
#include "ui/colform/colform_build.h"
#include "ui/colform/colform_colorbox.h"
#include "ui/services/ui_text.h"
#include "ui/session/pair_step.h"

using namespace pigmix::colform;
using pigmix::ColorValue;
using pigmix::uiText;

namespace {

// What differs between the two colour groups. The image prefix is separate from the label prefix
// because the font side spells them differently: "fontColorRLabel" but "FontColorRLineImage".
struct RGBGroupNames {
    const char* groupBox;
    const char* title;
    int top;
    const char* labelPrefix;    // + R/G/B + "Label"
    const char* imagePrefix;    // + R/G/B + "LineImage"
    const char* controlPrefix;  // + R/G/B + "ScrollBarEx" / "SpinEditEx"
    int spinX;
    const char* comboLabel;
    const char* colorBox;
    const char* groupHint;
    const char* boxHint;
};

constexpr RGBGroupNames kBGNames{.groupBox = "BGColorGroupBox",
                                 .title = PIGMIX_TEXT("背景色"),
                                 .top = 0,
                                 .labelPrefix = "BGColor",
                                 .imagePrefix = "BGColor",
                                 .controlPrefix = "BGColor",
                                 .spinX = 202,
                                 .comboLabel = "BGColorComboLabel",
                                 .colorBox = "BGColorBox",
                                 .groupHint = PIGMIX_TEXT("背景色を個別設定します|"),
                                 .boxHint = PIGMIX_TEXT("リストから色を選んだり選ばなかったり|")};
constexpr RGBGroupNames kFontNames{.groupBox = "fontColorGroupBox",
                                   .title = PIGMIX_TEXT("文字色"),
                                   .top = 156,
                                   .labelPrefix = "fontColor",
                                   .imagePrefix = "FontColor",
                                   .controlPrefix = "fontColor",
                                   .spinX = 200,
                                   .comboLabel = "fontColorComboLabel",
                                   .colorBox = "FontColorBox",
                                   .groupHint = PIGMIX_TEXT("文字色を個別設定します|"),
                                   .boxHint = PIGMIX_TEXT("リストから色を選んたり選ばなかったり|")};

// What differs between the two limit groups. The minimum and maximum spin edits share a suffix, so
// their prefixes must differ to keep the object names apart: "limitMinValBGColorRSpinEditEx" and
// "limitMaxValBGColorRSpinEditEx".
struct LimitNames {
    const char* groupBox;
    int top;
    const char* minPrefix;    // + R/G/B + "SpinEditEx"
    const char* maxPrefix;    // + R/G/B + "SpinEditEx"
    const char* tildePrefix;  // + R/G/B + "TildeLabel"
    const char* minLabel;
    const char* maxLabel;
    const char* checkBox;
    int checkTop;
    const char* checkHint;
};

constexpr LimitNames kBGLimitNames{
    .groupBox = "limitBGColorGroupBox",
    .top = 0,
    .minPrefix = "limitMinValBGColor",
    .maxPrefix = "limitMaxValBGColor",
    .tildePrefix = "limitBGColor",
    .minLabel = "BGMinLabel",
    .maxLabel = "BGMaxLabel",
    .checkBox = "limitBGColorCheckBox",
    .checkTop = 0,
    .checkHint = PIGMIX_TEXT(
        "適当に生成される背景色に、\r何らかの手を加えたい場合はチェック。\rでも、役に立たない。|")};
// The check box top of 152 is 4 above the group's top of 156, so it straddles the frame. The
// background group starts at the page's edge, where both tops are 0.
constexpr LimitNames kFontLimitNames{
    .groupBox = "limitColorGroupBox",
    .top = 156,
    .minPrefix = "limitMinValColor",
    .maxPrefix = "limitMaxValColor",
    .tildePrefix = "limitColor",
    .minLabel = "colMinLabel",
    .maxLabel = "colMaxLabel",
    .checkBox = "limitColorCheckBox",
    .checkTop = 152,
    .checkHint = PIGMIX_TEXT(
        "適当に生成される文字色に、\r何らかの手を加えたい場合はチェック。\rでも、役に立たない。|")};

// In the order of makeColor's arguments; the same index picks the row, the slider, the spin edit
// and the limit pair of a channel.
constexpr char kRGB[3] = {'R', 'G', 'B'};

}  // namespace

// Builds both colour groups on the left and both limit groups on the right, then puts the copy and
// swap buttons at y 128 to 153, between the upper groups, which end at 121, and the lower ones,
// which start at 156.
void TcolorForm::buildRGBPage(QWidget* page) {
    buildRGBGroup(page, Side::Background);
    buildRGBGroup(page, Side::Font);
    buildLimitControls(page, Side::Background);
    buildLimitControls(page, Side::Font);

    auto* up = makeButton(page, "copyColorFont2BGButton", "↑", 40, 128, 25, 25);
    auto* swap = makeButton(page, "swapColorButton", PIGMIX_TEXT("入れ替え"), 80, 128, 73, 25);
    auto* down = makeButton(page, "copyColorBG2FontButton", "↓", 168, 128, 25, 25);
    setHint(up, PIGMIX_TEXT("背景色を、文字色と同じ色にする|"));
    setHint(swap, PIGMIX_TEXT("文字色と背景色を入れ替える|"));
    setHint(down, PIGMIX_TEXT("文字色を、背景色と同じ色にする|"));
    connect(up, &QPushButton::clicked, this,
            guardedSlot([this] { copyColorFont2BGButtonClick(); }));
    connect(swap, &QPushButton::clicked, this, guardedSlot([this] { swapColorButtonClick(); }));
    connect(down, &QPushButton::clicked, this,
            guardedSlot([this] { copyColorBG2FontButtonClick(); }));
}

// Creates one side's controls and keeps their pointers in its ColorSide, which rgbSliderChange,
// rgbSpinChange and the colour box handlers read later. Those handlers must not run before this
// has filled all three channels.
void TcolorForm::buildRGBGroup(QWidget* page, Side which) {
    const RGBGroupNames& n = which == Side::Background ? kBGNames : kFontNames;
    ColorSide& s = side(which);
    QGroupBox* group = makeGroupBox(page, n.groupBox, n.title, 0, n.top, 249, 121, "short");
    setHint(group, n.groupHint);
    for (int c = 0; c < 3; ++c) {
        const char letter[2] = {kRGB[c], 0};
        makeLabel(group, name(n.labelPrefix, kRGB[c], "Label"), letter, 8, kLabelY[c]);
        s.rgbSliders[c] =
            makeSlider(group, name(n.controlPrefix, kRGB[c], "ScrollBarEx"), 24, kSliderY[c], 255);
        s.rgbBars[c] = makeBar(group, name(n.imagePrefix, kRGB[c], "LineImage"), 46, kBarY[c]);
        s.rgbSpins[c] = makeSpinEdit(group, name(n.controlPrefix, kRGB[c], "SpinEditEx"), n.spinX,
                                     kSpinY[c], 0, 255);
        // The range and value are already set, so building the page triggers no edit. The captures
        // are copies: which and c have to outlive this call, and c changes with each turn of the
        // loop.
        connect(s.rgbSliders[c], &TScrollBarEx::valueChanged, this, guardedSlot([this, which, c] {
                    // Opened before the colour changes and closed when the slot returns. The id
                    // tells apart side, kind of control and channel, so dragging red and then
                    // green gives two different ids.
                    pigmix::PairStep step(session_,
                                          controlStepId(which, ControlKind::RGBSlider, c));
                    rgbSliderChange(which);
                }));
        connect(s.rgbSpins[c], &TSpinEditEx::changed, this, guardedSlot([this, which, c] {
                    pigmix::PairStep step(session_, controlStepId(which, ControlKind::RGBSpin, c));
                    rgbSpinChange(which);
                }));
    }
    makeLabel(group, QString::fromLatin1(n.comboLabel), PIGMIX_TEXT("こっちから選ぶ"), 8, 96);
    s.colorBox =
        placed(new pigmix::NamedColorBox(group), QString::fromLatin1(n.colorBox), 96, 90, 137, 22);
    setHint(s.colorBox, n.boxHint);
    // The signal comes from a user's choice alone; selectColor on the box does not emit it, so
    // showing a colour there cannot loop back into an edit. The signal's value is dropped, as the
    // handlers read selectedColor() themselves.
    connect(s.colorBox, &pigmix::NamedColorBox::colorPicked, this, guardedSlot([this, which] {
                if (which == Side::Background) {
                    BGColorBoxChange();
                } else {
                    FontColorBoxChange();
                }
            }));
}

void TcolorForm::buildLimitControls(QWidget* page, Side which) {
    const LimitNames& n = which == Side::Background ? kBGLimitNames : kFontLimitNames;
    ColorSide& s = side(which);
    s.limitGroupBox = makeGroupBox(page, n.groupBox, "", 256, n.top, 120, 121);
    setHint(s.limitGroupBox,
            PIGMIX_TEXT("適当に生成する時、範囲を制限できます。\r何の役にも立ちません。|"));
    for (int c = 0; c < 3; ++c) {
        s.limitMin[c] = makeSpinEdit(s.limitGroupBox, name(n.minPrefix, kRGB[c], "SpinEditEx"), 8,
                                     kSpinY[c], 0, 255);
        makeLabel(s.limitGroupBox, name(n.tildePrefix, kRGB[c], "TildeLabel"), PIGMIX_TEXT("～"),
                  54, kLabelY[c]);
        s.limitMax[c] = makeSpinEdit(s.limitGroupBox, name(n.maxPrefix, kRGB[c], "SpinEditEx"), 72,
                                     kSpinY[c], 0, 255);
        s.limitMax[c]->setMaxLength(3);
        TSpinEditEx* lower = s.limitMin[c];
        TSpinEditEx* upper = s.limitMax[c];
        // Each side of a pair bounds the other, so min <= max holds at every draw.
        connect(lower, &TSpinEditEx::changed, this,
                guardedSlot([lower, upper] { upper->setMinValue(lower->value()); }));
        connect(upper, &TSpinEditEx::changed, this,
                guardedSlot([lower, upper] { lower->setMaxValue(upper->value()); }));
        lower->setValue(0);
        upper->setValue(255);
    }
    makeLabel(s.limitGroupBox, QString::fromLatin1(n.minLabel), PIGMIX_TEXT("下限値"), 8, 96);
    makeLabel(s.limitGroupBox, QString::fromLatin1(n.maxLabel), PIGMIX_TEXT("上限値"), 72, 96);

    // On the page, over the group box's top edge, where a caption would be.
    s.limitCheckBox = placed(new QCheckBox(uiText("値を制限する"), page),
                             QString::fromLatin1(n.checkBox), 264, n.checkTop, 89, 17);
    s.limitCheckBox->setChecked(true);
    s.limitCheckBox->raise();
    setHint(s.limitCheckBox, n.checkHint);
    connect(s.limitCheckBox, &QCheckBox::toggled, this, guardedSlot([this, which] {
                if (which == Side::Background) {
                    limitBGColorCheckBoxClick();
                } else {
                    limitColorCheckBoxClick();
                }
            }));
}

// Takes all three slider positions, whichever one moved, and passes the colour to applyEdit.
// Unlike the HSV page, nothing is lost on the way: a channel value is a byte of the colour itself.
void TcolorForm::rgbSliderChange(Side which) {
    const ColorSide& s = side(which);
    applyEdit(which, pigmix::makeColor(s.rgbSliders[0]->position(), s.rgbSliders[1]->position(),
                                       s.rgbSliders[2]->position()));
}

// Counterpart of rgbSliderChange with the spin edits as the source. A typed 300 counts as 255 and
// a negative number as 0, so makeColor receives channel values from 0 to 255 only.
void TcolorForm::rgbSpinChange(Side which) {
    const ColorSide& s = side(which);
    // The spin edit may still hold the number as typed; it is brought into range afterwards.
    auto channel = [&](int c) { return std::clamp(s.rgbSpins[c]->value(), 0, 255); };
    applyEdit(which, pigmix::makeColor(channel(0), channel(1), channel(2)));
}

// Reads the box instead of taking the value from the signal. For the custom entry this works
// because NamedColorBox stores the confirmed colour before it emits colorPicked.
void TcolorForm::BGColorBoxChange() { setBGColor(bg_.colorBox->selectedColor()); }
void TcolorForm::FontColorBoxChange() { setFontColor(font_.colorBox->selectedColor()); }

// A copy changes one side with one setter call, so it opens no step of its own here, unlike the
// swap.
void TcolorForm::copyColorFont2BGButtonClick() { setBGColor(getFontColor()); }
void TcolorForm::copyColorBG2FontButtonClick() { setFontColor(getBGColor()); }

void TcolorForm::swapColorButtonClick() {
    // Holds the two setter calls together as one step. Between them both sides have the same
    // colour, a state that belongs to neither the old pair nor the new one.
    pigmix::PairStep step(session_);
    // The background has to be saved before it is overwritten. With red behind white text, the
    // first setter makes the background white, and without the saved red the text would stay white
    // too.
    const ColorValue old = getBGColor();
    setBGColor(getFontColor());
    setFontColor(old);
}
