/*
 * Computes the decoded and weighted channel tables once, on the first call to instance().
 */
#include "core/srgb_tables.h"

#include <cmath>

namespace pigmix {

const SrgbTables& SrgbTables::instance() {
    static const SrgbTables tables;
    return tables;
}

SrgbTables::SrgbTables() {
    for (int c = 0; c < 256; ++c) {
        const double v = c / 255.0;
        // Channel 10 (about 0.0392) takes the linear branch, channel 11 (about 0.0431) the power
        // curve.
        linear[c] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        red[c] = 0.2126 * linear[c];
        green[c] = 0.7152 * linear[c];
        blue[c] = 0.0722 * linear[c];
    }
}

}  // namespace pigmix
