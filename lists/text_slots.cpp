/*
 * Hands out numbered slots for strings and takes them back. Released numbers wait on a free list
 * that is used up before the table grows, and the whole table is dropped once no slot is live.
 */
#include "lists/text_slots.h"

#include <stdexcept>

namespace pigmix {

std::uint32_t TextSlots::add(std::string_view text) {
    if (!free_.empty()) {
        const std::uint32_t slot = free_.back();
        free_.pop_back();
        texts_[slot].assign(text);
        return slot;
    }
    // The top bit of a colour code tells a slot from a packed colour.
    if (texts_.size() >= (std::size_t{1} << 31)) throw std::length_error("too many list texts");
    texts_.emplace_back(text);
    return static_cast<std::uint32_t>(texts_.size() - 1);
}

void TextSlots::release(std::uint32_t slot) {
    std::string& text = texts_[slot];
    // The last slot can simply go; removing one in the middle would renumber the slots behind it.
    if (slot + 1 == texts_.size()) {
        texts_.pop_back();
    } else {
        // Swapping frees the heap buffer, which assigning an empty string need not do.
        std::string().swap(text);
        free_.push_back(slot);
    }
    if (texts_.size() == free_.size()) clear();  // nothing live: start afresh
}

void TextSlots::clear() {
    std::vector<std::string>().swap(texts_);
    std::vector<std::uint32_t>().swap(free_);
}

std::size_t TextSlots::memoryBytes() const {
    std::size_t bytes =
        texts_.capacity() * sizeof(std::string) + free_.capacity() * sizeof(free_[0]);
    // Strings of up to 15 characters are taken to lie inside the string object already counted.
    for (const auto& text : texts_)
        if (text.capacity() > 15) bytes += text.capacity() + 1;
    return bytes;
}

}  // namespace pigmix
