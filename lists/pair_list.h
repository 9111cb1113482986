#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/color.h"
#include "lists/chunked_array.h"
#include "lists/color_code.h"
#include "lists/color_text.h"
#include "lists/text_slots.h"

namespace pigmix {

// The temporary list's entries, eight bytes each: both texts of a pair the program writes
// ("#" and six hex digits) are packed into 32 bits, and any other text is kept exactly as read
// in a side table, so the list spells back every text byte for byte. Inserting or erasing one
// entry costs the same at any length (see ChunkedArray); clear() gives the memory back.
class PairList {
  public:
    PairList() = default;
    explicit PairList(const std::vector<ColorPair>& entries) { append(entries); }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // The entry as strings; at() throws std::out_of_range past the end.
    ColorPair operator[](std::size_t i) const;
    ColorPair at(std::size_t i) const;
    // One text without building a string; valid until the list changes.
    ColorText background(std::size_t i) const { return others_.textOf(entries_[i].background); }
    ColorText textColor(std::size_t i) const { return others_.textOf(entries_[i].textColor); }

    void push_back(const ColorPair& entry) { push_back(entry.background, entry.textColor); }
    void push_back(std::string_view background, std::string_view textColor);
    // All at the end, in whole chunks.
    void append(const std::vector<ColorPair>& entries);
    void append(const PairList& other);
    // Before position `pos` (pos == size() appends); throws std::out_of_range past the end.
    void insert(std::size_t pos, const ColorPair& entry);
    void insertAll(std::size_t pos, const std::vector<ColorPair>& entries);
    // Throws std::out_of_range past the end.
    void replace(std::size_t pos, const ColorPair& entry);
    void erase(std::size_t pos);
    // Exchanges two entries in place.
    void swap(std::size_t first, std::size_t second);
    // Drops every entry from `count` on.
    void truncate(std::size_t count);
    // Empties the list and gives its memory back.
    void clear();
    // Sizes the chunk table only: the entries' storage comes as the list fills.
    void reserve(std::size_t count) { entries_.reserve(count); }

    // Calls f(std::string_view background, std::string_view textColor) for each entry in
    // order; the views are valid during the call only.
    template <class F>
    void forEach(F&& f) const {
        char background[color_code::kPackedLength];
        char textColor[color_code::kPackedLength];
        entries_.forEachChunk([&](const Entry* entry, std::size_t count) {
            for (const Entry* end = entry + count; entry != end; ++entry)
                f(others_.spell(entry->background, background),
                  others_.spell(entry->textColor, textColor));
        });
    }

    // The colours of entry i as hexToColor reads its texts; false when either is no colour.
    bool colorValues(std::size_t i, ColorValue& background, ColorValue& textColor) const {
        const auto& e = entries_[i];
        return others_.colorValue(e.background, background) &&
               others_.colorValue(e.textColor, textColor);
    }

    // The entries in another order (ChunkedArray::rearranged), made apart from the list: the
    // list is only read meanwhile, so it may be made on other threads while the list is shown,
    // then put in at once by adopt(). Texts kept as read stay where they are.
    class Arrangement;
    Arrangement arranged(const std::vector<std::uint32_t>& order, bool back,
                         unsigned threads = 0) const;
    // Takes an arrangement of this list as it is now; throws std::invalid_argument for one of
    // another length.
    void adopt(Arrangement arrangement);

    // A copy of the list, its entries copied by several threads at once.
    PairList copied() const {
        PairList copy;
        copy.entries_ = entries_.copied();
        copy.others_ = others_;
        return copy;
    }

    std::vector<ColorPair> toVector() const;
    bool operator==(const PairList& other) const;

    // Texts kept as read because they could not be packed.
    std::size_t otherTextCount() const { return others_.count(); }
    // Heap bytes held by the list.
    std::size_t memoryBytes() const { return entries_.memoryBytes() + others_.memoryBytes(); }
    // Where the first entries are stored: kept by a move, never by a copy.
    const void* storageAddress() const {
        const void* first = nullptr;
        entries_.forEachChunk([&](const Entry* values, std::size_t) {
            if (!first) first = values;
        });
        return first;
    }

  private:
    struct Entry {
        std::uint32_t background;
        std::uint32_t textColor;
    };

    void checkIndex(std::size_t i, std::size_t limit) const;

    ChunkedArray<Entry> entries_;
    TextSlots others_;
};

class PairList::Arrangement {
  public:
    std::size_t size() const { return entries_.size(); }

  private:
    friend class PairList;
    ChunkedArray<PairList::Entry> entries_;
};

}  // namespace pigmix
