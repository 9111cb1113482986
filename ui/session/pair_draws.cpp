#include "ui/session/pair_draws.h"

#include "ui/services/prompts.h"
#include "ui/services/ui_text.h"
#include "ui/session/pair_step.h"
#include "ui/session/session.h"
#include "ui/session/session_types.h"

namespace pigmix {

namespace {

constexpr double kDefaultPassRatio = 4.5;

QString ratioText(double ratio) { return QString::number(ratio, 'f', 1); }

QString hexText(ColorValue value) { return QString::fromStdString(Session::hexColorText(value)); }

}  // namespace

HeldHalf heldHalfOfItem(int fixationItem) {
    switch (fixationItem) {
        case 0:
            return HeldHalf::Background;
        case 1:
            return HeldHalf::Text;
        default:
            return HeldHalf::None;
    }
}

PairDraws::PairDraws(Session& session) : session_(session) {}

std::optional<double> PairDraws::minRatio() const {
    const AddedSettings::Contrast& contrast = session_.settings().additions.contrast;
    if (!contrast.minRatioOn) return std::nullopt;
    return contrast.minRatio;
}

double PairDraws::passRatio() const { return minRatio().value_or(kDefaultPassRatio); }

bool PairDraws::drawn(bool result) const {
    emit session_.pairDrawn();
    return result;
}

bool PairDraws::drawBackground(QWidget* parent) { return drawn(drawHalf(true, parent)); }

bool PairDraws::drawTextColor(QWidget* parent) { return drawn(drawHalf(false, parent)); }

bool PairDraws::drawHalf(bool background, QWidget* parent) {
    const GenerateLimits& all = session_.generateLimits();
    const ChannelLimits& limits = background ? all.background : all.text;
    const std::optional<double> ratio = minRatio();
    std::optional<ColorValue> drawn;
    if (!ratio) {
        drawn = randomColor(session_.random(), limits);
    } else {
        const ColorValue other = background ? session_.textColor() : session_.background();
        drawn = randomColorWithContrast(session_.random(), limits, other, *ratio);
        if (!drawn) {
            report(parent, noColorMessage(*ratio, background, other, limits));
            return false;
        }
    }
    if (background) {
        session_.setBackground(*drawn);
    } else {
        session_.setTextColor(*drawn);
    }
    return true;
}

bool PairDraws::drawBoth(QWidget* parent) {
    // Both colours are one step of the history.
    PairStep step(session_);
    const std::optional<double> ratio = minRatio();
    if (!ratio) {
        // Each colour is set as soon as it is drawn, as the two buttons one after the other.
        drawHalf(true, parent);
        drawHalf(false, parent);
        return drawn(true);
    }
    const GenerateLimits& limits = session_.generateLimits();
    const std::optional<ColorValuePair> pair =
        randomPairWithContrast(session_.random(), limits.background, limits.text, *ratio);
    if (!pair) {
        report(parent, noPairMessage(*ratio, limits.background, limits.text));
        return drawn(false);
    }
    session_.setBackground(pair->background);
    session_.setTextColor(pair->text);
    return drawn(true);
}

bool PairDraws::addBatch(int count, HeldHalf held, QWidget* parent) {
    // The entries, the pair drawn and its registering are one step.
    PairStep step(session_);
    const std::optional<std::vector<ColorValuePair>> pairs = drawBatch(count, held, parent);
    if (!pairs || pairs->empty()) return false;
    // The first N - 1 pairs go to the list without touching the panel.
    std::vector<ColorPair> entries;
    entries.reserve(pairs->size() - 1);
    for (std::size_t i = 0; i + 1 < pairs->size(); ++i) {
        entries.push_back({Session::hexColorText((*pairs)[i].background),
                           Session::hexColorText((*pairs)[i].text)});
    }
    session_.addBatch(std::move(entries));
    // The N-th pair is the one the matching generate button puts on the panel.
    const ColorValuePair& last = pairs->back();
    if (held != HeldHalf::Background) session_.setBackground(last.background);
    if (held != HeldHalf::Text) session_.setTextColor(last.text);
    drawn(true);
    session_.registerPair();
    return true;
}

std::optional<std::vector<ColorValuePair>> PairDraws::drawBatch(int count, HeldHalf held,
                                                                QWidget* parent) {
    const ChannelLimits& backgroundLimits = session_.generateLimits().background;
    const ChannelLimits& textLimits = session_.generateLimits().text;
    RandomSource& source = session_.random();
    const RandomSource before = source;
    const std::optional<double> ratio = minRatio();
    const ColorValue heldBackground = session_.background();
    const ColorValue heldText = session_.textColor();
    std::vector<ColorValuePair> pairs;
    if (count > 0) pairs.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        ColorValuePair pair{heldBackground, heldText};
        if (!ratio) {
            if (held != HeldHalf::Background)
                pair.background = randomColor(source, backgroundLimits);
            if (held != HeldHalf::Text) pair.text = randomColor(source, textLimits);
            pairs.push_back(pair);
            continue;
        }
        // Whether any passes depends on the limits, the held half and the ratio only, so a
        // batch fails at its first draw or not at all; the source is put back all the same.
        std::optional<ColorValue> drawn;
        switch (held) {
            case HeldHalf::Background:
                drawn = randomColorWithContrast(source, textLimits, heldBackground, *ratio);
                if (drawn) pair.text = *drawn;
                break;
            case HeldHalf::Text:
                drawn = randomColorWithContrast(source, backgroundLimits, heldText, *ratio);
                if (drawn) pair.background = *drawn;
                break;
            case HeldHalf::None:
                if (const std::optional<ColorValuePair> both =
                        randomPairWithContrast(source, backgroundLimits, textLimits, *ratio)) {
                    pair = *both;
                    drawn = both->background;
                }
                break;
        }
        if (!drawn) {
            source = before;
            switch (held) {
                case HeldHalf::Background:
                    report(parent, noColorMessage(*ratio, false, heldBackground, textLimits));
                    break;
                case HeldHalf::Text:
                    report(parent, noColorMessage(*ratio, true, heldText, backgroundLimits));
                    break;
                case HeldHalf::None:
                    report(parent, noPairMessage(*ratio, backgroundLimits, textLimits));
                    break;
            }
            return std::nullopt;
        }
        pairs.push_back(pair);
    }
    return pairs;
}

bool PairDraws::makePass(HeldHalf held, QWidget* parent) {
    const double ratio = passRatio();
    const bool background = held == HeldHalf::Text;
    const ColorValue start = background ? session_.background() : session_.textColor();
    const ColorValue other = background ? session_.textColor() : session_.background();
    const ChannelLimits& limits =
        background ? session_.generateLimits().background : session_.generateLimits().text;
    const std::optional<ColorValue> nearest = nearestColorWithContrast(start, other, ratio, limits);
    if (!nearest) {
        report(parent, noColorMessage(ratio, background, other, limits));
        return drawn(false);
    }
    if (background) {
        session_.setBackground(*nearest);
    } else {
        session_.setTextColor(*nearest);
    }
    return drawn(true);
}

QString PairDraws::limitsText(const ChannelLimits& limits) {
    if (!limits.enabled) return uiText("制限なし");
    return uiText("R %1～%2、G %3～%4、B %5～%6")
        .arg(limits.minRed)
        .arg(limits.maxRed)
        .arg(limits.minGreen)
        .arg(limits.maxGreen)
        .arg(limits.minBlue)
        .arg(limits.maxBlue);
}

QString PairDraws::noColorMessage(double ratio, bool background, ColorValue other,
                                  const ChannelLimits& limits) {
    const QString text =
        background ? uiText(
                         "文字色 %1 とのコントラスト比が %2 以上になる背景色は、"
                         "背景色の制限（%3）の中にはありません。\r\n何も変えていません。")
                   : uiText(
                         "背景色 %1 とのコントラスト比が %2 以上になる文字色は、"
                         "文字色の制限（%3）の中にはありません。\r\n何も変えていません。");
    return text.arg(hexText(other), ratioText(ratio), limitsText(limits));
}

QString PairDraws::noPairMessage(double ratio, const ChannelLimits& backgroundLimits,
                                 const ChannelLimits& textLimits) {
    return uiText(
               "コントラスト比が %1 以上になる組み合わせは、背景色の制限（%2）と"
               "文字色の制限（%3）の中にはありません。\r\n何も変えていません。")
        .arg(ratioText(ratio), limitsText(backgroundLimits), limitsText(textLimits));
}

void PairDraws::report(QWidget* parent, const QString& text) const {
    session_.prompts().message(parent, QStringLiteral("pigmix"), text, MessageKind::Information,
                               MessageButtons::Ok);
}

}  // namespace pigmix
