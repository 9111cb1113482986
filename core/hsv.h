#pragma once

#include <optional>

namespace pigmix {

// Hue in degrees (unset for greys), saturation and value in percent.
struct Hsv {
    std::optional<double> hue;
    double saturation;
    double value;
};

struct Rgb {
    int red, green, blue;
    bool operator==(const Rgb&) const = default;
};

Hsv rgbToHsv(int red, int green, int blue);
// Channels are truncated, not rounded; a hue of 360 or more is taken as 0.
Rgb hsvToRgb(double hue, double saturation, double value);

}  // namespace pigmix
