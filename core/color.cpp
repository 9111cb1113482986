#include "core/color.h"

#include <array>

namespace pigmix {

ConversionError::ConversionError(const std::string& field)
    : std::runtime_error("'$" + field + "' is not a valid integer value") {}

std::string colorToHex(ColorValue value) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text(6, '0');
    const std::array<int, 3> channels{redOf(value), greenOf(value), blueOf(value)};
    for (std::size_t i = 0; i < channels.size(); ++i) {
        text[2 * i] = digits[channels[i] >> 4];
        text[2 * i + 1] = digits[channels[i] & 0xF];
    }
    return text;
}

namespace {

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The field of up to two characters at a 0-based offset; shorter where the text ends inside it.
int hexField(std::string_view text, std::size_t offset) {
    // A lone last character counts as a whole field, so "#12345" gives blue 5, not 0x50. The size
    // test comes first because substr throws std::out_of_range for an offset past the end.
    const std::string_view field =
        offset < text.size() ? text.substr(offset, 2) : std::string_view{};
    if (field.empty()) throw ConversionError(std::string(field));
    int result = 0;
    for (char c : field) {
        const int digit = hexDigitValue(c);
        if (digit < 0) throw ConversionError(std::string(field));
        result = result * 16 + digit;
    }
    return result;
}

// A field hexField reads without throwing.
bool isHexField(std::string_view text, std::size_t offset) {
    if (offset >= text.size()) return false;
    for (char c : text.substr(offset, 2))
        if (hexDigitValue(c) < 0) return false;
    return true;
}

}  // namespace

bool isColorText(std::string_view text) {
    return isHexField(text, 1) && isHexField(text, 3) && isHexField(text, 5);
}

ColorValue hexToColor(std::string_view text) {
    // The leading character (normally '#') is never looked at.
    const int red = hexField(text, 1);
    const int green = hexField(text, 3);
    const int blue = hexField(text, 5);
    return makeColor(red, green, blue);
}

}  // namespace pigmix
