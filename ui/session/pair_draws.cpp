#include "ui/session/pair_draws.h"

#include "core/minimum_shown_ratio.h"
#include "core/vision_counts.h"
#include "ui/services/prompts.h"
#include "ui/services/ui_text.h"
#include "ui/session/pair_step.h"
#include "ui/session/session.h"
#include "ui/session/session_types.h"

namespace pigmix {

namespace {

constexpr double kDefaultPassRatio = 4.5;

// One decimal, for messages only: a ratio of 4.56 reads as 4.6 while the draws use the full value.
QString ratioText(double ratio) { return QString::number(ratio, 'f', 1); }

QString hexText(ColorValue value) { return QString::fromStdString(Session::hexColorText(value)); }

}  // namespace

// Takes the index of the selected item; an index other than 0 or 1, such as 2 or -1, holds neither
// half.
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

// Read from the settings at each call, so a change there takes effect with the next draw. Empty
// means that draws are not tested for contrast at all.
std::optional<double> PairDraws::minRatio() const {
    const AddedSettings::Contrast& contrast = session_.settings().additions.contrast;
    if (!contrast.minRatioOn) return std::nullopt;
    return contrast.minRatio;
}

// Only makePass falls back to the default; the draws treat a missing minimum as no condition.
double PairDraws::passRatio() const { return minRatio().value_or(kDefaultPassRatio); }

bool PairDraws::everyReader() const { return session_.settings().additions.contrast.everyReader; }

std::optional<ColorValue> PairDraws::colorWithContrast(const ChannelLimits& limits,
                                                       ColorValue other, double ratio) const {
    RandomSource& source = session_.random();
    return everyReader() ? randomColorWithVisionContrast(source, limits, other, ratio)
                         : randomColorWithContrast(source, limits, other, ratio);
}

std::optional<ColorValuePair> PairDraws::pairWithContrast(const ChannelLimits& backgroundLimits,
                                                          const ChannelLimits& textLimits,
                                                          double ratio) const {
    RandomSource& source = session_.random();
    return everyReader() ? randomPairWithVisionContrast(source, backgroundLimits, textLimits, ratio)
                         : randomPairWithContrast(source, backgroundLimits, textLimits, ratio);
}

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
        drawn = colorWithContrast(limits, other, *ratio);
        if (!drawn) {
            report(parent, noColorText(*ratio, background, other, limits));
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
        pairWithContrast(limits.background, limits.text, *ratio);
    if (!pair) {
        report(parent, noPairMessage(*ratio, limits.background, limits.text, everyReader()));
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
    // Fewer different pairs pass than the batch holds: it would repeat them, so ask first.
    if (ratio && count > 1 &&
        !mayRepeatPairs(count, held, backgroundLimits, textLimits, *ratio, parent))
        return std::nullopt;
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
                drawn = colorWithContrast(textLimits, heldBackground, *ratio);
                if (drawn) pair.text = *drawn;
                break;
            case HeldHalf::Text:
                drawn = colorWithContrast(backgroundLimits, heldText, *ratio);
                if (drawn) pair.background = *drawn;
                break;
            case HeldHalf::None:
                if (const std::optional<ColorValuePair> both =
                        pairWithContrast(backgroundLimits, textLimits, *ratio)) {
                    pair = *both;
                    drawn = both->background;
                }
                break;
        }
        if (!drawn) {
            source = before;
            switch (held) {
                case HeldHalf::Background:
                    report(parent, noColorText(*ratio, false, heldBackground, textLimits));
                    break;
                case HeldHalf::Text:
                    report(parent, noColorText(*ratio, true, heldText, backgroundLimits));
                    break;
                case HeldHalf::None:
                    report(parent,
                           noPairMessage(*ratio, backgroundLimits, textLimits, everyReader()));
                    break;
            }
            return std::nullopt;
        }
        pairs.push_back(pair);
    }
    return pairs;
}

bool PairDraws::mayRepeatPairs(int count, HeldHalf held, const ChannelLimits& backgroundLimits,
                               const ChannelLimits& textLimits, double ratio,
                               QWidget* parent) const {
    const auto wanted = static_cast<std::uint64_t>(count);
    const bool vision = everyReader();
    std::uint64_t distinct = 0;
    switch (held) {
        case HeldHalf::Background:
            distinct =
                vision ? countVisionPassingColors(textLimits, session_.background(), ratio, wanted)
                       : countPassingColors(textLimits, session_.background(), ratio);
            break;
        case HeldHalf::Text:
            distinct = vision ? countVisionPassingColors(backgroundLimits, session_.textColor(),
                                                         ratio, wanted)
                              : countPassingColors(backgroundLimits, session_.textColor(), ratio);
            break;
        case HeldHalf::None:
            distinct = vision ? countVisionPassingPairs(backgroundLimits, textLimits, ratio, wanted)
                              : countPassingPairs(backgroundLimits, textLimits, ratio, wanted);
            break;
    }
    // None at all is the draws' own message.
    if (distinct == 0 || distinct >= wanted) return true;
    const QString text = repeatedPairsQuestion(
        ratio, held, held == HeldHalf::Text ? session_.textColor() : session_.background(),
        backgroundLimits, textLimits, distinct, count, vision);
    return session_.prompts().message(parent, QStringLiteral("pigmix"), text,
                                      MessageKind::Confirmation,
                                      MessageButtons::YesNo) == Answer::Yes;
}

QString PairDraws::repeatedPairsQuestion(double ratio, HeldHalf held, ColorValue heldColor,
                                         const ChannelLimits& backgroundLimits,
                                         const ChannelLimits& textLimits, std::uint64_t distinct,
                                         int count, bool everyReader) {
    // The same three questions, the vision draws' saying "for every reader".
    struct Forms {
        const char* background;
        const char* text;
        const char* pair;
    };
    static constexpr Forms kPlain = {
        PIGMIX_TEXT("背景色 %1 とのコントラスト比が %2 以上になる文字色は、"
                    "文字色の制限（%3）の中に %4 通りしかありません。"),
        PIGMIX_TEXT("文字色 %1 とのコントラスト比が %2 以上になる背景色は、"
                    "背景色の制限（%3）の中に %4 通りしかありません。"),
        PIGMIX_TEXT("コントラスト比が %1 以上になる組み合わせは、背景色の制限（%2）と"
                    "文字色の制限（%3）の中に %4 通りしかありません。")};
    static constexpr Forms kEveryReader = {
        PIGMIX_TEXT("背景色 %1 とのコントラスト比がどの見え方でも %2 以上になる文字色は、"
                    "文字色の制限（%3）の中に %4 通りしかありません。"),
        PIGMIX_TEXT("文字色 %1 とのコントラスト比がどの見え方でも %2 以上になる背景色は、"
                    "背景色の制限（%3）の中に %4 通りしかありません。"),
        PIGMIX_TEXT("コントラスト比がどの見え方でも %1 以上になる組み合わせは、"
                    "背景色の制限（%2）と文字色の制限（%3）の中に %4 通りしかありません。")};
    const Forms& forms = everyReader ? kEveryReader : kPlain;
    QString text;
    switch (held) {
        case HeldHalf::Background:
            text = uiText(forms.background)
                       .arg(hexText(heldColor), ratioText(ratio), limitsText(textLimits))
                       .arg(distinct);
            break;
        case HeldHalf::Text:
            text = uiText(forms.text)
                       .arg(hexText(heldColor), ratioText(ratio), limitsText(backgroundLimits))
                       .arg(distinct);
            break;
        case HeldHalf::None:
            text = uiText(forms.pair)
                       .arg(ratioText(ratio), limitsText(backgroundLimits), limitsText(textLimits))
                       .arg(distinct);
            break;
    }
    return text + QStringLiteral("\r\n") +
           uiText("%1 個作ると、同じ組み合わせが何度も入ります。それでも作りますか？").arg(count);
}

bool PairDraws::makePass(HeldHalf held, QWidget* parent) {
    const double ratio = passRatio();
    // A pair that passes stays as it is, even with a colour outside the limits.
    // For every reader, a pair passes when the reader who sees least contrast finds it enough.
    const double now = everyReader() ? worstVisionRatio(session_.background(), session_.textColor())
                                     : contrastRatio(session_.background(), session_.textColor());
    if (MinimumShownRatio(ratio).passes(now)) {
        report(parent, alreadyPassesMessage(ratio, session_.background(), session_.textColor(),
                                            everyReader()));
        return drawn(true);
    }
    const bool background = held == HeldHalf::Text;
    const ColorValue start = background ? session_.background() : session_.textColor();
    const ColorValue other = background ? session_.textColor() : session_.background();
    const ChannelLimits& limits =
        background ? session_.generateLimits().background : session_.generateLimits().text;
    const std::optional<ColorValue> nearest =
        everyReader() ? nearestColorWithVisionContrast(start, other, ratio, limits)
                      : nearestColorWithContrast(start, other, ratio, limits);
    if (!nearest) {
        report(parent, noColorText(ratio, background, other, limits));
        return drawn(false);
    }
    if (background) {
        session_.setBackground(*nearest);
    } else {
        session_.setTextColor(*nearest);
    }
    return drawn(true);
}

// Limits that are switched off are reported as none, whatever numbers they still contain.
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
                                  const ChannelLimits& limits, bool everyReader) {
    if (everyReader) {
        const QString text =
            background ? uiText(
                             "文字色 %1 とのコントラスト比がどの見え方でも %2 以上になる背景色は、"
                             "背景色の制限（%3）の中にはありません。\r\n何も変えていません。")
                       : uiText(
                             "背景色 %1 とのコントラスト比がどの見え方でも %2 以上になる文字色は、"
                             "文字色の制限（%3）の中にはありません。\r\n何も変えていません。");
        return text.arg(hexText(other), ratioText(ratio), limitsText(limits));
    }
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
                                 const ChannelLimits& textLimits, bool everyReader) {
    if (everyReader) {
        return uiText(
                   "コントラスト比がどの見え方でも %1 以上になる組み合わせは、背景色の制限（%2）と"
                   "文字色の制限（%3）の中にはありません。\r\n何も変えていません。")
            .arg(ratioText(ratio), limitsText(backgroundLimits), limitsText(textLimits));
    }
    return uiText(
               "コントラスト比が %1 以上になる組み合わせは、背景色の制限（%2）と"
               "文字色の制限（%3）の中にはありません。\r\n何も変えていません。")
        .arg(ratioText(ratio), limitsText(backgroundLimits), limitsText(textLimits));
}

QString PairDraws::alreadyPassesMessage(double ratio, ColorValue background, ColorValue text,
                                        bool everyReader) {
    if (everyReader) {
        return uiText(
                   "背景色 %1 と文字色 %2 のコントラスト比は、いちばん低い見え方でも %3 で、"
                   "もう %4 以上あります。\r\n何も変えていません。")
            .arg(hexText(background), hexText(text),
                 QString::fromStdString(contrastRatioText(worstVisionRatio(background, text))),
                 ratioText(ratio));
    }
    return uiText(
               "背景色 %1 と文字色 %2 のコントラスト比は %3 で、もう %4 以上あります。"
               "\r\n何も変えていません。")
        .arg(hexText(background), hexText(text),
             QString::fromStdString(contrastRatioText(contrastRatio(background, text))),
             ratioText(ratio));
}

void PairDraws::report(QWidget* parent, const QString& text) const {
    session_.prompts().message(parent, QStringLiteral("pigmix"), text, MessageKind::Information,
                               MessageButtons::Ok);
}

}  // namespace pigmix
