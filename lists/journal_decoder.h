/*
 * Walks one record's payload front to back with a single cursor, so fields must be asked for in
 * the order they were written; done() then tells whether they used it up exactly.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lists/fav_file.h"
#include "lists/journal_format.h"

namespace pigmix {

// Reads payload fields; every read fails (returns false) past the payload's end.
class JournalDecoder {
  public:
    explicit JournalDecoder(std::string_view payload) : in_(payload) {}

    bool varint(std::uint64_t& value);
    bool zigzag(std::int64_t& value);
    bool byte(std::uint8_t& value);
    bool u32(std::uint32_t& value);
    bool bytes(std::string& value);
    bool text(std::string& value);
    bool pair(ColorPair& pair);
    bool item(FavItem& item);
    bool ref(FileRef& ref);
    bool done() const { return pos_ == in_.size(); }
    std::size_t left() const { return in_.size() - pos_; }

  private:
    // A view, not a copy: the bytes behind it must outlive the decoder.
    std::string_view in_;
    std::size_t pos_ = 0;
};

}  // namespace pigmix
