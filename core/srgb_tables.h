#pragma once

#include <array>

#include "core/color.h"

namespace pigmix {

// The 256 decoded sRGB channel values, and each already multiplied by its luminance weight, so
// that a luminance is two additions and every caller gets the very same double.
class SrgbTables {
  public:
    static const SrgbTables& instance();

    std::array<double, 256> linear;
    std::array<double, 256> red, green, blue;

    double luminance(int r, int g, int b) const { return red[r] + green[g] + blue[b]; }
    double luminance(ColorValue value) const {
        return luminance(redOf(value), greenOf(value), blueOf(value));
    }

  private:
    SrgbTables();
};

}  // namespace pigmix
