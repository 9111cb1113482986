#pragma once

#include <cstdint>

#include "core/color.h"
#include "core/random.h"

namespace pigmix {

// How many colours inside `limits` (the box the draws take them from) reach `minRatio` with
// `other` in every view, as worstVisionRatio judges them (shown-ratio rule), counted up to
// `cap`: the result is the smaller of the count and `cap`.
std::uint64_t countVisionPassingColors(const ChannelLimits& limits, ColorValue other,
                                       double minRatio, std::uint64_t cap);
// How many (background, text) pairs of the two limit boxes reach `minRatio` in every view,
// counted up to `cap` as above.
std::uint64_t countVisionPassingPairs(const ChannelLimits& backgroundLimits,
                                      const ChannelLimits& textLimits, double minRatio,
                                      std::uint64_t cap);

}  // namespace pigmix
