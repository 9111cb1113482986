#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lists/fav_file.h"
#include "lists/journal_format.h"

namespace pigmix {

// Appends payload fields to a record under construction.
class JournalEncoder {
  public:
    explicit JournalEncoder(std::string& out) : out_(out) {}

    // Starts a record; finish() fills in its length and CRC.
    void begin(JournalKind kind);
    void finish();

    void varint(std::uint64_t value);
    void zigzag(std::int64_t value);
    void byte(std::uint8_t value) { out_.push_back(static_cast<char>(value)); }
    void u32(std::uint32_t value);
    void bytes(std::string_view value);
    void text(std::string_view value);
    void pair(const ColorPair& pair);
    void item(const FavItem& item);
    void ref(const FileRef& ref);

  private:
    std::string& out_;
    std::size_t start_ = 0;  // where the open record's sync byte is
};

}  // namespace pigmix
