/*
 * Turns payload bytes back into journal fields, undoing what JournalEncoder wrote. The compound
 * reads are built from varint(), byte() and u32(), which move the shared cursor pos_ as they go. A
 * read that returns false may leave the cursor moved and its output partly filled, so decoding of
 * that payload has to stop there.
 */
#include "lists/journal_decoder.h"

namespace pigmix {

bool JournalDecoder::varint(std::uint64_t& value) {
    value = 0;
    // Ten groups of seven bits cover 64 bits; a tenth byte that still announces another fails.
    for (int shift = 0; shift <= 63; shift += 7) {
        if (pos_ >= in_.size()) return false;
        const auto b = static_cast<unsigned char>(in_[pos_++]);
        value |= std::uint64_t{b & 0x7Fu} << shift;
        if ((b & 0x80) == 0) return true;
    }
    return false;
}

bool JournalDecoder::zigzag(std::int64_t& value) {
    std::uint64_t raw;
    if (!varint(raw)) return false;
    // The lowest bit holds the sign: 3 gives 1 ^ -1 = -2, and 4 gives 2.
    value = static_cast<std::int64_t>(raw >> 1) ^ -static_cast<std::int64_t>(raw & 1);
    return true;
}

bool JournalDecoder::byte(std::uint8_t& value) {
    if (pos_ >= in_.size()) return false;
    value = static_cast<std::uint8_t>(in_[pos_++]);
    return true;
}

bool JournalDecoder::u32(std::uint32_t& value) {
    // pos_ stays within the size, so the subtraction cannot wrap.
    if (in_.size() - pos_ < 4) return false;
    value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(in_[pos_++])) << (8 * i);
    return true;
}

bool JournalDecoder::bytes(std::string& value) {
    std::uint64_t n;
    // Compared as 64 bits before the casts, so a huge length is not cut down to a small one.
    if (!varint(n) || n > in_.size() - pos_) return false;
    value.assign(in_.substr(pos_, static_cast<std::size_t>(n)));
    pos_ += static_cast<std::size_t>(n);
    return true;
}

bool JournalDecoder::text(std::string& value) {
    std::uint64_t tag;
    if (!varint(tag)) return false;
    if (tag == 0) {
        if (in_.size() - pos_ < 3) return false;
        static constexpr char digits[] = "0123456789abcdef";
        // The bytes ff 80 00 come back as "#ff8000".
        value.resize(7);
        value[0] = '#';
        for (int i = 0; i < 3; ++i) {
            const auto b = static_cast<unsigned char>(in_[pos_++]);
            value[1 + 2 * i] = digits[b >> 4];
            value[2 + 2 * i] = digits[b & 15];
        }
        return true;
    }
    const std::uint64_t n = tag - 1;
    if (n > in_.size() - pos_) return false;
    value.assign(in_.substr(pos_, static_cast<std::size_t>(n)));
    pos_ += static_cast<std::size_t>(n);
    return true;
}

bool JournalDecoder::pair(ColorPair& pair) { return text(pair.background) && text(pair.textColor); }

bool JournalDecoder::item(FavItem& item) { return pair(item.colors) && bytes(item.name); }

bool JournalDecoder::ref(FileRef& ref) {
    std::string path;
    std::uint8_t exists;
    if (!bytes(path) || !byte(exists) || exists > 1 || !varint(ref.size) || !zigzag(ref.mtimeNs) ||
        !u32(ref.crc) || !varint(ref.count))
        return false;
    ref.path = std::move(path);
    ref.exists = exists == 1;
    return true;
}

}  // namespace pigmix
