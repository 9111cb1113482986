#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/contrast.h"
#include "core/random.h"

class QWidget;

namespace pigmix {

class Session;

// The half 適当に生成 keeps (the main window's 固定する？ items 0, 1, 2).
enum class HeldHalf { Background = 0, Text = 1, None = 2 };
HeldHalf heldHalfOfItem(int fixationItem);

// Every draw of the generate commands, in one place, within the session's generate limits.
// Without a minimum ratio these are the plain randomColor draws, background before text colour,
// consuming the session's random source exactly as they always did. With the settings' minimum
// ratio on, each draw is a contrast draw inside the same limits that keeps the held half. When
// nothing inside the limits can pass, nothing changes (not even the random source) and a message
// names the ratio and the limits. Each command ends with the session's pairDrawn.
// With 見え方でも満たす on, the ratio is the worst one any simulated reader sees
// (worstVisionRatio), for the draws and for makePass alike.
class PairDraws {
  public:
    explicit PairDraws(Session& session);

    // The settings' minimum ratio while it is on.
    std::optional<double> minRatio() const;

    // 背景色変更, 文字色変更, 両方変更: the drawn colours go to the session. False, with the
    // message shown over `parent`, when none passes.
    bool drawBackground(QWidget* parent);
    bool drawTextColor(QWidget* parent);
    bool drawBoth(QWidget* parent);

    // 適当に生成: `count` pairs, each drawn as the matching generate button draws, the held half
    // being the session's. The first count - 1 go to the end of the temporary list, the last
    // onto the panel, and then into the list as 一時登録 puts it; all one step of the history.
    // False, with nothing changed, when none passes. When fewer different pairs pass than
    // `count`, the user is told how many and asked whether to make the batch all the same (with
    // pairs repeated); false, nothing changed, when they decline.
    bool addBatch(int count, HeldHalf held, QWidget* parent);

    // The free half (the text colour, or the background while the text colour is held) becomes
    // the colour nearest to it inside its limits whose ratio with the other half reaches the
    // minimum ratio, or 4.5 when none is set. False, with a message, when there is none. A pair
    // that already reaches it is left as it is, with a message that says so.
    bool makePass(HeldHalf held, QWidget* parent);
    // The ratio makePass aims at.
    double passRatio() const;
    // Whether the ratio is asked of every simulated reader too.
    bool everyReader() const;

    // The limits as randomColor reads them, for people.
    static QString limitsText(const ChannelLimits& limits);
    static QString noColorMessage(double ratio, bool background, ColorValue other,
                                  const ChannelLimits& limits, bool everyReader = false);
    static QString noPairMessage(double ratio, const ChannelLimits& backgroundLimits,
                                 const ChannelLimits& textLimits, bool everyReader = false);
    static QString alreadyPassesMessage(double ratio, ColorValue background, ColorValue text,
                                        bool everyReader = false);
    static QString repeatedPairsQuestion(double ratio, HeldHalf held, ColorValue heldColor,
                                         const ChannelLimits& backgroundLimits,
                                         const ChannelLimits& textLimits, std::uint64_t distinct,
                                         int count, bool everyReader = false);

  private:
    // drawBackground (`background`) or drawTextColor, without the announcement.
    bool drawHalf(bool background, QWidget* parent);
    // The batch's pairs; nothing is set. None (message shown) when none passes.
    std::optional<std::vector<ColorValuePair>> drawBatch(int count, HeldHalf held, QWidget* parent);
    // The contrast forms, or their every-reader forms.
    std::optional<ColorValue> colorWithContrast(const ChannelLimits& limits, ColorValue other,
                                                double ratio) const;
    std::optional<ColorValuePair> pairWithContrast(const ChannelLimits& backgroundLimits,
                                                   const ChannelLimits& textLimits,
                                                   double ratio) const;
    QString noColorText(double ratio, bool background, ColorValue other,
                        const ChannelLimits& limits) const {
        return noColorMessage(ratio, background, other, limits, everyReader());
    }
    void report(QWidget* parent, const QString& text) const;
    // True when at least `count` different pairs pass (for every reader, with everyReader()),
    // or the user accepts repeats.
    bool mayRepeatPairs(int count, HeldHalf held, const ChannelLimits& backgroundLimits,
                        const ChannelLimits& textLimits, double ratio, QWidget* parent) const;
    // The command has run: pages that show the pair derived follow it.
    bool drawn(bool result) const;

    Session& session_;
};

}  // namespace pigmix
