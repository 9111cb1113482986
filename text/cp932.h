#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace pigmix {

// Raised when a text holds a character CP932 cannot represent.
class EncodingError : public std::runtime_error {
  public:
    EncodingError(const std::string& message, std::string offendingCharacter);
    // The UTF-8 form of the first character that could not be encoded.
    const std::string& offendingCharacter() const { return offending_; }

  private:
    std::string offending_;
};

// CP932 bytes to UTF-8 for display. Bytes that are not valid CP932 become U+FFFD;
// decoding never fails, since files are kept as bytes and only shown through this.
std::string decodeCp932(std::string_view bytes);

// UTF-8 to CP932 bytes. Throws EncodingError naming the first character CP932 lacks.
std::string encodeCp932(std::string_view utf8);

// True when every character of the UTF-8 text has a CP932 form.
bool isCp932Encodable(std::string_view utf8);

}  // namespace pigmix
