#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pigmix {

// The rare texts of a compact list that cannot be packed, each kept exactly as read in a
// numbered slot. A released slot is handed out again, so editing a list does not grow it.
class TextSlots {
  public:
    // Stores a copy; throws std::length_error beyond 2^31 slots.
    std::uint32_t add(std::string_view text);
    std::string_view at(std::uint32_t slot) const { return texts_[slot]; }
    void release(std::uint32_t slot);
    // Empties the table and gives its memory back.
    void clear();

    // Texts held.
    std::size_t count() const { return texts_.size() - free_.size(); }
    std::size_t memoryBytes() const;

  private:
    std::vector<std::string> texts_;
    std::vector<std::uint32_t> free_;
};

}  // namespace pigmix
