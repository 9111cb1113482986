#include "core/vision_counts.h"

#include <algorithm>
#include <queue>
#include <utility>
#include <vector>

#include "core/luminance_columns.h"
#include "core/minimum_shown_ratio.h"
#include "core/vision_views.h"

namespace pigmix {

namespace {

using Box = LuminanceColumns::Box;

// Boxes, and products of boxes, this small are counted colour by colour.
constexpr std::uint64_t kScannedColors = 64;
constexpr std::uint64_t kScannedPairs = 4096;

// The two halves of a box, cut across its longest side.
std::pair<Box, Box> halves(const Box& box) {
    int side = 0;
    for (int i = 1; i < 3; ++i)
        if (box.max[i] - box.min[i] > box.max[side] - box.min[side]) side = i;
    Box low = box, high = box;
    const int middle = box.min[side] + (box.max[side] - box.min[side]) / 2;
    low.max[side] = middle;
    high.min[side] = middle + 1;
    return {low, high};
}

template <class F>
void forEachColor(const Box& box, F&& f) {
    for (int b = box.min[2]; b <= box.max[2]; ++b)
        for (int g = box.min[1]; g <= box.max[1]; ++g)
            for (int r = box.min[0]; r <= box.max[0]; ++r) f(makeColor(r, g, b));
}

std::vector<ViewLuminances> luminancesOf(const Box& box) {
    std::vector<ViewLuminances> out;
    out.reserve(box.size());
    forEachColor(box, [&](ColorValue c) { out.push_back(viewLuminances(c)); });
    return out;
}

bool passesEveryView(const ViewLuminances& a, const ViewLuminances& b,
                     const MinimumShownRatio& ratio) {
    for (int v = 0; v < kViewCount; ++v)
        if (!ratio.passesLuminances(a[v], b[v])) return false;
    return true;
}

}  // namespace

std::uint64_t countVisionPassingColors(const ChannelLimits& limits, ColorValue other,
                                       double minRatio, std::uint64_t cap) {
    const Box box = LuminanceColumns::boxOf(limits);
    if (box.empty() || cap == 0) return 0;
    const VisionPassTest test(other, MinimumShownRatio(minRatio));
    // The boxes a verdict settles count whole, the rest are halved down to a scan.
    std::uint64_t count = 0;
    std::vector<Box> open{box};
    while (!open.empty()) {
        const Box next = open.back();
        open.pop_back();
        const Verdict verdict = test.judge(viewBounds(next));
        if (verdict == Verdict::Fail) continue;
        if (verdict == Verdict::Pass) {
            count += next.size();
        } else if (next.size() <= kScannedColors) {
            forEachColor(next, [&](ColorValue c) { count += test.passes(c) ? 1 : 0; });
        } else {
            const auto [low, high] = halves(next);
            open.push_back(high);
            open.push_back(low);
        }
        if (count >= cap) return cap;
    }
    return count;
}

std::uint64_t countVisionPassingPairs(const ChannelLimits& backgroundLimits,
                                      const ChannelLimits& textLimits, double minRatio,
                                      std::uint64_t cap) {
    const Box backgrounds = LuminanceColumns::boxOf(backgroundLimits);
    const Box texts = LuminanceColumns::boxOf(textLimits);
    if (backgrounds.empty() || texts.empty() || cap == 0) return 0;
    const MinimumShownRatio ratio(minRatio);
    struct Product {
        Box background, text;
        std::uint64_t mass;
        bool operator<(const Product& o) const { return mass < o.mass; }
    };
    // Largest first, so that a count past the cap is found early; products a verdict settles
    // count whole, the rest have their larger box halved down to a scan.
    std::priority_queue<Product> open;
    open.push({backgrounds, texts, backgrounds.size() * texts.size()});
    std::uint64_t count = 0;
    while (!open.empty()) {
        const Product next = open.top();
        open.pop();
        const Verdict verdict =
            judgePairs(viewBounds(next.background), viewBounds(next.text), ratio);
        if (verdict == Verdict::Fail) continue;
        if (verdict == Verdict::Pass) {
            count += next.mass;
        } else if (next.mass <= kScannedPairs) {
            const std::vector<ViewLuminances> b = luminancesOf(next.background);
            const std::vector<ViewLuminances> t = luminancesOf(next.text);
            for (const ViewLuminances& lb : b)
                for (const ViewLuminances& lt : t) count += passesEveryView(lb, lt, ratio) ? 1 : 0;
        } else {
            const bool background = next.background.size() >= next.text.size();
            const auto [low, high] = halves(background ? next.background : next.text);
            for (const Box& half : {low, high}) {
                Product part = next;
                (background ? part.background : part.text) = half;
                part.mass = part.background.size() * part.text.size();
                open.push(part);
            }
        }
        if (count >= cap) return cap;
    }
    return count;
}

}  // namespace pigmix
