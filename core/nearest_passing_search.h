#pragma once

#include <optional>

#include "core/color.h"
#include "core/luminance_columns.h"
#include "core/minimum_shown_ratio.h"

namespace pigmix {

// The colour of `box` nearest to `start` by ΔEOK whose luminance passes `ratio` against
// `otherLuminance`, ties to the lowest value; none when no colour of the box passes. Exact over
// the 8-bit grid: a best-first octree search whose bounds never exceed a node's true distance.
std::optional<ColorValue> nearestPassingColor(const LuminanceColumns::Box& box, ColorValue start,
                                              double otherLuminance,
                                              const MinimumShownRatio& ratio);

}  // namespace pigmix
