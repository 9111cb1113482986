#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pigmix {

// Splits one list-file line into fields: quoted fields with doubled quotes, unquoted runs
// ended by a comma or any byte 0-32, a trailing comma giving one more empty field.
// CP932 double-byte characters are never split.
std::vector<std::string> splitCommaText(std::string_view line);

// Quotes a field for a list file, doubling the quotes inside.
std::string quoteField(std::string_view field);

// Appends quoteField(field) to `out` without a temporary string.
void appendQuotedField(std::string& out, std::string_view field);

// True when a text cannot stand in a list line: a NUL ends a list file's text and a CR or LF
// its line, quoted or not, so such a cell would never read back (and would take the lines
// after it along).
inline bool breaksListLine(std::string_view field) {
    bool breaks = false;
    for (const char c : field) breaks |= c == '\0' || c == '\r' || c == '\n';
    return breaks;
}

// True when `text`, `lines` lines each ended by CR LF, holds no other NUL, CR or LF: a cell
// holding one shows as one too many. A single pass over the whole text, where a check of every
// cell would walk the list a second time.
bool holdsOnlyLineEnds(std::string_view text, std::size_t lines);

// The cells of a list line, as a refusal names them.
enum class ListCell { Background, TextColor, Name };

// Why a list with such a cell is not written, naming the entry (`row` counts from 0):
// "%d 件目の背景色に、ファイルに書けない改行か NUL 文字が入っています。" and the like.
std::string unwritableCellReason(std::size_t row, ListCell cell);

// Steps through the fields of one line by the same rule as splitCommaText, without building
// a string per field: the readers of large lists use it.
class CommaFields {
  public:
    explicit CommaFields(std::string_view line = {}) { reset(line); }
    // Starts over on another line, keeping the buffer for fields with doubled quotes.
    void reset(std::string_view line);
    // The next field, or false when the line has no more. The view points into the line or
    // into this object, and stays valid until the next call of next() or reset().
    bool next(std::string_view& field);

  private:
    std::string_view line_;
    std::size_t pos_ = 0;
    bool trailingEmpty_ = false;
    std::string collapsed_;
};

}  // namespace pigmix
