#include "export/byte_text.h"

#include <algorithm>

namespace pigmix {

std::string_view trimBlanks(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size() && isBlankOrControl(static_cast<unsigned char>(text[begin])))
        ++begin;
    return trimTrailingBlanks(text.substr(begin));
}

std::string_view trimTrailingBlanks(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && isBlankOrControl(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(0, end);
}

int compareIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // Equal bytes compare equal folded or not, so skip them in bulk; only where the bytes
    // differ and one is a letter does it matter whether that byte is the trail of a double-byte
    // character. Up to there both texts agree but for case, and no letter is a lead byte, so
    // their characters start at the same places and one walk over `a` tells.
    const auto isLetter = [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    };
    const auto lower = [](unsigned char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
    };
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t from = 0;
    std::size_t walked = 0;  // `trail` tells about the byte at this position
    bool trail = false;
    for (;;) {
        const std::size_t at = static_cast<std::size_t>(
            std::mismatch(a.begin() + from, a.begin() + n, b.begin() + from).first - a.begin());
        if (at == n) return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
        unsigned char x = static_cast<unsigned char>(a[at]);
        unsigned char y = static_cast<unsigned char>(b[at]);
        if (isLetter(x) || isLetter(y)) {
            for (; walked < at; ++walked)
                trail = !trail && isCp932LeadByte(static_cast<unsigned char>(a[walked]));
            if (!trail) {
                x = lower(x);
                y = lower(y);
            }
        }
        if (x != y) return x < y ? -1 : 1;
        // Equal only after folding: a single-byte letter, so the next byte starts a character.
        from = walked = at + 1;
        trail = false;
    }
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && compareIgnoringAsciiCase(a, b) == 0;
}

bool endsWithSingleByte(std::string_view text, char c) {
    if (text.empty() || text.back() != c) return false;
    std::size_t i = 0;
    const std::size_t last = text.size() - 1;
    while (i < last) i += isCp932LeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    return i == last;
}

bool endsInLoneLeadByte(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) i += isCp932LeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    return i > text.size();
}

}  // namespace pigmix
