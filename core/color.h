#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pigmix {

// 0x00BBGGRR: red in the low byte. The top byte is ignored wherever a value is taken apart.
using ColorValue = std::uint32_t;

// Both halves are held as the hex text read or written ("#rrggbb"); background first.
struct ColorPair {
    std::string background;
    std::string textColor;

    bool operator==(const ColorPair&) const = default;
};

// Raised by hexToColor; what() is "'$xx' is not a valid integer value".
class ConversionError : public std::runtime_error {
  public:
    explicit ConversionError(const std::string& field);
};

inline int redOf(ColorValue v) { return static_cast<int>(v & 0xFFu); }
inline int greenOf(ColorValue v) { return static_cast<int>((v >> 8) & 0xFFu); }
inline int blueOf(ColorValue v) { return static_cast<int>((v >> 16) & 0xFFu); }
inline ColorValue makeColor(int red, int green, int blue) {
    return static_cast<ColorValue>(red) + static_cast<ColorValue>(green) * 256u +
           static_cast<ColorValue>(blue) * 65536u;
}

// Six lower-case hex digits, red first, no number sign.
std::string colorToHex(ColorValue value);

// Reads characters 2-3, 4-5 and 6-7 (1-based) as red, green and blue; throws ConversionError.
ColorValue hexToColor(std::string_view text);
// True exactly when hexToColor reads the text as a colour.
bool isColorText(std::string_view text);

}  // namespace pigmix
