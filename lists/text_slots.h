#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/color.h"
#include "lists/color_code.h"
#include "lists/color_text.h"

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

    // The colour code for `text`: packed where it spells back, else a new slot.
    std::uint32_t encode(std::string_view text) {
        std::uint32_t code;
        if (color_code::pack(text, code)) return code;
        return color_code::slotCode(add(text));
    }
    // Frees the slot behind `code`, if it has one.
    void releaseCode(std::uint32_t code) {
        if (color_code::isSlot(code)) release(color_code::slotOf(code));
    }
    ColorText textOf(std::uint32_t code) const {
        return ColorText(
            code, color_code::isSlot(code) ? at(color_code::slotOf(code)) : std::string_view{});
    }
    // The text of `code`, spelled into `buffer` (kPackedLength bytes) when packed.
    std::string_view spell(std::uint32_t code, char* buffer) const {
        if (color_code::isSlot(code)) return at(color_code::slotOf(code));
        color_code::spell(code, buffer);
        return {buffer, color_code::kPackedLength};
    }

    // The colour of `code`'s text as hexToColor reads it; false when the text is no colour.
    bool colorValue(std::uint32_t code, ColorValue& value) const {
        if (!color_code::isSlot(code)) {
            value = color_code::valueOf(code);
            return true;
        }
        const std::string_view text = at(color_code::slotOf(code));
        if (!isColorText(text)) return false;
        value = hexToColor(text);
        return true;
    }

    // Texts held.
    std::size_t count() const { return texts_.size() - free_.size(); }
    std::size_t memoryBytes() const;

  private:
    std::vector<std::string> texts_;
    std::vector<std::uint32_t> free_;
};

}  // namespace pigmix
