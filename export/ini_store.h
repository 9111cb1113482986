#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/file_io.h"

namespace pigmix {

// Reads an INI value as an integer: decimal with an optional sign, or hexadecimal after "$",
// "0x" or "0X" (the sign may stand before the prefix; eight hex digits at most after leading
// zeros, taken as a 32-bit pattern, so "$FFFFFFFF" is -1). Anything else, or a decimal out of
// int range, gives `fallback`.
int parseIniInteger(std::string_view text, int fallback);

// A whole INI file held in memory: read once, answered and changed in memory, written back
// whole in a normalised form. Texts are bytes (CP932), never decoded. Section names and keys
// match with ASCII case folding; of two equal keys in a section the first one is read and
// replaced, and a section that appears twice is read as one. Everything the program does not
// use (other sections, other keys, lines without "=") is kept and written back.
class IniStore {
  public:
    IniStore() = default;

    // Parses a file's bytes: lines trimmed of blanks and control characters; empty lines,
    // ";" comments and lines before the first section dropped; blanks around the first "="
    // removed.
    static IniStore fromText(std::string_view text);

    // Reads the file; a file that does not exist gives an empty store. Throws FileError
    // "ファイル %s は開けません" when it exists and cannot be read.
    static IniStore open(const std::filesystem::path& path);
    // The same, telling whether a NUL byte cut the file short (what follows it was not read).
    static IniStore open(const std::filesystem::path& path, bool& cutAtNul);

    std::optional<std::string_view> value(std::string_view section, std::string_view key) const;
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view fallback) const;
    int readInteger(std::string_view section, std::string_view key, int fallback) const;
    // An integer: non-zero is true.
    bool readBool(std::string_view section, std::string_view key, bool fallback) const;

    // Replaces the key's line in place, or appends it at the end of its section; a new section
    // goes after all the others. The value is written unchanged.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, int value);
    void writeBool(std::string_view section, std::string_view key, bool value);
    // Removes every line of the key in its section, so that it reads as missing afterwards; the
    // section stays, even when it is left empty.
    void removeKey(std::string_view section, std::string_view key);

    bool hasSection(std::string_view section) const { return findSection(section) != nullptr; }
    // The section's lines as stored ("key=value", or a line without "=" as read); none when
    // the section is missing.
    std::vector<std::string> sectionLines(std::string_view section) const;
    // Replaces the section's lines where the section stands; a missing one goes after all the
    // others.
    void replaceSectionLines(std::string_view section, std::vector<std::string> lines);
    // Drops the section with all its lines; true when there was one.
    bool removeSection(std::string_view section);

    // Each section as "[name]", its lines, then one empty line; CR LF after every line.
    std::string text() const;
    // Writes text() atomically; throws FileError "ファイル %s を作成できません".
    void save(const std::filesystem::path& path, NewFileAccess access = NewFileAccess::Umask) const;

  private:
    struct Section {
        std::string name;
        std::vector<std::string> lines;  // "key=value", or a line without "=" kept as read
    };

    const Section* findSection(std::string_view name) const;
    Section* findSection(std::string_view name);
    // Index of the first line of `section` whose key is `key`, or npos.
    static std::size_t findKey(const Section& section, std::string_view key);

    std::vector<Section> sections_;
};

}  // namespace pigmix
