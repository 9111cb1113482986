#pragma once

#include <array>

#include "core/color.h"
#include "core/luminance_columns.h"
#include "core/minimum_shown_ratio.h"

namespace pigmix {

// The five ways a colour is read by the contrast checks for every reader: as it is, then as
// simulateVision shows it at severity 1 to Protan, Deutan, Tritan and Achromat readers.
constexpr int kViewCount = 5;
using ViewLuminances = std::array<double, kViewCount>;

// The relative luminance of the colour in each view.
ViewLuminances viewLuminances(ColorValue value);

// Per view, bounds on the luminance of every colour of a box: exact doubles that no member's
// viewLuminances falls outside of. A box of one colour gets its own luminances.
struct ViewBounds {
    ViewLuminances low, high;
};
ViewBounds viewBounds(const LuminanceColumns::Box& box);

// What holds for every pair of a background and a text colour within two sets of bounds.
enum class Verdict { Fail, Mixed, Pass };
Verdict judgePairs(const ViewBounds& backgrounds, const ViewBounds& texts,
                   const MinimumShownRatio& ratio);

// "Every view passes" against one fixed colour, as one comparison per view: below the other
// colour's luminance the passing ones are those up to a limit, above it those from a limit on.
class VisionPassTest {
  public:
    VisionPassTest(ColorValue other, const MinimumShownRatio& ratio);

    bool passes(const ViewLuminances& l) const;
    bool passes(ColorValue value) const { return passes(viewLuminances(value)); }
    Verdict judge(const ViewBounds& bounds) const;

  private:
    ViewLuminances dark_, light_;
};

}  // namespace pigmix
