#include "lists/journal_encoder.h"

namespace pigmix {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;  // upper case too: it must come back as the same bytes
}

}  // namespace

void JournalEncoder::begin(JournalKind kind) {
    start_ = out_.size();
    out_.push_back(static_cast<char>(kJournalSync));
    out_.push_back(static_cast<char>(kind));
}

void JournalEncoder::finish() {
    const std::size_t payloadStart = start_ + 2;
    std::uint64_t length = out_.size() - payloadStart;
    char lengthBytes[10];
    std::size_t n = 0;
    do {
        const auto low = static_cast<unsigned char>(length & 0x7F);
        length >>= 7;
        lengthBytes[n++] = static_cast<char>(length ? low | 0x80 : low);
    } while (length);
    out_.insert(payloadStart, lengthBytes, n);
    u32(crc32(std::string_view(out_).substr(start_)));
}

void JournalEncoder::varint(std::uint64_t value) {
    while (value >= 0x80) {
        out_.push_back(static_cast<char>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    out_.push_back(static_cast<char>(value));
}

void JournalEncoder::zigzag(std::int64_t value) {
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
        int d[6];
        bool hex = true;
        for (int i = 0; i < 6 && hex; ++i) hex = (d[i] = hexDigit(value[1 + i])) >= 0;
        if (hex) {
            out_.push_back('\0');
            for (int i = 0; i < 6; i += 2) out_.push_back(static_cast<char>(d[i] << 4 | d[i + 1]));
            return;
        }
    }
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
