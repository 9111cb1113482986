#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/contrast.h"
#include "core/luminance_columns.h"
#include "core/random.h"

namespace pigmix {

// Uniform draws over the passing (background, text) pairs of two limit boxes. A background is
// weighted by how many texts pass with it, which depends on its luminance only: below it the
// passing texts grow, above it they shrink. The backgrounds are grouped by luminance and a
// group's weight bound is its count times (texts passing on the dark side at its brightest
// member plus on the light side at its darkest); a proposed background is kept with
// probability weight / bound, which leaves the draw exactly uniform. Groups are split where
// the bound wastes most until at least ~80 % of proposals are kept.
class ContrastPairTable {
  public:
    ContrastPairTable(std::shared_ptr<const LuminanceColumns> backgrounds,
                      std::shared_ptr<const LuminanceColumns> texts,
                      const MinimumShownRatio& ratio);
    ContrastPairTable(const ChannelLimits& backgroundLimits, const ChannelLimits& textLimits,
                      double minRatio);

    bool empty() const { return totalMass_ == 0; }
    // None, and the source untouched, when no pair passes.
    std::optional<ColorValuePair> draw(RandomSource& source) const;

  private:
    struct Edge {
        double limit;
        std::vector<std::uint32_t> below;  // per background blue: columns under `limit`
    };
    struct Group {
        std::shared_ptr<const Edge> from, to;
        std::uint64_t count = 0;
        double darkest = 0, brightest = 0;
        // Passing texts on the dark and the light side at the darkest and brightest member.
        std::uint64_t darkAtDarkest = 0, lightAtDarkest = 0;
        std::uint64_t darkAtBrightest = 0, lightAtBrightest = 0;
        std::uint64_t textCount = 0;
        // A text passing on both sides is counted twice, so the bound is capped at all texts.
        std::uint64_t bound() const {
            return std::min(darkAtBrightest + lightAtDarkest, textCount);
        }
        std::uint64_t least() const { return darkAtDarkest + lightAtBrightest; }
    };

    std::shared_ptr<const Edge> edgeAt(double limit) const;
    bool measure(Group& group, bool knowDarkest, bool knowBrightest) const;

    std::shared_ptr<const LuminanceColumns> backgrounds_, texts_;
    MinimumShownRatio ratio_;
    std::vector<Group> groups_;
    std::vector<std::uint64_t> massBefore_;  // n * bound of the groups before each group
    std::uint64_t totalMass_ = 0;
};

}  // namespace pigmix
