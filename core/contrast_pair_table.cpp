#include "core/contrast_pair_table.h"

#include <algorithm>
#include <limits>
#include <queue>

#include "core/contrast_draw_table.h"
#include "core/uniform_below.h"

namespace pigmix {

namespace {

constexpr std::size_t kMaxGroups = 512;

}  // namespace

ContrastPairTable::ContrastPairTable(std::shared_ptr<const LuminanceColumns> backgrounds,
                                     std::shared_ptr<const LuminanceColumns> texts,
                                     const MinimumShownRatio& ratio)
    : backgrounds_(std::move(backgrounds)), texts_(std::move(texts)), ratio_(ratio) {
    if (backgrounds_->box().empty() || texts_->box().empty()) return;
    if (!ratio_.passesLuminances(backgrounds_->minLuminance(), texts_->maxLuminance()) &&
        !ratio_.passesLuminances(backgrounds_->maxLuminance(), texts_->minLuminance())) {
        return;
    }
    const double inf = std::numeric_limits<double>::infinity();
    Group root;
    root.from = edgeAt(-inf);
    root.to = edgeAt(inf);
    if (!measure(root, false, false)) return;

    const auto waste = [](const Group& g) { return g.count * (g.bound() - g.least()); };
    const auto byWaste = [&](const Group& a, const Group& b) { return waste(a) < waste(b); };
    std::priority_queue<Group, std::vector<Group>, decltype(byWaste)> open(byWaste);
    std::vector<Group> done;
    // Sums of n * bound and n * least over all groups (each below 2^48).
    std::uint64_t upper = root.count * root.bound(), lower = root.count * root.least();
    open.push(root);
    while (!open.empty() && open.size() + done.size() < kMaxGroups &&
           static_cast<double>(lower) < 0.8 * static_cast<double>(upper)) {
        Group g = open.top();
        open.pop();
        // A group of one luminance cannot be split, and one without waste gains nothing from it.
        if (g.darkest == g.brightest || waste(g) == 0) {
            done.push_back(g);
            continue;
        }
        double middle = g.darkest + (g.brightest - g.darkest) / 2;
        // Between neighbouring doubles the midpoint can round down to darkest, which would leave
        // the lower part empty. With darkest < middle <= brightest, each part keeps at least one
        // background.
        if (!(middle > g.darkest)) middle = g.brightest;
        upper -= g.count * g.bound();
        lower -= g.count * g.least();
        const auto edge = edgeAt(middle);
        Group parts[2] = {g, g};
        parts[0].to = edge;
        parts[1].from = edge;
        for (int i = 0; i < 2; ++i) {
            // The lower part inherits the darkest member and the upper part the brightest, so
            // measure can skip one text search for each. A part that fails is dropped along with
            // its share of both sums, as none of its backgrounds has a passing text.
            if (!measure(parts[i], i == 0, i == 1)) continue;
            upper += parts[i].count * parts[i].bound();
            lower += parts[i].count * parts[i].least();
            open.push(parts[i]);
        }
    }
    while (!open.empty()) {
        done.push_back(open.top());
        open.pop();
    }
    std::sort(done.begin(), done.end(),
              [](const Group& a, const Group& b) { return a.darkest < b.darkest; });
    for (Group& g : done) {
        // Masses 6 and 4 give starts 0 and 6 and a total of 10, so a draw of 7 falls in the second
        // group at offset 1.
        massBefore_.push_back(totalMass_);
        totalMass_ += g.count * g.bound();
        groups_.push_back(std::move(g));
    }
}

ContrastPairTable::ContrastPairTable(const ChannelLimits& backgroundLimits,
                                     const ChannelLimits& textLimits, double minRatio)
    : ContrastPairTable(
          std::make_shared<const LuminanceColumns>(LuminanceColumns::boxOf(backgroundLimits)),
          std::make_shared<const LuminanceColumns>(LuminanceColumns::boxOf(textLimits)),
          MinimumShownRatio(minRatio)) {}

std::shared_ptr<const ContrastPairTable::Edge> ContrastPairTable::edgeAt(double limit) const {
    auto edge = std::make_shared<Edge>();
    edge->limit = limit;
    edge->below.resize(backgrounds_->blueCount());
    backgrounds_->countBelow(limit, edge->below.data());
    return edge;
}

// Fills in the count and the passing texts at the group's extremes; false when it holds no
// background that could pass.
bool ContrastPairTable::measure(Group& g, bool knowDarkest, bool knowBrightest) const {
    g.count = 0;
    double darkest = std::numeric_limits<double>::infinity();
    double brightest = -darkest;
    for (std::uint32_t j = 0; j < backgrounds_->blueCount(); ++j) {
        const std::uint32_t a = g.from->below[j], b = g.to->below[j];
        if (a >= b) continue;
        g.count += b - a;
        darkest = std::min(darkest, backgrounds_->luminance(a, j));
        brightest = std::max(brightest, backgrounds_->luminance(b - 1, j));
    }
    if (g.count == 0) return false;
    // The flag alone is not enough: the stored counts are reused only if the extreme is also
    // unchanged. The old values must therefore stay in g until both comparisons are done.
    if (!knowDarkest || darkest != g.darkest) {
        const auto p = texts_->passing(darkest, ratio_, false);
        g.darkAtDarkest = p.lowTotal;
        g.lightAtDarkest = p.highTotal;
    }
    if (!knowBrightest || brightest != g.brightest) {
        const auto p = texts_->passing(brightest, ratio_, false);
        g.darkAtBrightest = p.lowTotal;
        g.lightAtBrightest = p.highTotal;
    }
    g.darkest = darkest;
    g.brightest = brightest;
    g.textCount = texts_->columnCount() * std::uint64_t{texts_->blueCount()};
    return g.bound() > 0;
}

std::optional<ColorValuePair> ContrastPairTable::draw(RandomSource& source) const {
    if (totalMass_ == 0) return std::nullopt;
    for (;;) {
        const std::uint64_t u = uniformBelow(source, totalMass_);
        const auto it = std::upper_bound(massBefore_.begin(), massBefore_.end(), u) - 1;
        const Group& g = groups_[static_cast<std::size_t>(it - massBefore_.begin())];
        // One draw picks both the background (quotient) and the keep-or-retry test (remainder).
        const std::uint64_t offset = u - *it;
        // With bound 5, offset 13 gives background 2 and keep 3: a background with 4 passing texts
        // is kept, one with 3 is retried. Each background owns exactly bound offsets, so its
        // chance of being kept is its text count over the bound.
        std::uint64_t index = offset / g.bound();
        const std::uint64_t keep = offset % g.bound();
        std::uint32_t j = 0;
        for (;; ++j) {
            const std::uint32_t n = g.to->below[j] - g.from->below[j];
            if (index < n) break;
            index -= n;
        }
        const auto column = static_cast<std::uint32_t>(g.from->below[j] + index);
        const double luminance = backgrounds_->luminance(column, j);
        const ContrastDrawTable texts(texts_, luminance, ratio_);
        // A retry has to draw a new u; reusing this one would propose the same background again.
        // Past this test count() is above 0, so the text draw has a value and can be dereferenced.
        if (keep >= texts.count()) continue;
        const std::optional<ColorValue> text = texts.draw(source);
        return ColorValuePair{backgrounds_->color(column, j), *text};
    }
}

}  // namespace pigmix
