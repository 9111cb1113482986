#pragma once

#include "core/color.h"

namespace pigmix {

enum class VisionDeficiency { Protan, Deutan, Tritan, Achromat };

// Protan, deutan, tritan: Machado, Oliveira & Fernandes (2009), the matrices of their published
// table for severities 0.0, 0.1 … 1.0, interpolated linearly between neighbours, applied to
// linear-light sRGB (IEC 61966-2-1 decoding). Achromat: each linear channel mixed towards the
// WCAG relative luminance by `severity`. Then clamped to 0 … 1, encoded, rounded to 8 bits.
// severity 0 gives the colour back unchanged.
//
// A severity below 0 (or NaN) counts as 0 and one above 1 as 1. Any other result has a top
// byte of 0.
ColorValue simulateVision(ColorValue value, VisionDeficiency kind, double severity);

}  // namespace pigmix
