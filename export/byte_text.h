#pragma once

#include <string>
#include <string_view>

namespace pigmix {

// Byte-level helpers for CP932 texts. A CP932 trail byte may equal an ASCII letter or one of
// "[\]^_`{|}", so tests for such a byte and case folding walk the text from its start and
// leave the second byte of a double-byte character alone.

inline bool isCp932LeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Blanks and control characters: every byte up to the space, and DEL. No CP932 trail byte is
// among them, so trimming never splits a character.
inline bool isBlankOrControl(unsigned char byte) { return byte <= 0x20 || byte == 0x7F; }

std::string_view trimBlanks(std::string_view text);
std::string_view trimTrailingBlanks(std::string_view text);

// Compares the texts as if ASCII letters were lower case (the bytes of double-byte characters
// stay as they are), byte by byte as unsigned values: <0, 0 or >0.
int compareIgnoringAsciiCase(std::string_view a, std::string_view b);

// True when compareIgnoringAsciiCase finds them equal.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

// True when the text's last character is the single byte `c` (not the trail byte of a
// double-byte character).
bool endsWithSingleByte(std::string_view text, char c);

// True when the text ends in a lead byte with nothing after it: a byte written after such a
// text would read back as that character's trail byte.
bool endsInLoneLeadByte(std::string_view text);

}  // namespace pigmix
