#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/color.h"

namespace pigmix::color_code {

// A colour text held in 32 bits. A text the program writes, "#" and six hex digits, keeps its
// digits as one 24-bit number in the order written; one more bit records upper-case letters,
// so "#ABCDEF" spells back as it was read. Any other text (mixed case, other lengths, no "#")
// lives in a side table, and the code is its slot there with kSlotBit set.
inline constexpr std::uint32_t kSlotBit = 0x8000'0000u;
inline constexpr std::uint32_t kUpperBit = 0x0100'0000u;
inline constexpr std::uint32_t kDigitsMask = 0x00FF'FFFFu;
inline constexpr std::size_t kPackedLength = 7;

namespace detail {

inline constexpr std::uint8_t kNotHex = 0xFF;
inline constexpr std::uint8_t kLower = 0x10;  // a digit may stand in either case
inline constexpr std::uint8_t kUpper = 0x20;

// Each byte's digit value with the cases it fits, or kNotHex.
inline constexpr std::array<std::uint8_t, 256> kHexDigits = [] {
    std::array<std::uint8_t, 256> table{};
    table.fill(kNotHex);
    for (int i = 0; i < 10; ++i) table['0' + i] = static_cast<std::uint8_t>(i | kLower | kUpper);
    for (int i = 0; i < 6; ++i) {
        table['a' + i] = static_cast<std::uint8_t>((10 + i) | kLower);
        table['A' + i] = static_cast<std::uint8_t>((10 + i) | kUpper);
    }
    return table;
}();

}  // namespace detail

// Packs `text` into `code` where it spells back byte for byte; false for any other text.
inline bool pack(std::string_view text, std::uint32_t& code) {
    if (text.size() != kPackedLength || text[0] != '#') return false;
    std::uint32_t digits = 0;
    unsigned cases = detail::kLower | detail::kUpper;
    for (std::size_t i = 1; i < kPackedLength; ++i) {
        const std::uint8_t d = detail::kHexDigits[static_cast<unsigned char>(text[i])];
        if (d == detail::kNotHex) return false;
        cases &= d;
        digits = digits << 4 | (d & 0x0Fu);
    }
    if (cases == 0) return false;  // letters of both cases
    code = digits | ((cases & detail::kLower) ? 0u : kUpperBit);
    return true;
}

inline bool isSlot(std::uint32_t code) { return (code & kSlotBit) != 0; }
inline std::uint32_t slotOf(std::uint32_t code) { return code & ~kSlotBit; }
inline std::uint32_t slotCode(std::uint32_t slot) { return slot | kSlotBit; }

// Writes the seven bytes of a packed (not slot) code.
inline void spell(std::uint32_t code, char* out) {
    const char* digits = (code & kUpperBit) ? "0123456789ABCDEF" : "0123456789abcdef";
    out[0] = '#';
    for (std::size_t i = kPackedLength - 1; i > 0; --i) {
        out[i] = digits[code & 0x0Fu];
        code >>= 4;
    }
}

// The colour a packed (not slot) code spells, as hexToColor reads it.
inline ColorValue valueOf(std::uint32_t code) {
    const std::uint32_t digits = code & kDigitsMask;
    return makeColor(static_cast<int>(digits >> 16), static_cast<int>((digits >> 8) & 0xFFu),
                     static_cast<int>(digits & 0xFFu));
}

}  // namespace pigmix::color_code
