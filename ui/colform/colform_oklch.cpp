// The OKLCH page of the colour detail window: lightness, chroma and hue of each half. Like the
// HSV page, its controls are the page's own state: refreshed from the colours when the page is
// shown, and an edit keeps the values the user set, while the colour becomes what fitToSrgb
// makes of them and the page says which values that colour has.

#include <QDoubleSpinBox>
#include <QLabel>
#include <QSignalBlocker>
#include <cmath>

#include "core/css_color.h"
#include "ui/colform/colform.h"
#include "ui/colform/colform_build.h"
#include "ui/controls/oklch_bars.h"
#include "ui/services/ui_text.h"
#include "ui/session/pair_step.h"

using namespace pigmix::colform;
using pigmix::ColorValue;
using pigmix::uiText;

namespace {

struct OKLCHGroupNames {
    const char* groupBox;
    const char* title;
    int top;
    const char* prefix;  // + L/C/H + "ScrollBarEx", "SpinEdit", "LineImage"
    const char* fitted;
    const char* groupHint;
};

constexpr OKLCHGroupNames kBGNames{.groupBox = "OKLCHBGColorGroupBox",
                                   .title = PIGMIX_TEXT("背景色"),
                                   .top = 0,
                                   .prefix = "OKLCHBGColor",
                                   .fitted = "OKLCHBGColorFittedLabel",
                                   .groupHint = PIGMIX_TEXT("背景色を個別設定します|")};
constexpr OKLCHGroupNames kFontNames{.groupBox = "OKLCHfontColorGroupBox",
                                     .title = PIGMIX_TEXT("文字色"),
                                     .top = 156,
                                     .prefix = "OKLCHfontColor",
                                     .fitted = "OKLCHfontColorFittedLabel",
                                     .groupHint = PIGMIX_TEXT("文字色を個別設定します|")};

constexpr char kLetters[3] = {'L', 'C', 'H'};
constexpr const char* kCaptions[3] = {"L", "C", "h"};
// The spin edits show L in per cent, C as it is and h in degrees; the sliders step by
// 0.1 %, 0.001 and 0.1°.
constexpr double kSpinTop[3] = {100.0, 0.37, 360.0};
constexpr int kDecimals[3] = {1, 3, 1};
constexpr double kSpinStep[3] = {1.0, 0.005, 1.0};
constexpr int kSliderTop[3] = {1000, 370, 3600};
constexpr const char* kSpinHints[3] = {PIGMIX_TEXT("明度 L (0～100 %)|"),
                                       PIGMIX_TEXT("彩度 C (0～0.37)|"),
                                       PIGMIX_TEXT("色相 h (0～360°)|")};

double sliderUnit(int c) { return kSpinTop[c] / kSliderTop[c]; }

// The page's values as OKLCH (L as a fraction).
pigmix::Oklch oklchOf(const std::array<QDoubleSpinBox*, 3>& spins) {
    return {spins[0]->value() / 100.0, spins[1]->value(), spins[2]->value()};
}

}  // namespace

void TcolorForm::buildOKLCHPage(QWidget* page) {
    buildOKLCHGroup(page, Side::Background);
    buildOKLCHGroup(page, Side::Font);
    auto* note = new QLabel(
        uiText("線の下半分が点線の所は sRGB にない色です。そこへ動かすと、sRGB に収めた色に"
               "なります。"),
        page);
    note->setObjectName(QStringLiteral("OKLCHNoteLabel"));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    note->setGeometry(258, 8, 124, 112);
}

void TcolorForm::buildOKLCHGroup(QWidget* page, Side which) {
    const OKLCHGroupNames& n = which == Side::Background ? kBGNames : kFontNames;
    ColorSide& s = side(which);
    QGroupBox* group = makeGroupBox(page, n.groupBox, n.title, 0, n.top, 249, 121, "short");
    setHint(group, n.groupHint);
    for (int c = 0; c < 3; ++c) {
        makeLabel(group, name(n.prefix, kLetters[c], "Label"), kCaptions[c], 8, kLabelY[c]);
        s.oklchSliders[c] = makeSlider(group, name(n.prefix, kLetters[c], "ScrollBarEx"), 24,
                                       kSliderY[c], kSliderTop[c]);
        s.oklchSliders[c]->resize(150, 16);
        s.oklchBars[c] = makeBar(group, name(n.prefix, kLetters[c], "LineImage"), 35, kBarY[c]);
        auto* spin = placed(new QDoubleSpinBox(group), name(n.prefix, kLetters[c], "SpinEdit"), 178,
                            kSpinY[c], 64, 21);
        spin->setDecimals(kDecimals[c]);
        spin->setRange(0, kSpinTop[c]);
        spin->setSingleStep(kSpinStep[c]);
        setHint(spin, kSpinHints[c]);
        s.oklchSpins[c] = spin;
        connect(s.oklchSliders[c], &TScrollBarEx::valueChanged, this, guardedSlot([this, which, c] {
                    pigmix::PairStep step(session_,
                                          controlStepId(which, ControlKind::OKLCHSlider, c));
                    oklchSliderChange(which);
                }));
        connect(spin, &QDoubleSpinBox::valueChanged, this, guardedSlot([this, which, c] {
                    pigmix::PairStep step(session_,
                                          controlStepId(which, ControlKind::OKLCHSpin, c));
                    oklchSpinChange(which);
                }));
    }
    s.oklchFitted = new QLabel(group);
    s.oklchFitted->setObjectName(QLatin1String(n.fitted));
    s.oklchFitted->setGeometry(8, 96, 234, 16);
    setHint(s.oklchFitted,
            PIGMIX_TEXT("今の色の値です。sRGB にない色を選んだ時は、sRGB に収めた色の値に"
                        "なります|"));
}

void TcolorForm::refreshOKLCHPage() {
    refreshOKLCH(Side::Background);
    refreshOKLCH(Side::Font);
}

void TcolorForm::refreshOKLCH(Side which) {
    ColorSide& s = side(which);
    const pigmix::Oklch lch = pigmix::toOklch(colorOf(which));
    const double chroma = std::round(lch.C * 1000) / 1000;
    double hue = std::round(lch.h * 10) / 10;
    if (hue >= 360) hue = 0;
    // A grey has no hue; the one shown stays, as it only picks the chroma bar's colours.
    if (chroma == 0) hue = s.oklchSpins[2]->value();
    const double values[3] = {std::round(lch.L * 1000) / 10, std::min(chroma, kSpinTop[1]), hue};
    for (int c = 0; c < 3; ++c) {
        const QSignalBlocker quietSpin(s.oklchSpins[c]);
        const QSignalBlocker quietSlider(s.oklchSliders[c]);
        s.oklchSpins[c]->setValue(values[c]);
        s.oklchSliders[c]->setPosition(static_cast<int>(std::lround(values[c] / sliderUnit(c))));
    }
    paintOKLCHBars(which);
}

void TcolorForm::oklchSliderChange(Side which) {
    ColorSide& s = side(which);
    for (int c = 0; c < 3; ++c) {
        const QSignalBlocker quiet(s.oklchSpins[c]);
        s.oklchSpins[c]->setValue(s.oklchSliders[c]->position() * sliderUnit(c));
    }
    setColorFromOKLCH(which);
}

void TcolorForm::oklchSpinChange(Side which) {
    ColorSide& s = side(which);
    for (int c = 0; c < 3; ++c) {
        const QSignalBlocker quiet(s.oklchSliders[c]);
        s.oklchSliders[c]->setPosition(
            static_cast<int>(std::lround(s.oklchSpins[c]->value() / sliderUnit(c))));
    }
    setColorFromOKLCH(which);
}

void TcolorForm::setColorFromOKLCH(Side which) {
    setColor(which, pigmix::fitToSrgb(oklchOf(side(which).oklchSpins)));
    paintOKLCHBars(which);
}

void TcolorForm::paintOKLCHBars(Side which) {
    ColorSide& s = side(which);
    const pigmix::Oklch lch = oklchOf(s.oklchSpins);
    for (int c = 0; c < 3; ++c)
        s.oklchBars[c]->setPicture(
            pigmix::oklchBarPicture(lch, c, QSize(pigmix::kBarWidth, pigmix::kBarHeight)));
    // What the colour is: the values themselves, or those of the colour they were fitted to.
    const pigmix::Oklch shown = pigmix::toOklch(colorOf(which));
    const double hue = shown.C < 0.0005 ? 0.0 : shown.h;
    s.oklchFitted->setText(uiText("sRGB の値 L %1%  C %2  h %3°")
                               .arg(shown.L * 100, 0, 'f', 1)
                               .arg(shown.C, 0, 'f', 3)
                               .arg(hue, 0, 'f', 1));
}

void TcolorForm::OKLCHTabSheetShow() { refreshOKLCHPage(); }
