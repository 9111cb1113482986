#include "text/cp932.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

namespace pigmix {

EncodingError::EncodingError(const std::string& message, std::string offendingCharacter)
    : std::runtime_error(message), offending_(std::move(offendingCharacter)) {}

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

// One converter per direction and thread: opening a descriptor costs far more than a
// conversion of a typical short text, and iconv_t must not be shared between threads.
class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (valid()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
        return cd_;
    }

  private:
    iconv_t cd_;
};

Converter& fromCp932() {
    thread_local Converter c("UTF-8", "CP932");
    return c;
}

Converter& toCp932() {
    thread_local Converter c("CP932", "UTF-8");
    return c;
}

bool isAscii(std::string_view s) {
    for (unsigned char c : s) {
        if (c >= 0x80) return false;
    }
    return true;
}

// Length of the UTF-8 sequence starting at s[0], or 0 when it is not a valid one.
std::size_t utf8SequenceLength(std::string_view s) {
    if (s.empty()) return 0;
    const auto b0 = static_cast<unsigned char>(s[0]);
    std::size_t n;
    if (b0 < 0x80) return 1;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
    } else {
        return 0;
    }
    if (s.size() < n) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0;
    }
    const auto b1 = static_cast<unsigned char>(s[1]);
    if (b0 == 0xE0 && b1 < 0xA0) return 0;   // overlong
    if (b0 == 0xED && b1 >= 0xA0) return 0;  // surrogate
    if (b0 == 0xF0 && b1 < 0x90) return 0;   // overlong
    if (b0 == 0xF4 && b1 >= 0x90) return 0;  // beyond U+10FFFF
    return n;
}

// iconv's conversion of non-ASCII `utf8` into `out`. Returns the offset of the first
// character it cannot convert (or of an invalid UTF-8 sequence), or nothing.
std::optional<std::size_t> iconvToCp932(std::string_view utf8, std::string& out) {
    Converter& conv = toCp932();
    if (!conv.valid()) return 0;
    iconv_t cd = conv.get();

    // CP932 never needs more bytes than UTF-8 for the same character.
    out.resize(utf8.size());
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) {
            const std::size_t used = out.size() - dstLeft;
            out.resize(out.size() * 2 + 16);
            dst = out.data() + used;
            dstLeft = out.size() - used;
            continue;
        }
        return static_cast<std::size_t>(in - utf8.data());  // EILSEQ or EINVAL
    }
    out.resize(out.size() - dstLeft);
    return std::nullopt;
}

// Offset of the first character of converted UTF-8 text whose CP932 form reads back as
// another character.
std::size_t firstCharacterChangedByCp932(std::string_view utf8) {
    std::string bytes;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t len = std::max<std::size_t>(utf8SequenceLength(utf8.substr(pos)), 1);
        const std::string_view character = utf8.substr(pos, len);
        if (!isAscii(character) &&
            (iconvToCp932(character, bytes) || decodeCp932(bytes) != character)) {
            return pos;
        }
        pos += len;
    }
    return 0;
}

// Converts `utf8` to CP932 into `out`. Returns the offset of the first character CP932
// cannot hold (or of an invalid UTF-8 sequence), or nothing when all of it converted.
std::optional<std::size_t> convertToCp932(std::string_view utf8, std::string* out) {
    if (isAscii(utf8)) {
        if (out) out->assign(utf8);
        return std::nullopt;
    }
    std::string bytes;
    if (const auto bad = iconvToCp932(utf8, bytes)) return bad;
    // iconv also takes a few characters CP932 lacks by a near match (U+00A5 as 5C, U+301C as
    // 81 60, U+2212 as 81 7C). They would be saved as another character, so they count as
    // characters CP932 cannot hold.
    if (decodeCp932(bytes) != utf8) return firstCharacterChangedByCp932(utf8);
    if (out) *out = std::move(bytes);
    return std::nullopt;
}

}  // namespace

std::string decodeCp932(std::string_view bytes) {
    if (isAscii(bytes)) return std::string(bytes);
    std::string out;
    Converter& conv = fromCp932();
    if (!conv.valid()) {
        for (unsigned char c : bytes) {
            if (c < 0x80) {
                out += static_cast<char>(c);
            } else {
                out += kReplacement;
            }
        }
        return out;
    }
    iconv_t cd = conv.get();

    // A CP932 character of one or two bytes is at most three bytes of UTF-8.
    out.resize(bytes.size() * 3 + 4);
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) {
            const std::size_t used = out.size() - dstLeft;
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = out.size() - used;
            continue;
        }
        // A bad or truncated sequence: show one replacement for its first byte and go on
        // with the next, so an ASCII byte after a stray lead byte is still shown.
        if (dstLeft < 3) {
            const std::size_t used = out.size() - dstLeft;
            out.resize(out.size() * 2 + 8);
            dst = out.data() + used;
            dstLeft = out.size() - used;
        }
        std::memcpy(dst, kReplacement, 3);
        dst += 3;
        dstLeft -= 3;
        ++in;
        --inLeft;
        conv.get();
    }
    out.resize(out.size() - dstLeft);
    return out;
}

std::string encodeCp932(std::string_view utf8) {
    std::string out;
    if (const auto bad = convertToCp932(utf8, &out)) {
        const std::string_view rest = utf8.substr(*bad);
        const std::size_t len = utf8SequenceLength(rest);
        const std::string character = len ? std::string(rest.substr(0, len)) : kReplacement;
        throw EncodingError("「" + character + "」は Shift_JIS で保存できない文字です", character);
    }
    return out;
}

bool isCp932Encodable(std::string_view utf8) { return !convertToCp932(utf8, nullptr); }

}  // namespace pigmix
