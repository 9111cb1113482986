#include "lists/shown_rows.h"

#include <algorithm>

namespace pigmix {

ShownRows::ShownRows(const std::vector<std::uint32_t>& rows) {
    for (std::size_t from = 0; from < rows.size(); from += kBlockSize) {
        const std::size_t to = std::min(rows.size(), from + kBlockSize);
        blocks_.push_back({std::vector<std::uint32_t>(rows.begin() + static_cast<std::ptrdiff_t>(from),
                                                      rows.begin() + static_cast<std::ptrdiff_t>(to)),
                           0});
    }
    renumber();
}

void ShownRows::renumber() {
    before_.resize(blocks_.size());
    std::size_t n = 0;
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        before_[b] = n;
        n += blocks_[b].rows.size();
    }
    size_ = n;
}

std::uint32_t ShownRows::at(std::size_t index) const {
    const std::size_t b =
        static_cast<std::size_t>(std::upper_bound(before_.begin(), before_.end(), index) -
                                 before_.begin()) -
        1;
    const Block& block = blocks_[b];
    return static_cast<std::uint32_t>(block.rows[index - before_[b]] + block.shift);
}

std::size_t ShownRows::blockFor(std::uint32_t row) const {
    return static_cast<std::size_t>(
        std::partition_point(blocks_.begin(), blocks_.end(),
                             [row](const Block& block) { return block.last() < row; }) -
        blocks_.begin());
}

std::size_t ShownRows::countBefore(std::uint32_t row) const {
    const std::size_t b = blockFor(row);
    if (b == blocks_.size()) return size_;
    const Block& block = blocks_[b];
    const std::int64_t stored = static_cast<std::int64_t>(row) - block.shift;
    return before_[b] + static_cast<std::size_t>(
                            std::lower_bound(block.rows.begin(), block.rows.end(), stored,
                                             [](std::uint32_t a, std::int64_t v) { return a < v; }) -
                            block.rows.begin());
}

std::optional<std::size_t> ShownRows::indexOf(std::uint32_t row) const {
    const std::size_t index = countBefore(row);
    if (index < size_ && at(index) == row) return index;
    return std::nullopt;
}

void ShownRows::splitIfFull(std::size_t b) {
    if (blocks_[b].rows.size() <= 2 * kBlockSize) return;
    // Cut into whole blocks again (a batch may bring many at once).
    std::vector<std::uint32_t> all = std::move(blocks_[b].rows);
    const std::int64_t shift = blocks_[b].shift;
    std::vector<Block> parts;
    for (std::size_t from = 0; from < all.size(); from += kBlockSize) {
        const std::size_t to = std::min(all.size(), from + kBlockSize);
        parts.push_back({std::vector<std::uint32_t>(all.begin() + static_cast<std::ptrdiff_t>(from),
                                                    all.begin() + static_cast<std::ptrdiff_t>(to)),
                         shift});
    }
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(b),
                   std::make_move_iterator(parts.begin()), std::make_move_iterator(parts.end()));
}

void ShownRows::dropIfEmpty(std::size_t b) {
    if (blocks_[b].rows.empty()) blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
}

// The block's rows as they are, its shift folded in.
void ShownRows::normalize(Block& block) {
    if (block.shift == 0) return;
    for (std::uint32_t& r : block.rows) r = static_cast<std::uint32_t>(r + block.shift);
    block.shift = 0;
}

void ShownRows::listInserted(std::uint32_t row, std::uint32_t count,
                             const std::vector<std::uint32_t>& shown) {
    if (count == 0) return;
    std::size_t b = blockFor(row);
    if (b < blocks_.size()) {
        // Rows of this block from `row` on move down; the blocks after move whole.
        normalize(blocks_[b]);
        for (std::uint32_t& r : blocks_[b].rows)
            if (r >= row) r += count;
        for (std::size_t later = b + 1; later < blocks_.size(); ++later)
            blocks_[later].shift += count;
    }
    if (!shown.empty()) {
        // Into the block the rows fall in; past every shown row, into the last one or a new one.
        if (b == blocks_.size()) {
            if (b > 0 && blocks_[b - 1].rows.size() < kBlockSize) {
                b -= 1;
            } else {
                blocks_.push_back({});
            }
        }
        Block& block = blocks_[b];
        normalize(block);
        const auto at = std::lower_bound(block.rows.begin(), block.rows.end(), shown.front());
        block.rows.insert(at, shown.begin(), shown.end());
        splitIfFull(b);
    }
    renumber();
}

void ShownRows::listRemoved(std::uint32_t row, std::uint32_t count) {
    if (count == 0) return;
    const std::uint32_t end = row + count;
    std::size_t b = blockFor(row);
    while (b < blocks_.size() && blocks_[b].first() < end) {
        Block& block = blocks_[b];
        normalize(block);
        auto& rows = block.rows;
        const auto first = std::lower_bound(rows.begin(), rows.end(), row);
        const auto last = std::lower_bound(first, rows.end(), end);
        for (auto it = last; it != rows.end(); ++it) *it -= count;
        rows.erase(first, last);
        if (rows.empty()) {
            blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
        } else {
            ++b;
        }
    }
    for (; b < blocks_.size(); ++b) blocks_[b].shift -= count;
    renumber();
}

void ShownRows::setShown(std::uint32_t row, bool shown) {
    std::size_t b = blockFor(row);
    if (!shown) {
        if (b == blocks_.size()) return;
        Block& block = blocks_[b];
        normalize(block);
        const auto it = std::lower_bound(block.rows.begin(), block.rows.end(), row);
        if (it == block.rows.end() || *it != row) return;
        block.rows.erase(it);
        dropIfEmpty(b);
        renumber();
        return;
    }
    if (b == blocks_.size()) {
        if (b == 0) blocks_.push_back({});
        b = blocks_.size() - 1;
    }
    Block& block = blocks_[b];
    normalize(block);
    const auto it = std::lower_bound(block.rows.begin(), block.rows.end(), row);
    if (it != block.rows.end() && *it == row) return;
    block.rows.insert(it, row);
    splitIfFull(b);
    renumber();
}

std::vector<std::uint32_t> ShownRows::toVector() const {
    std::vector<std::uint32_t> rows;
    rows.reserve(size_);
    for (const Block& block : blocks_)
        for (std::uint32_t r : block.rows) rows.push_back(static_cast<std::uint32_t>(r + block.shift));
    return rows;
}

std::size_t ShownRows::memoryBytes() const {
    std::size_t bytes = blocks_.capacity() * sizeof(Block) + before_.capacity() * sizeof(std::size_t);
    for (const Block& block : blocks_) bytes += block.rows.capacity() * sizeof(std::uint32_t);
    return bytes;
}

}  // namespace pigmix
