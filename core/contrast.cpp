#include "core/contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <tuple>

#include "core/contrast_draw_table.h"
#include "core/contrast_pair_table.h"
#include "core/luminance_columns.h"
#include "core/minimum_shown_ratio.h"
#include "core/nearest_passing_search.h"
#include "core/srgb_tables.h"

namespace pigmix {

namespace {

using Box = LuminanceColumns::Box;

// Draws of randomColor tried before falling back to a table: with enough passing colours the
// result is then the very colour "draw until one passes" gives for the same seed.
constexpr int kColorTrials = 64;
constexpr int kPairTrials = 256;

// Linear sRGB to LMS, and cube-rooted LMS to OKLab.
constexpr double kToLms[3][3] = {{0.4122214708, 0.5363325363, 0.0514459929},
                                 {0.2119034982, 0.6806995451, 0.1073969566},
                                 {0.0883024619, 0.2817188376, 0.6299787005}};
constexpr double kToLab[3][3] = {{0.2104542553, 0.7936177850, -0.0040720468},
                                 {1.9779984951, -2.4285922050, 0.4505937099},
                                 {0.0259040371, 0.7827717662, -0.8086757660}};

double lmsRow(int row, double r, double g, double b) {
    return kToLms[row][0] * r + kToLms[row][1] * g + kToLms[row][2] * b;
}

Oklab oklabOf(int red, int green, int blue) {
    const auto& lin = SrgbTables::instance().linear;
    const double r = lin[red], g = lin[green], b = lin[blue];
    const double l = std::cbrt(lmsRow(0, r, g, b));
    const double m = std::cbrt(lmsRow(1, r, g, b));
    const double s = std::cbrt(lmsRow(2, r, g, b));
    return {kToLab[0][0] * l + kToLab[0][1] * m + kToLab[0][2] * s,
            kToLab[1][0] * l + kToLab[1][1] * m + kToLab[1][2] * s,
            kToLab[2][0] * l + kToLab[2][1] * m + kToLab[2][2] * s};
}

double distance(const Oklab& p, const Oklab& q) {
    const double dL = p.L - q.L, da = p.a - q.a, db = p.b - q.b;
    return std::sqrt(dL * dL + da * da + db * db);
}

double luminanceOf(int r, int g, int b) { return SrgbTables::instance().luminance(r, g, b); }

// A few recently used tables, shared by the free functions; built under the lock so that two
// callers never build the same one.
template <typename Key, typename Value>
class RecentTables {
  public:
    explicit RecentTables(std::size_t capacity) : capacity_(capacity) {}
    template <typename Make>
    std::shared_ptr<const Value> get(const Key& key, Make make) {
        std::lock_guard lock(mutex_);
        for (auto it = items_.begin(); it != items_.end(); ++it) {
            if (it->first == key) {
                auto item = *it;
                items_.erase(it);
                items_.push_front(item);
                return item.second;
            }
        }
        std::shared_ptr<const Value> value = make();
        items_.emplace_front(key, value);
        if (items_.size() > capacity_) items_.pop_back();
        return value;
    }

  private:
    std::size_t capacity_;
    std::mutex mutex_;
    std::deque<std::pair<Key, std::shared_ptr<const Value>>> items_;
};

std::shared_ptr<const LuminanceColumns> columnsFor(const Box& box) {
    static RecentTables<Box, LuminanceColumns> cache(4);
    return cache.get(box, [&] { return std::make_shared<const LuminanceColumns>(box); });
}

std::shared_ptr<const ContrastDrawTable> drawTableFor(const Box& box, double otherLuminance,
                                                      const MinimumShownRatio& ratio) {
    using Key = std::tuple<Box, double, double>;
    static RecentTables<Key, ContrastDrawTable> cache(8);
    return cache.get(Key{box, otherLuminance, ratio.hundredths()}, [&] {
        return std::make_shared<const ContrastDrawTable>(columnsFor(box), otherLuminance, ratio);
    });
}

std::shared_ptr<const ContrastPairTable> pairTableFor(const Box& backgrounds, const Box& texts,
                                                      const MinimumShownRatio& ratio) {
    using Key = std::tuple<Box, Box, double>;
    static RecentTables<Key, ContrastPairTable> cache(2);
    return cache.get(Key{backgrounds, texts, ratio.hundredths()}, [&] {
        return std::make_shared<const ContrastPairTable>(columnsFor(backgrounds), columnsFor(texts),
                                                         ratio);
    });
}

}  // namespace

double relativeLuminance(ColorValue value) { return SrgbTables::instance().luminance(value); }

double contrastRatio(ColorValue a, ColorValue b) {
    const SrgbTables& t = SrgbTables::instance();
    return MinimumShownRatio::ratioOfLuminances(t.luminance(a), t.luminance(b));
}

std::string contrastRatioText(double ratio) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f:1", MinimumShownRatio::shown(ratio));
    return text;
}

TextSize textSizeOf(double pointSize, bool bold) {
    return pointSize >= 18.0 || (bold && pointSize >= 14.0) ? TextSize::Large : TextSize::Normal;
}

bool meetsAA(double ratio, TextSize size) {
    return MinimumShownRatio::shown(ratio) >= (size == TextSize::Large ? 3.0 : 4.5);
}

bool meetsAAA(double ratio, TextSize size) {
    return MinimumShownRatio::shown(ratio) >= (size == TextSize::Large ? 4.5 : 7.0);
}

Oklab toOklab(ColorValue value) { return oklabOf(redOf(value), greenOf(value), blueOf(value)); }

double deltaEOK(ColorValue a, ColorValue b) { return distance(toOklab(a), toOklab(b)); }

std::optional<ColorValue> nearestColorWithContrast(ColorValue start, ColorValue other,
                                                   double minRatio, const ChannelLimits& limits) {
    const Box box = LuminanceColumns::boxOf(limits);
    return nearestPassingColor(box, start, relativeLuminance(other), MinimumShownRatio(minRatio));
}

std::optional<ColorValue> randomColorWithContrast(RandomSource& source, const ChannelLimits& limits,
                                                  ColorValue other, double minRatio) {
    bool faithful = false;
    const Box box = LuminanceColumns::boxOf(limits, &faithful);
    if (box.empty()) return std::nullopt;
    const MinimumShownRatio ratio(minRatio);
    const double otherLuminance = relativeLuminance(other);
    // The failing luminances are one interval, so the box's extremes tell whether any passes.
    if (!ratio.passesLuminances(luminanceOf(box.min[0], box.min[1], box.min[2]), otherLuminance) &&
        !ratio.passesLuminances(luminanceOf(box.max[0], box.max[1], box.max[2]), otherLuminance)) {
        return std::nullopt;
    }
    RandomSource trial = source;
    if (faithful) {
        for (int i = 0; i < kColorTrials; ++i) {
            const ColorValue c = randomColor(trial, limits);
            if (ratio.passesLuminances(relativeLuminance(c), otherLuminance)) {
                source = trial;
                return c;
            }
        }
    }
    // Uniform over the passing colours, as the draws that would follow would give.
    const std::optional<ColorValue> c = drawTableFor(box, otherLuminance, ratio)->draw(trial);
    if (c) source = trial;
    return c;
}

std::optional<ColorValuePair> randomPairWithContrast(RandomSource& source,
                                                     const ChannelLimits& backgroundLimits,
                                                     const ChannelLimits& textLimits,
                                                     double minRatio) {
    bool backgroundFaithful = false, textFaithful = false;
    const Box backgrounds = LuminanceColumns::boxOf(backgroundLimits, &backgroundFaithful);
    const Box texts = LuminanceColumns::boxOf(textLimits, &textFaithful);
    if (backgrounds.empty() || texts.empty()) return std::nullopt;
    const MinimumShownRatio ratio(minRatio);
    const auto corner = [](const Box& b, bool bright) {
        return bright ? luminanceOf(b.max[0], b.max[1], b.max[2])
                      : luminanceOf(b.min[0], b.min[1], b.min[2]);
    };
    if (!ratio.passesLuminances(corner(backgrounds, false), corner(texts, true)) &&
        !ratio.passesLuminances(corner(backgrounds, true), corner(texts, false))) {
        return std::nullopt;
    }
    RandomSource trial = source;
    if (backgroundFaithful && textFaithful) {
        // Background first, as "change both" draws them.
        for (int i = 0; i < kPairTrials; ++i) {
            const ColorValue background = randomColor(trial, backgroundLimits);
            const ColorValue text = randomColor(trial, textLimits);
            if (ratio.passes(contrastRatio(background, text))) {
                source = trial;
                return ColorValuePair{background, text};
            }
        }
    }
    const std::optional<ColorValuePair> pair = pairTableFor(backgrounds, texts, ratio)->draw(trial);
    if (pair) source = trial;
    return pair;
}

}  // namespace pigmix
