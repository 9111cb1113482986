#include "core/contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <queue>
#include <tuple>

#include "core/contrast_draw_table.h"
#include "core/contrast_pair_table.h"
#include "core/luminance_columns.h"
#include "core/minimum_shown_ratio.h"
#include "core/nearest_passing_search.h"
#include "core/srgb_tables.h"
#include "core/vision_pair_table.h"
#include "core/vision_views.h"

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

// Takes linear light, not 8-bit channels. All nine weights are positive, so a result never falls
// when a channel rises; lowerBound relies on that to get a box's range from its two corners.
double lmsRow(int row, double r, double g, double b) {
    return kToLms[row][0] * r + kToLms[row][1] * g + kToLms[row][2] * b;
}

// The channels index the decoding table directly, so each must be 0 to 255.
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
    // A hit moves to the front and a miss is built there, so the entry dropped at capacity is the
    // least recently used. The lock is held while make runs: make may use another cache, as
    // drawTableFor does through columnsFor, but must not call back into this one, because a
    // std::mutex cannot be locked twice by one thread. Callers share ownership, so a dropped table
    // lives until they release it.
    template <typename Make>
    std::shared_ptr<const Value> get(const Key& key, Make make) {
        std::lock_guard lock(mutex_);
        for (auto it = items_.begin(); it != items_.end(); ++it) {
            if (it->first == key) {
                // Copied before the erase, which destroys the element and invalidates the
                // iterator.
                auto item = *it;
                items_.erase(it);
                items_.push_front(item);
                return item.second;
            }
        }
        // If make throws, nothing has been stored and the next call tries again.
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
    // Requests with equal hundredths() share one table. The other colour enters only by its
    // luminance, so different colours of the same luminance share one too.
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

// Vision tables for draws against a fixed colour (its box of one) and for free pairs.
std::shared_ptr<const VisionPairTable> visionTableFor(const Box& backgrounds, const Box& texts,
                                                      const MinimumShownRatio& ratio) {
    using Key = std::tuple<Box, Box, double>;
    const bool fixedText = texts.size() == 1;
    static RecentTables<Key, VisionPairTable> colorCache(8), pairCache(2);
    auto& cache = fixedText ? colorCache : pairCache;
    return cache.get(Key{backgrounds, texts, ratio.hundredths()}, [&] {
        return std::make_shared<const VisionPairTable>(backgrounds, texts, ratio);
    });
}

Box boxOfColor(ColorValue c) {
    return Box{{redOf(c), greenOf(c), blueOf(c)}, {redOf(c), greenOf(c), blueOf(c)}};
}

// The same in every view, judged on the views' luminance bounds of the box.
class EveryViewTest {
  public:
    EveryViewTest(ColorValue other, const MinimumShownRatio& ratio) : test_(other, ratio) {}
    Verdict judge(const Box& box) const { return test_.judge(viewBounds(box)); }
    bool passes(int r, int g, int b) const { return test_.passes(makeColor(r, g, b)); }

  private:
    VisionPassTest test_;
};

// Best-first search over an octree of the limit box. A node is skipped when the test shows it
// holds no passing colour or when the OKLab box bounding it is farther than the best colour so
// far. LMS grows with every channel, so a node's LMS box is spanned by its two corners; OKLab
// is linear in the cube roots of LMS, which bounds it by interval arithmetic.
template <typename Test>
class NearestSearch {
  public:
    NearestSearch(ColorValue start, const Test& test)
        : start_(oklabOf(redOf(start), greenOf(start), blueOf(start))), test_(test) {}

    std::optional<ColorValue> run(const Box& box) {
        push(box, false);
        while (!open_.empty()) {
            const Node node = open_.top();
            open_.pop();
            if (node.bound > bestDistance_) break;
            if (node.box.size() <= kLeafSize) {
                scan(node.box, node.allPass);
                continue;
            }
            split(node.box, node.allPass);
        }
        return best_;
    }

  private:
    static constexpr std::uint64_t kLeafSize = 64;
    struct Node {
        double bound;
        Box box;
        bool allPass;
        bool operator<(const Node& o) const { return bound > o.bound; }  // nearest first
    };

    void push(const Box& box, bool allPass) {
        if (!allPass) {
            const Verdict verdict = test_.judge(box);
            if (verdict == Verdict::Fail) return;
            allPass = verdict == Verdict::Pass;
        }
        const double bound = lowerBound(box);
        if (bound <= bestDistance_) open_.push({bound, box, allPass});
    }

    // Gives a distance that no colour in the box can beat. Each OKLab axis gets an interval, and
    // the gap is how far the start lies outside it, or 0 when it is inside; the three gaps combine
    // as in distance.
    double lowerBound(const Box& box) const {
        const auto& lin = SrgbTables::instance().linear;
        double low[3], high[3];
        for (int row = 0; row < 3; ++row) {
            low[row] = std::cbrt(lmsRow(row, lin[box.min[0]], lin[box.min[1]], lin[box.min[2]]));
            high[row] = std::cbrt(lmsRow(row, lin[box.max[0]], lin[box.max[1]], lin[box.max[2]]));
        }
        const double point[3] = {start_.L, start_.a, start_.b};
        double sum = 0;
        for (int axis = 0; axis < 3; ++axis) {
            double from = 0, to = 0;
            for (int k = 0; k < 3; ++k) {
                const double c = kToLab[axis][k];
                // A negative weight swaps the ends: with c = -2.4285922050 and cube roots from 0.5
                // to 0.6, the smallest term is about -1.457, from the high end, and the largest
                // about -1.214, from the low end.
                from += c * (c >= 0 ? low[k] : high[k]);
                to += c * (c >= 0 ? high[k] : low[k]);
            }
            const double gap = std::max({from - point[axis], point[axis] - to, 0.0});
            sum += gap * gap;
        }
        // Rounding can put a member a hair outside the computed box.
        return std::max(0.0, std::sqrt(sum) * (1 - 1e-9) - 1e-12);
    }

    void split(const Box& box, bool allPass) {
        int cuts[3][3];  // per channel: first, middle, last
        int parts[3];
        for (int i = 0; i < 3; ++i) {
            cuts[i][0] = box.min[i];
            cuts[i][2] = box.max[i];
            cuts[i][1] = (box.min[i] + box.max[i]) / 2;
            parts[i] = box.min[i] < box.max[i] ? 2 : 1;
        }
        for (int r = 0; r < parts[0]; ++r) {
            for (int g = 0; g < parts[1]; ++g) {
                for (int b = 0; b < parts[2]; ++b) {
                    Box child = box;
                    const int pick[3] = {r, g, b};
                    for (int i = 0; i < 3; ++i) {
                        if (parts[i] == 1) continue;
                        if (pick[i] == 0) {
                            child.max[i] = cuts[i][1];
                        } else {
                            child.min[i] = cuts[i][1] + 1;
                        }
                    }
                    push(child, allPass);
                }
            }
        }
    }

    void scan(const Box& box, bool allPass) {
        for (int b = box.min[2]; b <= box.max[2]; ++b) {
            for (int g = box.min[1]; g <= box.max[1]; ++g) {
                for (int r = box.min[0]; r <= box.max[0]; ++r) {
                    if (!allPass && !test_.passes(r, g, b)) continue;
                    const double d = distance(start_, oklabOf(r, g, b));
                    const ColorValue c = makeColor(r, g, b);
                    if (d < bestDistance_ || (d == bestDistance_ && c < *best_)) {
                        bestDistance_ = d;
                        best_ = c;
                    }
                }
            }
        }
    }

    Oklab start_;
    Test test_;
    std::priority_queue<Node> open_;
    double bestDistance_ = std::numeric_limits<double>::infinity();
    std::optional<ColorValue> best_;
};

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
    // Without the faithful flag the trials are skipped and the table draws from the box alone.
    // With it, if one colour in a hundred passes, about 53 % of calls (0.99^64) use up the trials;
    // the table then goes on from the state that trial has reached.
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
    // The ratio is greatest with the darkest of one side against the brightest of the other. If
    // both such pairings fail, every pair does, and neither trials nor a table are needed.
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
            // A failed test drops both halves. Keeping the background and redrawing only the text
            // would favour backgrounds with few passing texts.
            if (ratio.passes(contrastRatio(background, text))) {
                source = trial;
                return ColorValuePair{background, text};
            }
        }
    }
    // Reached at once when either flag is false. Otherwise, with one pair in a hundred passing,
    // about 8 % of calls (0.99^256) get this far.
    const std::optional<ColorValuePair> pair = pairTableFor(backgrounds, texts, ratio)->draw(trial);
    if (pair) source = trial;
    return pair;
}

double worstVisionRatio(ColorValue a, ColorValue b) {
    const ViewLuminances la = viewLuminances(a), lb = viewLuminances(b);
    double worst = MinimumShownRatio::ratioOfLuminances(la[0], lb[0]);
    for (int v = 1; v < kViewCount; ++v)
        worst = std::min(worst, MinimumShownRatio::ratioOfLuminances(la[v], lb[v]));
    return worst;
}

std::optional<ColorValue> nearestColorWithVisionContrast(ColorValue start, ColorValue other,
                                                         double minRatio,
                                                         const ChannelLimits& limits) {
    const Box box = LuminanceColumns::boxOf(limits);
    if (box.empty()) return std::nullopt;
    const EveryViewTest test(other, MinimumShownRatio(minRatio));
    return NearestSearch<EveryViewTest>(start, test).run(box);
}

std::optional<ColorValue> randomColorWithVisionContrast(RandomSource& source,
                                                        const ChannelLimits& limits,
                                                        ColorValue other, double minRatio) {
    bool faithful = false;
    const Box box = LuminanceColumns::boxOf(limits, &faithful);
    if (box.empty()) return std::nullopt;
    const MinimumShownRatio ratio(minRatio);
    const VisionPassTest test(other, ratio);
    if (test.judge(viewBounds(box)) == Verdict::Fail) return std::nullopt;
    RandomSource trial = source;
    if (faithful) {
        for (int i = 0; i < kColorTrials; ++i) {
            const ColorValue c = randomColor(trial, limits);
            if (test.passes(c)) {
                source = trial;
                return c;
            }
        }
    }
    const auto pair = visionTableFor(box, boxOfColor(other), ratio)->draw(trial);
    if (!pair) return std::nullopt;
    source = trial;
    return pair->background;
}

std::optional<ColorValuePair> randomPairWithVisionContrast(RandomSource& source,
                                                           const ChannelLimits& backgroundLimits,
                                                           const ChannelLimits& textLimits,
                                                           double minRatio) {
    bool backgroundFaithful = false, textFaithful = false;
    const Box backgrounds = LuminanceColumns::boxOf(backgroundLimits, &backgroundFaithful);
    const Box texts = LuminanceColumns::boxOf(textLimits, &textFaithful);
    if (backgrounds.empty() || texts.empty()) return std::nullopt;
    const MinimumShownRatio ratio(minRatio);
    if (judgePairs(viewBounds(backgrounds), viewBounds(texts), ratio) == Verdict::Fail) {
        return std::nullopt;
    }
    RandomSource trial = source;
    if (backgroundFaithful && textFaithful) {
        // Background first, as "change both" draws them.
        for (int i = 0; i < kPairTrials; ++i) {
            const ColorValue background = randomColor(trial, backgroundLimits);
            const ColorValue text = randomColor(trial, textLimits);
            if (ratio.passes(worstVisionRatio(background, text))) {
                source = trial;
                return ColorValuePair{background, text};
            }
        }
    }
    const auto pair = visionTableFor(backgrounds, texts, ratio)->draw(trial);
    if (pair) source = trial;
    return pair;
}

std::uint64_t countPassingColors(const ChannelLimits& limits, ColorValue other, double minRatio) {
    const Box box = LuminanceColumns::boxOf(limits);
    if (box.empty()) return 0;
    return columnsFor(box)
        ->passing(SrgbTables::instance().luminance(other), MinimumShownRatio(minRatio), false)
        .total();
}

std::uint64_t countPassingPairs(const ChannelLimits& backgroundLimits,
                                const ChannelLimits& textLimits, double minRatio,
                                std::uint64_t cap) {
    const Box backgroundBox = LuminanceColumns::boxOf(backgroundLimits);
    const Box textBox = LuminanceColumns::boxOf(textLimits);
    if (cap == 0 || backgroundBox.empty() || textBox.empty()) return 0;
    const std::shared_ptr<const LuminanceColumns> backgroundColumns = columnsFor(backgroundBox);
    const std::shared_ptr<const LuminanceColumns> textColumns = columnsFor(textBox);
    const LuminanceColumns& backgrounds = *backgroundColumns;
    const LuminanceColumns& texts = *textColumns;
    const MinimumShownRatio ratio(minRatio);
    // The texts passing against a background grow with its luminance on the dark side and
    // shrink on the light side, so the backgrounds with none form one luminance interval: per
    // blue, the backgrounds with any are a prefix and a suffix of the columns. Each is walked
    // from its end until a background without any, or until the cap is reached.
    std::uint64_t count = 0;
    const std::uint32_t columns = backgrounds.columnCount();
    for (std::uint32_t blue = 0; blue < backgrounds.blueCount(); ++blue) {
        auto passingWith = [&](std::uint32_t column) {
            return texts.passing(backgrounds.luminance(column, blue), ratio, false).total();
        };
        std::uint32_t dark = 0;
        for (; dark < columns; ++dark) {
            const std::uint64_t n = passingWith(dark);
            if (n == 0) break;
            count += n;
            if (count >= cap) return cap;
        }
        for (std::uint32_t light = columns; light > dark; --light) {
            const std::uint64_t n = passingWith(light - 1);
            if (n == 0) break;
            count += n;
            if (count >= cap) return cap;
        }
    }
    return count;
}

}  // namespace pigmix
