#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/contrast.h"
#include "core/luminance_columns.h"
#include "core/minimum_shown_ratio.h"
#include "core/random.h"
#include "core/vision_views.h"

namespace pigmix {

// Uniform draws over the (background, text) pairs of two boxes that pass in every view (as
// worstVisionRatio judges them). No view orders the colours the same way, so the pairs are
// cut into products of sub-boxes instead: a product whose view bounds settle every pair is
// kept whole (all pass) or dropped (none does), an unsettled one is halved, the largest
// first, until enough of the kept mass passes (see the .cpp) or every product is settled.
// A draw picks a pair uniformly from the kept products and, if it came from an unsettled one,
// keeps it only when it passes; that leaves it exactly uniform over the passing pairs.
// A text box of one colour makes it the draw of one colour against a fixed other.
class VisionPairTable {
  public:
    using Box = LuminanceColumns::Box;
    VisionPairTable(const Box& backgrounds, const Box& texts, const MinimumShownRatio& ratio);

    bool empty() const { return totalMass_ == 0; }
    std::size_t productCount() const { return products_.size(); }
    // The share of the kept pairs known to pass: a lower bound of the share of draws kept.
    double settledShare() const;
    // None, and the source untouched, when no pair passes.
    std::optional<ColorValuePair> draw(RandomSource& source) const;

  private:
    struct Cell {
        Box box;
        ViewBounds bounds;
        std::uint64_t size;
        std::int32_t firstChild = -1;  // the two halves, next to each other
    };
    struct Product {
        std::uint32_t background, text;  // cells
        bool settled;                    // every pair passes
    };

    std::uint32_t addCell(const Box& box);
    bool passes(ColorValue background, ColorValue text) const;
    std::uint32_t halves(std::uint32_t cell);

    MinimumShownRatio ratio_;
    std::vector<Cell> cells_;
    std::vector<Product> products_;
    std::vector<std::uint64_t> massBefore_;  // mass of the products before each
    std::uint64_t totalMass_ = 0, settledMass_ = 0;
};

}  // namespace pigmix
