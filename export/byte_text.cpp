#include "export/byte_text.h"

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

std::string foldAsciiCase(std::string_view text) {
    std::string folded(text);
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(folded[i]);
        if (isCp932LeadByte(byte)) {
            ++i;
        } else if (byte >= 'A' && byte <= 'Z') {
            folded[i] = static_cast<char>(byte - 'A' + 'a');
        }
    }
    return folded;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Equal sizes and equal bytes up to a lead byte keep both texts in step, so one walk serves.
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (isCp932LeadByte(x) || isCp932LeadByte(y)) {
            if (x != y) return false;
            ++i;
            if (i < a.size() && a[i] != b[i]) return false;
            continue;
        }
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool endsWithSingleByte(std::string_view text, char c) {
    if (text.empty() || text.back() != c) return false;
    std::size_t i = 0;
    const std::size_t last = text.size() - 1;
    while (i < last) i += isCp932LeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    return i == last;
}

}  // namespace pigmix
