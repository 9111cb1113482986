#include "core/minimum_shown_ratio.h"

#include <limits>

namespace pigmix {

MinimumShownRatio::MinimumShownRatio(double minRatio) {
    if (std::isnan(minRatio)) {
        hundredths_ = std::numeric_limits<double>::quiet_NaN();  // nothing passes
    } else if (minRatio > 1e6) {
        hundredths_ = std::numeric_limits<double>::infinity();
    } else if (minRatio < -1e6) {
        hundredths_ = -std::numeric_limits<double>::infinity();
    } else {
        // Smallest n with n / 100.0 >= minRatio, exactly as the shown value is compared.
        double n = std::ceil(minRatio * 100.0);
        while ((n - 1.0) / 100.0 >= minRatio) n -= 1.0;
        while (n / 100.0 < minRatio) n += 1.0;
        hundredths_ = n;
    }
}

}  // namespace pigmix
