/*
 * Numbers the passing colours blue by blue, so that an index can be turned back into a colour
 * without listing them all. Within a blue the passing columns form a run from column 0 and a run
 * up to the last one. The constructor stores running totals, colorAt searches them, and draw
 * supplies a random index.
 */
#include "core/contrast_draw_table.h"

#include <algorithm>

#include "core/srgb_tables.h"

namespace pigmix {

ContrastDrawTable::ContrastDrawTable(std::shared_ptr<const LuminanceColumns> columns,
                                     double otherLuminance, const MinimumShownRatio& ratio)
    : columns_(std::move(columns)) {
    if (columns_->box().empty()) return;
    passing_ = columns_->passing(otherLuminance, ratio);
    const std::uint32_t n = columns_->columnCount();
    before_.resize(columns_->blueCount() + 1);
    std::uint32_t sum = 0;
    for (std::uint32_t j = 0; j < columns_->blueCount(); ++j) {
        before_[j] = sum;
        sum += passing_.low[j] + (n - passing_.highStart[j]);
    }
    before_.back() = sum;
    count_ = sum;
}

ContrastDrawTable::ContrastDrawTable(const ChannelLimits& limits, ColorValue other, double minRatio)
    : ContrastDrawTable(std::make_shared<const LuminanceColumns>(LuminanceColumns::boxOf(limits)),
                        SrgbTables::instance().luminance(other), MinimumShownRatio(minRatio)) {}

ColorValue ContrastDrawTable::colorAt(std::uint32_t index) const {
    // The last blue whose first passing colour is at or before index.
    const auto it = std::upper_bound(before_.begin(), before_.end() - 1, index) - 1;
    // A blue with nothing passing shares its start with the next, and the search takes the last of
    // equals: starts 0, 0, 5 and index 0 give blue 1.
    const auto j = static_cast<std::uint32_t>(it - before_.begin());
    const std::uint32_t offset = index - *it;
    const std::uint32_t low = passing_.low[j];
    // With low 3 and highStart 10, offset 2 gives column 2 and offset 3 gives column 10.
    const std::uint32_t column = offset < low ? offset : passing_.highStart[j] + (offset - low);
    return columns_->color(column, j);
}

std::optional<ColorValue> ContrastDrawTable::draw(RandomSource& source) const {
    if (count_ == 0) return std::nullopt;
    return colorAt(source.Random(count_));
}

}  // namespace pigmix
