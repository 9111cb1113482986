#include "lists/comma_text.h"

namespace pigmix {

namespace {

// A CP932 lead byte takes the byte after it along when that byte can be a trail byte, so a
// double-byte character is never cut and its second byte is never taken for a delimiter. The
// quote, the comma, blanks and line ends are never trail bytes: a text that ends in a lone lead
// byte keeps it as one byte, and the quote the writer puts after it still closes the field.
inline bool isLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

inline bool isTrailByte(unsigned char b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

inline bool isBlank(unsigned char b) { return b >= 1 && b <= 32; }

inline std::size_t skipBlanks(std::string_view s, std::size_t pos) {
    while (pos < s.size() && isBlank(static_cast<unsigned char>(s[pos]))) ++pos;
    return pos;
}

// Length of the character at `pos`: two for a lead byte with a trail byte after it, else one.
inline std::size_t charLength(std::string_view s, std::size_t pos) {
    return isLeadByte(static_cast<unsigned char>(s[pos])) && pos + 1 < s.size() &&
                   isTrailByte(static_cast<unsigned char>(s[pos + 1]))
               ? 2
               : 1;
}

}  // namespace

void CommaFields::reset(std::string_view line) {
    // A NUL ends the text, as it does for the line split.
    const std::size_t nul = line.find('\0');
    line_ = nul == std::string_view::npos ? line : line.substr(0, nul);
    pos_ = skipBlanks(line_, 0);
    trailingEmpty_ = false;
}

bool CommaFields::next(std::string_view& field) {
    if (trailingEmpty_) {
        trailingEmpty_ = false;
        field = {};
        return true;
    }
    const std::string_view s = line_;
    const std::size_t n = s.size();
    std::size_t pos = pos_;
    if (pos >= n) return false;

    if (s[pos] == '"') {
        const std::size_t start = pos + 1;
        std::size_t i = start;
        std::size_t copiedUpTo = start;  // raw bytes before this are in collapsed_
        bool collapsing = false;
        bool closed = false;
        std::size_t lastCharRaw = start;  // where the last whole character starts
        while (i < n) {
            if (s[i] == '"') {
                if (i + 1 < n && s[i + 1] == '"') {
                    // A doubled quote stands for one: keep the first, skip the second.
                    if (!collapsing) {
                        collapsed_.clear();
                        collapsing = true;
                    }
                    collapsed_.append(s.data() + copiedUpTo, i + 1 - copiedUpTo);
                    lastCharRaw = i;
                    i += 2;
                    copiedUpTo = i;
                    continue;
                }
                closed = true;
                break;
            }
            lastCharRaw = i;
            i += charLength(s, i);
        }
        const std::size_t end = i;
        if (collapsing) {
            collapsed_.append(s.data() + copiedUpTo, end - copiedUpTo);
            field = collapsed_;
        } else {
            field = s.substr(start, end - start);
        }
        if (closed) {
            pos = end + 1;
        } else {
            // Without a closing quote the field runs to the end and loses its last character.
            if (end > start) {
                const std::size_t dropped = end - lastCharRaw == 2 && s[lastCharRaw] == '"'
                                                ? 1  // a doubled quote left one byte
                                                : end - lastCharRaw;
                field = field.substr(0, field.size() - dropped);
            }
            pos = n;
        }
    } else {
        const std::size_t start = pos;
        while (pos < n) {
            const auto b = static_cast<unsigned char>(s[pos]);
            if (b <= 32 || b == ',') break;
            pos += charLength(s, pos);
        }
        field = s.substr(start, pos - start);
    }

    pos = skipBlanks(s, pos);
    if (pos < n && s[pos] == ',') {
        if (pos + 1 == n) trailingEmpty_ = true;
        pos = skipBlanks(s, pos + 1);
    }
    pos_ = pos;
    return true;
}

std::vector<std::string> splitCommaText(std::string_view line) {
    std::vector<std::string> fields;
    CommaFields reader(line);
    std::string_view field;
    while (reader.next(field)) fields.emplace_back(field);
    return fields;
}

void appendQuotedField(std::string& out, std::string_view field) {
    out += '"';
    if (field.find('"') == std::string_view::npos) {  // the common case: nothing to double
        out += field;
        out += '"';
        return;
    }
    std::size_t copiedUpTo = 0;
    for (std::size_t i = 0; i < field.size();) {
        if (field[i] == '"') {
            out.append(field.data() + copiedUpTo, i + 1 - copiedUpTo);
            out += '"';
            copiedUpTo = ++i;
            continue;
        }
        // Step as the reader does (a trail byte is never a quote, so this only saves work).
        i += charLength(field, i);
    }
    out.append(field.data() + copiedUpTo, field.size() - copiedUpTo);
    out += '"';
}

bool holdsOnlyLineEnds(std::string_view text, std::size_t lines) {
    // Without branches, so that the compiler counts many bytes at once.
    std::size_t breaks = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = bytes[i];
        breaks += (c == '\0') + (c == '\r') + (c == '\n');
    }
    return breaks == 2 * lines;
}

std::string unwritableCellReason(std::size_t row, ListCell cell) {
    const char* what = cell == ListCell::Background  ? "背景色"
                       : cell == ListCell::TextColor ? "文字色"
                                                     : "名前";
    return std::to_string(row + 1) + " 件目の" + what +
           "に、ファイルに書けない改行か NUL 文字が入っています。";
}

std::string quoteField(std::string_view field) {
    std::string out;
    out.reserve(field.size() + 2);
    appendQuotedField(out, field);
    return out;
}

}  // namespace pigmix
