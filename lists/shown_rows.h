#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace pigmix {

// The rows of a list that a filtered view shows, ascending, four bytes a row: blocks of rows,
// each with a shift added to all its rows, so that rows coming or going in the list move the
// rows after them by one pass over the block table rather than over every row. Every change
// and look-up costs one block plus the block table, at any length.
class ShownRows {
  public:
    ShownRows() = default;
    // From rows already ascending.
    explicit ShownRows(const std::vector<std::uint32_t>& rows);

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The list row the view's row `index` shows; index < size().
    std::uint32_t at(std::size_t index) const;
    // The view's row of a list row, if it is shown.
    std::optional<std::size_t> indexOf(std::uint32_t row) const;
    // How many shown rows lie before list row `row`: the view's row it would have.
    std::size_t countBefore(std::uint32_t row) const;

    // `count` rows were put into the list before `row`; those of them in `shown` (ascending,
    // within row … row + count - 1) are shown.
    void listInserted(std::uint32_t row, std::uint32_t count, const std::vector<std::uint32_t>& shown);
    // `count` rows from `row` on left the list.
    void listRemoved(std::uint32_t row, std::uint32_t count);
    // Shows or hides list row `row`.
    void setShown(std::uint32_t row, bool shown);

    std::vector<std::uint32_t> toVector() const;
    std::size_t memoryBytes() const;

  private:
    struct Block {
        std::vector<std::uint32_t> rows;  // ascending, before the shift
        std::int64_t shift = 0;
        std::uint32_t first() const { return static_cast<std::uint32_t>(rows.front() + shift); }
        std::uint32_t last() const { return static_cast<std::uint32_t>(rows.back() + shift); }
    };
    static constexpr std::size_t kBlockSize = 4096;

    // The first block whose last row is at or after `row` (blocks_.size() if none).
    std::size_t blockFor(std::uint32_t row) const;
    void renumber();
    void splitIfFull(std::size_t block);
    static void normalize(Block& block);
    void dropIfEmpty(std::size_t block);

    std::vector<Block> blocks_;
    std::vector<std::size_t> before_;  // shown rows in the blocks before each
    std::size_t size_ = 0;
};

}  // namespace pigmix
