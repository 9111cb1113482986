#include "core/hsv.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pigmix {

// The conversions are defined on a 64-bit-significand type with results pinned to double at
// chosen steps; the HSV page and stored colours depend on those exact roundings.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "the HSV conversions need the 80-bit extended type");

namespace {

// Rounds an extended result to double, to nearest with ties to even.
double held(Extended x) { return static_cast<double>(x); }

// x * 255 is exact in the extended type (53 + 8 bits), so only the truncation drops anything.
int channelOf(double x) { return static_cast<int>(static_cast<Extended>(x) * 255); }

}  // namespace

Hsv rgbToHsv(int red, int green, int blue) {
    const int max = std::max({red, green, blue});
    const int min = std::min({red, green, blue});
    const int delta = max - min;

    Hsv result{};
    double value = held(static_cast<Extended>(max) / 255);
    double saturation = delta > 0 ? held(static_cast<Extended>(delta) / max) : 0.0;
    if (saturation > 0) {
        Extended hue;
        if (max == green) {
            hue = static_cast<Extended>((blue - red) * 60) / delta + 120;
        } else if (max == blue) {
            hue = static_cast<Extended>((red - green) * 60) / delta + 240;
        } else {
            hue = static_cast<Extended>((green - blue) * 60) / delta;
            if (green < blue) hue += 360;
        }
        result.hue = held(hue);
    }
    result.saturation = held(static_cast<Extended>(saturation) * 100);
    result.value = held(static_cast<Extended>(value) * 100);
    return result;
}

Rgb hsvToRgb(double hue, double saturation, double value) {
    // Outside the documented ranges the sector table and the channel range would be left; keep
    // the inputs where the rules hold instead.
    saturation = std::clamp(std::isnan(saturation) ? 0.0 : saturation, 0.0, 100.0);
    value = std::clamp(std::isnan(value) ? 0.0 : value, 0.0, 100.0);
    if (!(hue >= 0 && hue < 360)) hue = 0;

    const double s = held(static_cast<Extended>(saturation) / 100);
    const double v = held(static_cast<Extended>(value) / 100);
    if (s == 0) {
        const int grey = channelOf(v);
        return {grey, grey, grey};
    }

    const double h = held(static_cast<Extended>(hue) / 60);
    const int sector = std::min(static_cast<int>(h), 5);
    const double f = held(static_cast<Extended>(h) - sector);
    const Extended se = s, fe = f, ve = v;
    const double p = held((1 - se) * ve);
    const double q = held((1 - se * fe) * ve);
    const double t = held((1 - (1 - fe) * se) * ve);

    switch (sector) {
        case 0:
            return {channelOf(v), channelOf(t), channelOf(p)};
        case 1:
            return {channelOf(q), channelOf(v), channelOf(p)};
        case 2:
            return {channelOf(p), channelOf(v), channelOf(t)};
        case 3:
            return {channelOf(p), channelOf(q), channelOf(v)};
        case 4:
            return {channelOf(t), channelOf(p), channelOf(v)};
        default:
            return {channelOf(v), channelOf(p), channelOf(q)};
    }
}

}  // namespace pigmix
