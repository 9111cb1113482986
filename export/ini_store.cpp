#include "export/ini_store.h"

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <utility>

#include "export/byte_text.h"
#include "text/file_io.h"

namespace pigmix {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The key of a stored line: the text before its first "=", or nothing for a line without one.
std::optional<std::string_view> keyOf(std::string_view line) {
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return line.substr(0, eq);
}

}  // namespace

// The whole text must be a number, or the fallback is returned: "12x", "+" and "$" all give it. A
// sign may also precede a hex prefix, so "-$10" gives -16.
int parseIniInteger(std::string_view text, int fallback) {
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return fallback;

    std::int64_t magnitude = 0;
    if (text[0] == '$' || text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(text[0] == '$' ? 1 : 2);
        if (text.empty()) return fallback;
        // Leading zeros do not count towards the eight digits.
        const std::size_t significant = text.find_first_not_of('0');
        // For all zeros one digit is kept, so "$000" still parses as 0.
        text.remove_prefix(significant == std::string_view::npos ? text.size() - 1 : significant);
        if (text.size() > 8) return fallback;
        std::uint32_t bits = 0;
        for (char c : text) {
            const int digit = hexDigit(c);
            if (digit < 0) return fallback;
            bits = bits * 16u + static_cast<std::uint32_t>(digit);
        }
        // Eight digits are read as a 32-bit pattern, so "$FFFFFFFF" gives -1.
        magnitude = static_cast<std::int32_t>(bits);
    } else {
        for (char c : text) {
            if (c < '0' || c > '9') return fallback;
            magnitude = magnitude * 10 + (c - '0');
            // Checked at each digit, so a long run of digits cannot overflow the 64-bit sum. The
            // limit is one above the largest int because the sign is applied later: "-2147483648"
            // is accepted, while "2147483648" is turned down after the loop.
            if (magnitude > 2147483648LL) return fallback;
        }
        if (!negative && magnitude > 2147483647LL) return fallback;
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

IniStore IniStore::fromText(std::string_view text) {
    IniStore store;
    // Points into sections_, which may reallocate when a section is added, so it is set again
    // right after each push_back.
    Section* current = nullptr;
    forEachLine(text, [&](std::string_view raw) {
        const std::string_view line = trimBlanks(raw);
        if (line.empty() || line[0] == ';') return;
        // A lone "[" does not pass, so the line has at least two bytes and the size() - 2 below
        // cannot wrap.
        if (line[0] == '[' && endsWithSingleByte(line, ']')) {
            const std::string_view name = trimBlanks(line.substr(1, line.size() - 2));
            // A repeated header continues the earlier section, so its lines join those already
            // there.
            current = store.findSection(name);
            if (current == nullptr) {
                store.sections_.push_back(Section{std::string(name), {}});
                current = &store.sections_.back();
            }
            return;
        }
        // Entries before the first header belong to no section and are dropped.
        if (current == nullptr) return;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            // A line without "=" is kept so that saving writes it back, though no key lookup
            // matches it.
            current->lines.emplace_back(line);
            return;
        }
        // Only the first "=" divides the line: "a = b = c" is stored as "a=b = c".
        std::string stored(trimBlanks(line.substr(0, eq)));
        stored += '=';
        stored += trimBlanks(line.substr(eq + 1));
        current->lines.push_back(std::move(stored));
    });
    return store;
}

IniStore IniStore::open(const std::filesystem::path& path) {
    bool cutAtNul = false;
    return open(path, cutAtNul);
}

IniStore IniStore::open(const std::filesystem::path& path, bool& cutAtNul) {
    cutAtNul = false;
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // A missing file counts as an empty store; any other status goes on to the read.
    if (status.type() == std::filesystem::file_type::not_found) return IniStore{};
    const std::string bytes = readFileBytes(path);
    cutAtNul = isCutAtNul(bytes);
    return fromText(bytes);
}

const IniStore::Section* IniStore::findSection(std::string_view name) const {
    for (const Section& section : sections_)
        if (equalsIgnoringAsciiCase(section.name, name)) return &section;
    return nullptr;
}

IniStore::Section* IniStore::findSection(std::string_view name) {
    // as_const selects the const overload; without it this function would call itself forever.
    // Casting const away is allowed because this object is not const here.
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

std::size_t IniStore::findKey(const Section& section, std::string_view key) {
    for (std::size_t i = 0; i < section.lines.size(); ++i) {
        const auto lineKey = keyOf(section.lines[i]);
        if (lineKey && equalsIgnoringAsciiCase(*lineKey, key)) return i;
    }
    return std::string::npos;
}

// The view points into the stored line, so it must not be kept across a change to the store. A key
// with nothing after its "=" gives an empty view, not nullopt, so readString returns "" for it and
// not the fallback.
std::optional<std::string_view> IniStore::value(std::string_view section,
                                                std::string_view key) const {
    const Section* found = findSection(section);
    if (found == nullptr) return std::nullopt;
    const std::size_t index = findKey(*found, key);
    if (index == std::string::npos) return std::nullopt;
    const std::string_view line = found->lines[index];
    return line.substr(line.find('=') + 1);
}

std::string IniStore::readString(std::string_view section, std::string_view key,
                                 std::string_view fallback) const {
    return std::string(value(section, key).value_or(fallback));
}

int IniStore::readInteger(std::string_view section, std::string_view key, int fallback) const {
    const auto text = value(section, key);
    return text ? parseIniInteger(*text, fallback) : fallback;
}

// Any nonzero number is true; a word such as "true" is no number and gives the fallback.
bool IniStore::readBool(std::string_view section, std::string_view key, bool fallback) const {
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniStore::writeString(std::string_view section, std::string_view key, std::string_view value) {
    Section* target = findSection(section);
    if (target == nullptr) {
        sections_.push_back(Section{std::string(section), {}});
        target = &sections_.back();
    }
    std::string line(key);
    line += '=';
    line += value;
    // An existing entry keeps its position but takes the key's new spelling. With duplicate keys
    // the first is replaced, the same one that value() reads.
    const std::size_t index = findKey(*target, key);
    if (index == std::string::npos)
        target->lines.push_back(std::move(line));
    else
        target->lines[index] = std::move(line);
}

void IniStore::writeInteger(std::string_view section, std::string_view key, int value) {
    writeString(section, key, std::to_string(value));
}

void IniStore::writeBool(std::string_view section, std::string_view key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

void IniStore::removeKey(std::string_view section, std::string_view key) {
    Section* target = findSection(section);
    if (target == nullptr) return;
    // Removes every duplicate, since otherwise the next one would become the value read. The
    // section stays even when left without lines.
    std::erase_if(target->lines, [key](const std::string& line) {
        const auto lineKey = keyOf(line);
        return lineKey && equalsIgnoringAsciiCase(*lineKey, key);
    });
}

std::vector<std::string> IniStore::sectionLines(std::string_view section) const {
    const Section* found = findSection(section);
    return found ? found->lines : std::vector<std::string>{};
}

void IniStore::replaceSectionLines(std::string_view section, std::vector<std::string> lines) {
    Section* target = findSection(section);
    if (target == nullptr) {
        sections_.push_back(Section{std::string(section), {}});
        target = &sections_.back();
    }
    target->lines = std::move(lines);
}

bool IniStore::removeSection(std::string_view section) {
    const auto found = std::find_if(
        sections_.begin(), sections_.end(),
        [section](const Section& s) { return equalsIgnoringAsciiCase(s.name, section); });
    if (found == sections_.end()) return false;
    sections_.erase(found);
    return true;
}

std::string IniStore::text() const {
    std::string out;
    for (const Section& section : sections_) {
        out += '[';
        out += section.name;
        // "]" is a trail byte: after a lone lead byte it would read as part of the name. The
        // reader trims the blank put between them.
        if (endsInLoneLeadByte(section.name)) out += ' ';
        out += "]\r\n";
        for (const std::string& line : section.lines) {
            out += line;
            out += "\r\n";
        }
        // The empty line only separates sections; fromText skips it.
        out += "\r\n";
    }
    return out;
}

void IniStore::save(const std::filesystem::path& path, NewFileAccess access) const {
    writeFileAtomic(path, text(), access);
}

}  // namespace pigmix
