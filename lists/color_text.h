#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lists/color_code.h"

namespace pigmix {

// One colour text of a compact list, spelled out without a heap copy: a packed text is written
// into the object itself, any other points into its list (valid until that list changes).
class ColorText {
  public:
    ColorText() = default;
    ColorText(std::uint32_t code, std::string_view slotText) {
        if (color_code::isSlot(code)) {
            other_ = slotText.data();
            length_ = slotText.size();
        } else {
            color_code::spell(code, spelled_);
            length_ = color_code::kPackedLength;
        }
    }

    std::string_view view() const { return {other_ ? other_ : spelled_, length_}; }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }
    bool operator==(std::string_view text) const { return view() == text; }

  private:
    const char* other_ = nullptr;
    std::size_t length_ = 0;
    char spelled_[color_code::kPackedLength] = {};
};

}  // namespace pigmix
