#pragma once

#include <array>

#include "core/color.h"
#include "core/vision.h"

namespace pigmix {

// simulateVision at severity 1, as the contrast checks for every reader use it.

// relativeLuminance(simulateVision(value, kind, 1)) for Protan, Deutan, Tritan and Achromat,
// in that order, as the very same doubles.
std::array<double, 4> fullSeverityLuminances(ColorValue value);

// Inclusive ranges of the 8-bit levels (red, green, blue) that simulateVision(c, kind, 1) can
// give for the colours c of a box (channels min … max, inclusive). Never narrower than the
// true range; close to it, as each output is linear in linear light before it is clamped and
// rounded.
struct SimulatedLevels {
    int low[3], high[3];
};
SimulatedLevels simulatedLevelRange(VisionDeficiency kind, const int min[3], const int max[3]);

}  // namespace pigmix
