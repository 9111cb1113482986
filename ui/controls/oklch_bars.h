#pragma once

#include <QImage>

#include "core/css_color.h"

namespace pigmix {

// The tops of the OKLCH page's channels: L as a fraction, C, and h in degrees.
inline constexpr double kOklchTop[3] = {1.0, 0.37, 360.0};

// Whether sRGB holds the colour as it is, without fitting.
bool insideSrgb(Oklch lch);

// Channel 0, 1, 2 = L, C, h, each running from 0 to just short of its top (top × x / width)
// while the other two stay. Each column is the colour fitToSrgb makes of it; where sRGB does
// not hold the colour itself, the lower half of the column is a black and white dotted line.
QImage oklchBarPicture(Oklch lch, int channel, QSize size);

}  // namespace pigmix
