#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "lists/chunked_array.h"
#include "lists/color_code.h"
#include "lists/color_text.h"
#include "lists/fav_file.h"
#include "lists/text_slots.h"

namespace pigmix {

// The favourites, compactly: the two colour texts packed as in PairList (any other text kept
// as read), and the names as their bytes in one shared arena. A name erased or replaced
// leaves its bytes behind until they outweigh the live ones; the arena is then rebuilt, so
// edits cost the same on average at any length.
class FavList {
  public:
    FavList() = default;
    explicit FavList(const std::vector<FavItem>& items) { append(items); }

    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }

    // The item as strings; at() throws std::out_of_range past the end.
    FavItem operator[](std::size_t i) const;
    FavItem at(std::size_t i) const;
    // One text without building a string; valid until the list changes.
    ColorText background(std::size_t i) const { return others_.textOf(records_[i].background); }
    ColorText textColor(std::size_t i) const { return others_.textOf(records_[i].textColor); }
    std::string_view name(std::size_t i) const { return nameOf(records_[i]); }

    void push_back(const FavItem& item) {
        push_back(item.colors.background, item.colors.textColor, item.name);
    }
    void push_back(std::string_view background, std::string_view textColor, std::string_view name);
    void append(const std::vector<FavItem>& items);
    void append(const FavList& other);
    // Before position `pos` (pos == size() appends); throws std::out_of_range past the end.
    void insert(std::size_t pos, const FavItem& item);
    // Throws std::out_of_range past the end.
    void replace(std::size_t pos, const FavItem& item);
    void erase(std::size_t pos);
    // Exchanges two items in place.
    void swap(std::size_t first, std::size_t second);
    // Takes the item at `from` out and puts it back so that it ends up at index `to`.
    void move(std::size_t from, std::size_t to);
    // Drops every item from `count` on.
    void truncate(std::size_t count);
    // Empties the list and gives its memory back.
    void clear();
    // Room for `count` items in all and for `nameBytes` more bytes of names.
    void reserve(std::size_t count, std::size_t nameBytes = 0);

    // Calls f(std::string_view background, std::string_view textColor, std::string_view name)
    // for each item in order; the views are valid during the call only.
    template <class F>
    void forEach(F&& f) const {
        char background[color_code::kPackedLength];
        char textColor[color_code::kPackedLength];
        records_.forEachChunk([&](const Record* r, std::size_t count) {
            for (const Record* end = r + count; r != end; ++r)
                f(others_.spell(r->background, background), others_.spell(r->textColor, textColor),
                  nameOf(*r));
        });
    }

    // The colours of item i as hexToColor reads its texts; false when either is no colour.
    bool colorValues(std::size_t i, ColorValue& background, ColorValue& textColor) const {
        const auto& e = records_[i];
        return others_.colorValue(e.background, background) &&
               others_.colorValue(e.textColor, textColor);
    }

    // The items in another order (ChunkedArray::rearranged), made apart from the list: the
    // list is only read meanwhile, so it may be made on other threads while the list is shown,
    // then put in at once by adopt(). Texts kept as read stay where they are.
    class Arrangement;
    Arrangement arranged(const std::vector<std::uint32_t>& order, bool back,
                         unsigned threads = 0) const;
    // Takes an arrangement of this list as it is now; throws std::invalid_argument for one of
    // another length.
    void adopt(Arrangement arrangement);

    std::vector<FavItem> toVector() const;
    bool operator==(const FavList& other) const;

    // Colour texts kept as read because they could not be packed.
    std::size_t otherTextCount() const { return others_.count(); }
    // Heap bytes held by the list.
    std::size_t memoryBytes() const {
        return records_.memoryBytes() + others_.memoryBytes() + names_.capacity();
    }

  private:
    struct Record {
        std::uint64_t nameOffset;
        std::uint32_t nameLength;
        std::uint32_t background;
        std::uint32_t textColor;
    };

    Record makeRecord(std::string_view background, std::string_view textColor,
                      std::string_view name);
    void release(const Record& r);
    void compactNamesIfWasteful();
    std::string_view nameOf(const Record& r) const {
        return {names_.data() + r.nameOffset, r.nameLength};
    }
    void checkIndex(std::size_t i, std::size_t limit) const;

    ChunkedArray<Record> records_;
    std::vector<char> names_;
    std::size_t deadNameBytes_ = 0;  // bytes of names no record points to
    TextSlots others_;
};

class FavList::Arrangement {
  public:
    std::size_t size() const { return records_.size(); }

  private:
    friend class FavList;
    ChunkedArray<FavList::Record> records_;
};

}  // namespace pigmix
