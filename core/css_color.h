#pragma once

#include <optional>
#include <string_view>

#include "core/color.h"
#include "core/contrast.h"

namespace pigmix {

// OKLab in polar form. Hue in degrees, 0 <= h < 360; h is 0 when C < 1e-9 (a powerless hue).
struct Oklch {
    double L, C, h;
};
Oklch toOklch(ColorValue value);
Oklab oklchToOklab(Oklch lch);

// Gamma-encoded sRGB: 0 ... 1 inside the gamut, beyond it for colours outside.
struct Srgb {
    double r, g, b;
};
// The inverse of toOklab (the same published matrices), no clipping.
Srgb oklabToSrgb(Oklab lab);
// Each channel clamped to 0 ... 1, times 255, rounded half up: floor(v * 255 + 0.5).
ColorValue toColorValue(Srgb rgb);

// CSS Color 4 gamut mapping to sRGB (its "binary search in OKLCH chroma" algorithm):
// L >= 1 gives white and L <= 0 black; a colour inside the gamut is kept; otherwise chroma is
// searched with JND 0.02 and epsilon 0.0001, the clipped colour accepted once its deltaEOK
// to the searched one is below JND. Then toColorValue.
ColorValue fitToSrgb(Oklch lch);

// A CSS colour value as CSS Color 4 reads it, for an opaque colour: #rgb, #rrggbb (and #rgba,
// #rrggbbaa with full alpha), rgb()/rgba(), hsl()/hsla(), hwb(), lab(), lch(), oklab(), oklch()
// in the syntaxes CSS allows (legacy commas, modern spaces with "/ alpha"), numbers and
// percentages, hue units deg, grad, rad, turn, and the 148 named colours; ASCII case and
// surrounding white space ignored; out-of-range sRGB channels clamped as CSS clamps them.
// sRGB-family results are rounded by toColorValue; lab(), lch() (D50, Bradford to D65 as
// CSS Color 4 does), oklab() and oklch() are fitted by fitToSrgb.
// None for anything else: not a colour, alpha below 1, transparent, currentcolor, system
// colours, "none" components, color(), color-mix(), relative colour syntax.
std::optional<ColorValue> parseCssColor(std::string_view text);

// The dark-scheme counterpart of a pair: each half's OKLCH lightness L becomes 1 - L, chroma
// and hue kept, fitted by fitToSrgb. When that pair's ratio (the shown-ratio rule) is below
// minRatio, the text half becomes nearestColorWithContrast(its counterpart, the counterpart
// background, minRatio, limits off); none when even that finds nothing.
std::optional<ColorValuePair> darkCounterpart(ColorValuePair light, double minRatio);

}  // namespace pigmix
