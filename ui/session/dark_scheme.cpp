#include "ui/session/dark_scheme.h"

#include "core/css_color.h"
#include "core/minimum_shown_ratio.h"
#include "ui/services/prompts.h"
#include "ui/services/ui_text.h"
#include "ui/session/pair_step.h"
#include "ui/session/session.h"

namespace pigmix {

namespace {

// The levels a designer keeps to: AAA and AA for normal text, AA for large text.
constexpr double kLevels[] = {7.0, 4.5, 3.0};

QString hexText(ColorValue value) { return QString::fromStdString(Session::hexColorText(value)); }

}  // namespace

DarkScheme::DarkScheme(Session& session) : session_(session) {}

std::optional<double> DarkScheme::ratio() const {
    const AddedSettings::Contrast& contrast = session_.settings().additions.contrast;
    if (contrast.minRatioOn) return contrast.minRatio;
    const double now = contrastRatio(session_.background(), session_.textColor());
    for (double level : kLevels) {
        if (MinimumShownRatio(level).passes(now)) return level;
    }
    return std::nullopt;
}

bool DarkScheme::apply(QWidget* parent) {
    const ColorValuePair light{session_.background(), session_.textColor()};
    const std::optional<double> keep = ratio();
    // Every pair reaches 1: the counterpart as it comes.
    const std::optional<ColorValuePair> dark = darkCounterpart(light, keep.value_or(1.0));
    if (!dark) {
        session_.prompts().message(parent, QStringLiteral("pigmix"),
                                   noCounterpartMessage(light, *keep), MessageKind::Information,
                                   MessageButtons::Ok);
        return false;
    }
    {
        PairStep step(session_);
        session_.setBackground(dark->background);
        session_.setTextColor(dark->text);
    }
    // Pages that show the pair derived follow it, as after a draw.
    emit session_.pairDrawn();
    return true;
}

QString DarkScheme::noCounterpartMessage(ColorValuePair light, double ratio) {
    return uiText(
               "背景色 %1、文字色 %2 の暗い配色で、コントラスト比が %3 以上になる文字色は"
               "ありません。\r\n何も変えていません。")
        .arg(hexText(light.background), hexText(light.text), QString::number(ratio, 'f', 1));
}

}  // namespace pigmix
