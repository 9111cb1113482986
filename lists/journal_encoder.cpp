/*
 * Builds journal records at the end of a caller's string. A record is begin(), then its fields in
 * format order, then finish(), which can add the length and CRC only once the whole payload is
 * there. Records cannot nest, as one start_ is kept, but other text may be appended between them.
 */
#include "lists/journal_encoder.h"

#include <array>

namespace pigmix {

namespace {

// Hex digit values; -1 for anything else, upper case included, since the text must come back
// as the same bytes.
constexpr std::array<signed char, 256> kHexValue = [] {
    std::array<signed char, 256> t{};
    t.fill(-1);
    for (int c = '0'; c <= '9'; ++c) t[c] = static_cast<signed char>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c) t[c] = static_cast<signed char>(c - 'a' + 10);
    return t;
}();

}  // namespace

void JournalEncoder::begin(JournalKind kind) {
    start_ = out_.size();
    out_.push_back(static_cast<char>(kJournalSync));
    out_.push_back(static_cast<char>(kind));
}

void JournalEncoder::finish() {
    const std::size_t payloadStart = start_ + 2;
    std::uint64_t length = out_.size() - payloadStart;
    // Ten bytes hold a 64-bit length at seven bits a byte.
    char lengthBytes[10];
    std::size_t n = 0;
    do {
        const auto low = static_cast<unsigned char>(length & 0x7F);
        length >>= 7;
        lengthBytes[n++] = static_cast<char>(length ? low | 0x80 : low);
    } while (length);
    // The length belongs before the payload, which moves up to make room.
    out_.insert(payloadStart, lengthBytes, n);
    // Taken after the insertion, because the CRC covers the length bytes too.
    u32(crc32(std::string_view(out_).substr(start_)));
}

void JournalEncoder::varint(std::uint64_t value) {
    // 300 becomes AC 02: the low seven bits with the continuation bit, then 2.
    while (value >= 0x80) {
        out_.push_back(static_cast<char>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    out_.push_back(static_cast<char>(value));
}

void JournalEncoder::zigzag(std::int64_t value) {
    // Small negative numbers stay short: -2 becomes 3, one byte.
    varint((static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63));
}

void JournalEncoder::u32(std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void JournalEncoder::bytes(std::string_view value) {
    varint(value.size());
    out_.append(value);
}

void JournalEncoder::text(std::string_view value) {
    if (value.size() == 7 && value[0] == '#') {
        const auto* p = reinterpret_cast<const unsigned char*>(value.data()) + 1;
        int d[6];
        int all = 0;
        // A single -1 makes the combined value negative, so one test covers six digits.
        for (int i = 0; i < 6; ++i) all |= d[i] = kHexValue[p[i]];
        if (all >= 0) {
            // The leading zero is the tag of the packed form.
            const char packed[4] = {'\0', static_cast<char>(d[0] << 4 | d[1]),
                                    static_cast<char>(d[2] << 4 | d[3]),
                                    static_cast<char>(d[4] << 4 | d[5])};
            out_.append(packed, 4);
            return;
        }
    }
    // The added one keeps tag 0 free: "#FF8000" is stored as tag 8 and its seven bytes.
    varint(value.size() + 1);
    out_.append(value);
}

void JournalEncoder::pair(const ColorPair& pair) {
    text(pair.background);
    text(pair.textColor);
}

void JournalEncoder::item(const FavItem& item) {
    pair(item.colors);
    bytes(item.name);
}

void JournalEncoder::ref(const FileRef& ref) {
    bytes(ref.path.native());
    byte(ref.exists ? 1 : 0);
    varint(ref.size);
    zigzag(ref.mtimeNs);
    u32(ref.crc);
    varint(ref.count);
}

}  // namespace pigmix
