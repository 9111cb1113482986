#include "core/vision_views.h"

#include <algorithm>

#include "core/srgb_tables.h"
#include "core/vision_bounds.h"

namespace pigmix {

namespace {

constexpr VisionDeficiency kDeficiencies[4] = {VisionDeficiency::Protan, VisionDeficiency::Deutan,
                                               VisionDeficiency::Tritan,
                                               VisionDeficiency::Achromat};

// The smallest and the largest ratio over two luminance intervals: the intervals' nearest
// ends, 1 when they overlap, and the farthest ends. The rounded ratio is monotone on either
// side of the diagonal, so the ends give the extremes of the computed values too.
void ratioRange(double a0, double a1, double c0, double c1, double& least, double& most) {
    if (a1 < c0) {
        least = MinimumShownRatio::ratioOfLuminances(a1, c0);
    } else if (c1 < a0) {
        least = MinimumShownRatio::ratioOfLuminances(c1, a0);
    } else {
        least = 1.0;
    }
    most = std::max(MinimumShownRatio::ratioOfLuminances(a0, c1),
                    MinimumShownRatio::ratioOfLuminances(a1, c0));
}

}  // namespace

ViewLuminances viewLuminances(ColorValue value) {
    const std::array<double, 4> seen = fullSeverityLuminances(value);
    return {SrgbTables::instance().luminance(value), seen[0], seen[1], seen[2], seen[3]};
}

ViewBounds viewBounds(const LuminanceColumns::Box& box) {
    ViewBounds bounds;
    if (box.size() == 1) {
        bounds.low = bounds.high = viewLuminances(makeColor(box.min[0], box.min[1], box.min[2]));
        return bounds;
    }
    const SrgbTables& t = SrgbTables::instance();
    bounds.low[0] = t.luminance(box.min[0], box.min[1], box.min[2]);
    bounds.high[0] = t.luminance(box.max[0], box.max[1], box.max[2]);
    for (int k = 0; k < 4; ++k) {
        const SimulatedLevels levels = simulatedLevelRange(kDeficiencies[k], box.min, box.max);
        bounds.low[k + 1] = t.luminance(levels.low[0], levels.low[1], levels.low[2]);
        bounds.high[k + 1] = t.luminance(levels.high[0], levels.high[1], levels.high[2]);
    }
    return bounds;
}

Verdict judgePairs(const ViewBounds& backgrounds, const ViewBounds& texts,
                   const MinimumShownRatio& ratio) {
    bool all = true;
    for (int v = 0; v < kViewCount; ++v) {
        double least = 0, most = 0;
        ratioRange(backgrounds.low[v], backgrounds.high[v], texts.low[v], texts.high[v], least,
                   most);
        if (!ratio.passes(most)) return Verdict::Fail;
        all = all && ratio.passes(least);
    }
    return all ? Verdict::Pass : Verdict::Mixed;
}

VisionPassTest::VisionPassTest(ColorValue other, const MinimumShownRatio& ratio) {
    const ViewLuminances l = viewLuminances(other);
    for (int v = 0; v < kViewCount; ++v) {
        dark_[v] = ratio.darkLimit(l[v]);
        light_[v] = ratio.lightLimit(l[v]);
    }
}

bool VisionPassTest::passes(const ViewLuminances& l) const {
    for (int v = 0; v < kViewCount; ++v) {
        if (l[v] > dark_[v] && l[v] < light_[v]) return false;
    }
    return true;
}

Verdict VisionPassTest::judge(const ViewBounds& bounds) const {
    bool all = true;
    for (int v = 0; v < kViewCount; ++v) {
        const bool lowPasses = bounds.low[v] <= dark_[v] || bounds.low[v] >= light_[v];
        const bool highPasses = bounds.high[v] <= dark_[v] || bounds.high[v] >= light_[v];
        // The failing luminances are one interval between the limits.
        if (!lowPasses && !highPasses) return Verdict::Fail;
        all = all && (bounds.high[v] <= dark_[v] || bounds.low[v] >= light_[v]);
    }
    return all ? Verdict::Pass : Verdict::Mixed;
}

}  // namespace pigmix
