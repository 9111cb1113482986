// The HSV page of the colour detail window. Its controls are the page's own state: they are
// refreshed from the colours when the page is shown, and an edit here keeps exactly the values
// the user set.

#include <algorithm>
#include <cmath>

#include "core/hsv.h"
#include "ui/colform/colform.h"
#include "ui/colform/colform_build.h"
#include "ui/services/ui_text.h"
#include "ui/session/pair_step.h"

using namespace pigmix::colform;
using pigmix::ColorValue;

namespace {

// What differs between the two halves of the page. Object names are put together from a prefix,
// the channel letter and a suffix, so "HSVBGColor" with 'H' and "Label" becomes
// "HSVBGColorHLabel".
struct HSVGroupNames {
    const char* groupBox;
    const char* title;
    int top;
    int height;
    const char* labelPrefix;    // + H/S/V + "Label", and + "LineImage"
    const char* controlPrefix;  // + H/S/V + "ScrollBarEx" / "SpinEditEx"
    int spinX;
    const char* groupHint;
};

constexpr HSVGroupNames kBGNames{.groupBox = "BGHSVColorGroupBox",
                                 .title = PIGMIX_TEXT("背景色"),
                                 .top = 0,
                                 .height = 105,
                                 .labelPrefix = "HSVBGColor",
                                 .controlPrefix = "HSVBGColor",
                                 .spinX = 202,
                                 .groupHint = PIGMIX_TEXT("背景色を個別設定します|")};
// The label and control prefixes differ in the case of one letter, so the label is
// "HSVFontColorHLabel" but the slider "HSVfontColorHScrollBarEx". Lookups by object name depend on
// that spelling.
constexpr HSVGroupNames kFontNames{.groupBox = "HSVfontColorGroupBox",
                                   .title = PIGMIX_TEXT("文字色"),
                                   .top = 180,
                                   .height = 93,
                                   .labelPrefix = "HSVFontColor",
                                   .controlPrefix = "HSVfontColor",
                                   .spinX = 200,
                                   .groupHint = PIGMIX_TEXT("文字色を個別設定します|")};

constexpr char kHSV[3] = {'H', 'S', 'V'};
// Upper ends for H, S and V, in the order of kHSV. Hue stops at 359 because 360 degrees is the
// same hue as 0.
constexpr int kHSVMax[3] = {359, 100, 100};

// Nearest integer, ties to even.
int roundHalfEven(double x) { return static_cast<int>(std::nearbyint(x)); }

}  // namespace

void TcolorForm::buildHSVPage(QWidget* page) {
    buildHSVGroup(page, Side::Background);
    buildHSVGroup(page, Side::Font);

    // The buttons take y 128 to 153, in the gap between the background group, which ends at 105,
    // and the font group, which starts at 180.
    auto* up = makeButton(page, "copyHSVColorFont2BGButton", "↑", 40, 128, 25, 25);
    auto* swap = makeButton(page, "swapHSVColorButton", PIGMIX_TEXT("入れ替え"), 80, 128, 73, 25);
    auto* down = makeButton(page, "copyHSVColorBG2FontButton", "↓", 168, 128, 25, 25);
    setHint(up, PIGMIX_TEXT("背景色を、文字色と同じ色にする|"));
    setHint(swap, PIGMIX_TEXT("文字色と背景色を入れ替える|"));
    setHint(down, PIGMIX_TEXT("文字色を、背景色と同じ色にする|"));
    connect(up, &QPushButton::clicked, this,
            guardedSlot([this] { copyHSVColorFont2BGButtonClick(); }));
    connect(swap, &QPushButton::clicked, this, guardedSlot([this] { swapHSVColorButtonClick(); }));
    connect(down, &QPushButton::clicked, this,
            guardedSlot([this] { copyHSVColorBG2FontButtonClick(); }));
}

// Creates one side's controls and stores their pointers in its ColorSide, where the refresh and
// change handlers find them by channel index: 0 is H, 1 is S, 2 is V.
void TcolorForm::buildHSVGroup(QWidget* page, Side which) {
    const HSVGroupNames& n = which == Side::Background ? kBGNames : kFontNames;
    ColorSide& s = side(which);
    QGroupBox* group = makeGroupBox(page, n.groupBox, n.title, 0, n.top, 249, n.height, "short");
    setHint(group, n.groupHint);
    for (int c = 0; c < 3; ++c) {
        const char letter[2] = {kHSV[c], 0};
        makeLabel(group, name(n.labelPrefix, kHSV[c], "Label"), letter, 8, kLabelY[c]);
        s.hsvSliders[c] = makeSlider(group, name(n.controlPrefix, kHSV[c], "ScrollBarEx"), 24,
                                     kSliderY[c], kHSVMax[c]);
        s.hsvBars[c] = makeBar(group, name(n.labelPrefix, kHSV[c], "LineImage"), 46, kBarY[c]);
        s.hsvSpins[c] = makeSpinEdit(group, name(n.controlPrefix, kHSV[c], "SpinEditEx"), n.spinX,
                                     kSpinY[c], 0, kHSVMax[c]);
        // Connected after makeSlider has set range and value, so construction does not run the
        // handler. The side and channel are captured by value, as c moves on with the loop. The
        // slot ignores the signal's argument; the handler reads the controls.
        connect(s.hsvSliders[c], &TScrollBarEx::valueChanged, this, guardedSlot([this, which, c] {
                    // The step spans the whole handler, and its id is built from side, kind of
                    // control and channel, so a slider and the spin edit beside it have different
                    // ids.
                    pigmix::PairStep step(session_,
                                          controlStepId(which, ControlKind::HSVSlider, c));
                    hsvSliderChange(which);
                }));
        connect(s.hsvSpins[c], &TSpinEditEx::changed, this, guardedSlot([this, which, c] {
                    pigmix::PairStep step(session_, controlStepId(which, ControlKind::HSVSpin, c));
                    hsvSpinChange(which);
                }));
    }
}

void TcolorForm::refreshHSVPage() {
    refreshHSV(Side::Background);
    refreshHSV(Side::Font);
}

// Derives the three control values from the side's current colour. Hue 359.6 rounds to 360 and is
// cut to 359 rather than wrapped to 0; a saturation of 62.5 becomes 62, as ties go to even.
void TcolorForm::refreshHSV(Side which) {
    ColorSide& s = side(which);
    const ColorValue color = colorOf(which);
    const pigmix::Hsv hsv =
        pigmix::rgbToHsv(pigmix::redOf(color), pigmix::greenOf(color), pigmix::blueOf(color));
    // A grey has no hue; the one shown stays, as it only picks the saturation bar's gradient.
    const int values[3] = {
        hsv.hue ? std::min(roundHalfEven(*hsv.hue), kHSVMax[0]) : s.hsvSliders[0]->position(),
        std::clamp(roundHalfEven(hsv.saturation), 0, kHSVMax[1]),
        std::clamp(roundHalfEven(hsv.value), 0, kHSVMax[2])};
    // Filling in the controls is not an edit. If it ran the change handlers, the rounded values
    // would be converted back and could replace the exact colour they came from.
    suspendEvents(which);
    for (int c = 0; c < 3; ++c) s.hsvSliders[c]->setPosition(values[c]);
    for (int c = 0; c < 3; ++c) s.hsvSpins[c]->setValue(values[c]);
    resumeEvents(which);
    paintHSVBars(which);
}

// The one place where this page's values turn into a colour. The conversion loses information: at
// saturation 0 the result is grey whatever the hue, so the hue survives in the controls alone.
void TcolorForm::setColorFromHSV(Side which, double hue, double saturation, double value) {
    const pigmix::Rgb rgb = pigmix::hsvToRgb(hue, saturation, value);
    setColor(which, pigmix::makeColor(rgb.red, rgb.green, rgb.blue));
}

// A colour needs all three channels, so every slider is read whichever one moved.
void TcolorForm::hsvSliderChange(Side which) {
    ColorSide& s = side(which);
    suspendEvents(which);
    const int values[3] = {s.hsvSliders[0]->position(), s.hsvSliders[1]->position(),
                           s.hsvSliders[2]->position()};
    setColorFromHSV(which, values[0], values[1], values[2]);
    // The spin edits take the slider values, not values worked out from the new colour. With H
    // 200, S 50 and V 0 the colour is black, from which neither 200 nor 50 could be recovered.
    for (int c = 0; c < 3; ++c) s.hsvSpins[c]->setValue(values[c]);
    resumeEvents(which);
}

// The mirror of hsvSliderChange, with the spin edits as the source. A typed hue of 400 counts as
// 359, for the colour as well as for the slider; the spin edits themselves are not written here.
void TcolorForm::hsvSpinChange(Side which) {
    ColorSide& s = side(which);
    suspendEvents(which);
    // The spin edit may still hold the number as typed; it is brought into range afterwards.
    int values[3];
    for (int c = 0; c < 3; ++c) values[c] = std::clamp(s.hsvSpins[c]->value(), 0, kHSVMax[c]);
    setColorFromHSV(which, values[0], values[1], values[2]);
    for (int c = 0; c < 3; ++c) s.hsvSliders[c]->setPosition(values[c]);
    paintHSVBars(which);
    resumeEvents(which);
}

void TcolorForm::copyHSVColorFont2BGButtonClick() {
    setBGColor(getFontColor());
    refreshHSV(Side::Background);
}

void TcolorForm::copyHSVColorBG2FontButtonClick() {
    setFontColor(getBGColor());
    refreshHSV(Side::Font);
}

void TcolorForm::swapHSVColorButtonClick() {
    pigmix::PairStep step(session_);
    const ColorValue old = getBGColor();
    setBGColor(getFontColor());
    setFontColor(old);
    refreshHSV(Side::Background);
    refreshHSV(Side::Font);
}

void TcolorForm::HSVTabSheetShow() { refreshHSVPage(); }
