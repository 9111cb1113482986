#pragma once

#include <algorithm>
#include <cmath>

namespace pigmix {

// "The shown ratio is at least minRatio", i.e. floor(ratio * 100 + 1e-9) / 100 >= minRatio,
// turned into one comparison: the shown ratio only takes the values n / 100, so the test is
// ratio * 100 + 1e-9 >= the smallest such n that reaches minRatio. Monotone in the ratio, which
// the draw tables and the nearest-colour search rely on.
class MinimumShownRatio {
  public:
    explicit MinimumShownRatio(double minRatio);

    static double shown(double ratio) { return std::floor(ratio * 100.0 + 1e-9) / 100.0; }
    static double ratioOfLuminances(double a, double b) {
        const double lighter = std::max(a, b);
        const double darker = std::min(a, b);
        return (lighter + 0.05) / (darker + 0.05);
    }

    bool passes(double ratio) const { return ratio * 100.0 + 1e-9 >= hundredths_; }
    bool passesLuminances(double a, double b) const { return passes(ratioOfLuminances(a, b)); }
    double hundredths() const { return hundredths_; }
    // Against a colour of luminance `other`: the brightest luminance below it that passes
    // (-1 when none does) and the darkest at or above it that passes (infinity when none).
    // Exact over every double, since the test is monotone on each side of `other`.
    double darkLimit(double other) const;
    double lightLimit(double other) const;

  private:
    double hundredths_;
};

}  // namespace pigmix
