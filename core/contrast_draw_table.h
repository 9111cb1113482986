#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/color.h"
#include "core/luminance_columns.h"
#include "core/random.h"

namespace pigmix {

// Every colour of one limit box whose shown ratio with a fixed other colour reaches a minimum,
// numbered 0 ... count() - 1, so that one draw Random(count()) picks one of them uniformly.
// Built once per (limits, other colour, ratio); each draw is then a couple of searches.
class ContrastDrawTable {
  public:
    ContrastDrawTable(std::shared_ptr<const LuminanceColumns> columns, double otherLuminance,
                      const MinimumShownRatio& ratio);
    ContrastDrawTable(const ChannelLimits& limits, ColorValue other, double minRatio);

    std::uint32_t count() const { return count_; }
    // The index-th passing colour; index < count().
    ColorValue colorAt(std::uint32_t index) const;
    // One Random(count()) draw; none, and the source untouched, when nothing passes.
    std::optional<ColorValue> draw(RandomSource& source) const;

  private:
    std::shared_ptr<const LuminanceColumns> columns_;
    LuminanceColumns::Passing passing_;
    std::vector<std::uint32_t> before_;  // passing colours of the blues before each blue
    std::uint32_t count_ = 0;
};

}  // namespace pigmix
