#include "export/handoff_export.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <functional>
#include <thread>

#include "core/color.h"
#include "core/css_color.h"
#include "lists/fav_list.h"
#include "lists/pair_list.h"
#include "text/atomic_writer.h"
#include "text/cp932.h"

namespace pigmix {
namespace {

struct Entry {
    ColorValue background = 0, text = 0;
    ColorValue darkBackground = 0, darkText = 0;
    bool color = false;
    bool dark = false;
};

// What a format writer sees of the list: the entries resolved to colours, and their names.
struct Resolved {
    std::vector<Entry> entries;
    bool favourites = false;
    std::function<std::string(std::size_t)> nameOf;  // UTF-8; empty for a temporary entry
};

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A list holds "#rrggbb" nearly always: that form is read here, the same value parseCssColor
// gives, and everything else goes to parseCssColor.
std::optional<ColorValue> colorOf(std::string_view text) {
    if (text.size() == 7 && text[0] == '#') {
        int digits[6];
        bool hex = true;
        for (int i = 0; i < 6 && hex; ++i) hex = (digits[i] = hexDigitValue(text[i + 1])) >= 0;
        if (hex)
            return makeColor(digits[0] * 16 + digits[1], digits[2] * 16 + digits[3],
                             digits[4] * 16 + digits[5]);
    }
    return parseCssColor(text);
}

void note(std::vector<std::size_t>& first, std::size_t number) {
    if (first.size() < HandoffReport::kNamedInMessage) first.push_back(number);
}

// The counterparts are independent of one another and a nearest search each at worst, so a long
// list spreads them over the cores.
void findDarkCounterparts(std::vector<Entry>& entries, double minRatio) {
    const auto work = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            Entry& e = entries[i];
            if (!e.color) continue;
            if (const auto pair = darkCounterpart({e.background, e.text}, minRatio)) {
                e.dark = true;
                e.darkBackground = pair->background;
                e.darkText = pair->text;
            }
        }
    };
    const std::size_t n = entries.size();
    const std::size_t threads =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 16);
    if (n < 256 || threads == 1) {
        work(0, n);
        return;
    }
    std::vector<std::jthread> pool;
    const std::size_t step = (n + threads - 1) / threads;
    for (std::size_t from = 0; from < n; from += step)
        pool.emplace_back(work, from, std::min(n, from + step));
}

void resolve(Resolved& list, const HandoffOptions& options, HandoffReport& report) {
    report.entries = list.entries.size();
    const bool dark = options.scheme != ColorScheme::Light;
    if (dark) findDarkCounterparts(list.entries, options.minRatio);
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        const Entry& e = list.entries[i];
        if (!e.color) {
            ++report.notColors;
            note(report.firstNotColors, i + 1);
            continue;
        }
        ++report.written;
        if (dark && !e.dark) {
            ++report.noDarkPair;
            note(report.firstNoDarkPairs, i + 1);
        }
    }
}

// ---- Small text helpers --------------------------------------------------------------------

void appendHex(std::string& out, ColorValue value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    char text[7] = {'#'};
    const int channels[3] = {redOf(value), greenOf(value), blueOf(value)};
    for (int i = 0; i < 3; ++i) {
        text[1 + 2 * i] = kDigits[channels[i] >> 4];
        text[2 + 2 * i] = kDigits[channels[i] & 15];
    }
    out.append(text, 7);
}

void appendNumber(std::string& out, std::size_t n) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, end);
}

// Control characters would break a line-based format or a comment: they become spaces.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return text;
}

// A comment's text that cannot end the comment early.
std::string commentText(std::string text) {
    text = oneLine(std::move(text));
    for (std::size_t at; (at = text.find("*/")) != std::string::npos;) text.replace(at, 2, "* /");
    return text;
}

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    static constexpr char kHex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
    return out;
}

std::string entryLabel(const Resolved& list, std::size_t i) {
    std::string label = list.favourites ? "fav " : "pair ";
    appendNumber(label, i + 1);
    if (list.favourites) {
        const std::string name = list.nameOf(i);
        if (!name.empty()) label += " (" + name + ")";
    }
    return label;
}

// Formats entries 0 … n-1 into `out` in list order: format(i, text) appends entry i to text. A
// long list is formatted in slices on every core, each into text of its own, and the slices are
// appended in order, so the file holds the same bytes as when one thread writes it.
template <class Format>
void appendEntries(AtomicFileWriter& out, std::size_t n, const Format& format) {
    constexpr std::size_t kSlice = 16384;
    const std::size_t threads =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 16);
    if (n < 4 * kSlice || threads == 1) {
        std::string text;
        for (std::size_t i = 0; i < n; ++i) {
            text.clear();
            format(i, text);
            out.append(text);
        }
        return;
    }
    std::vector<std::string> texts(threads);
    for (std::size_t base = 0; base < n; base += threads * kSlice) {
        {
            std::vector<std::jthread> pool;
            for (std::size_t t = 0; t < threads && base + t * kSlice < n; ++t) {
                pool.emplace_back([&, t] {
                    const std::size_t from = base + t * kSlice;
                    texts[t].clear();
                    for (std::size_t i = from; i < std::min(n, from + kSlice); ++i) format(i, texts[t]);
                });
            }
        }
        for (std::size_t t = 0; t < threads && base + t * kSlice < n; ++t) out.append(texts[t]);
    }
}

// ---- CSS custom properties -----------------------------------------------------------------

void writeCssVariables(AtomicFileWriter& out, const Resolved& list, const HandoffOptions& options) {
    const std::string prefix = list.favourites ? "--fav-" : "--pair-";
    const auto block = [&](bool dark, std::string_view indent) {
        appendEntries(out, list.entries.size(), [&](std::size_t i, std::string& line) {
            const Entry& e = list.entries[i];
            if (!e.color || (dark && !e.dark)) {
                line.append(indent).append("/* ").append(commentText(entryLabel(list, i)));
                line.append(e.color ? " left out: no dark counterpart reaches the ratio */\n"
                                    : " left out: not a color */\n");
                return;
            }
            if (list.favourites) {
                const std::string name = list.nameOf(i);
                if (!name.empty())
                    line.append(indent).append("/* ").append(commentText(name)).append(" */\n");
            }
            char digits[24];
            const std::string_view number(digits, static_cast<std::size_t>(
                std::to_chars(digits, digits + sizeof digits, i + 1).ptr - digits));
            line.append(indent).append(prefix).append(number).append("-background: ");
            appendHex(line, dark ? e.darkBackground : e.background);
            line.append(";\n");
            line.append(indent).append(prefix).append(number).append("-text: ");
            appendHex(line, dark ? e.darkText : e.text);
            line.append(";\n");
        });
    };
    if (options.scheme != ColorScheme::Dark) {
        out.append(":root {\n");
        block(false, "  ");
        out.append("}\n");
    }
    if (options.scheme != ColorScheme::Light) {
        if (options.scheme == ColorScheme::Both) out.append("\n");
        out.append("@media (prefers-color-scheme: dark) {\n  :root {\n");
        block(true, "    ");
        out.append("  }\n}\n");
    }
}

// ---- Design tokens (DTCG format module) ------------------------------------------------------

// channel / 255 in the shortest form that reads back as the same double, made once per value.
void appendComponent(std::string& out, int channel) {
    static const auto table = [] {
        std::array<std::string, 256> texts;
        for (int c = 0; c < 256; ++c) {
            char digits[32];
            const auto end = std::to_chars(digits, digits + sizeof digits, c / 255.0).ptr;
            texts[static_cast<std::size_t>(c)].assign(digits, end);
        }
        return texts;
    }();
    out.append(table[static_cast<std::size_t>(channel)]);
}

void appendToken(std::string& out, std::string_view indent, std::string_view role,
                 ColorValue value, bool last) {
    out.append(indent).append("\"").append(role).append("\": {\n");
    out.append(indent).append("  \"$type\": \"color\",\n");
    out.append(indent).append("  \"$value\": {\"colorSpace\": \"srgb\", \"components\": [");
    appendComponent(out, redOf(value));
    out.append(", ");
    appendComponent(out, greenOf(value));
    out.append(", ");
    appendComponent(out, blueOf(value));
    out.append("], \"hex\": \"");
    appendHex(out, value);
    out.append("\"}\n");
    out.append(indent).append(last ? "}\n" : "},\n");
}

void writeDesignTokens(AtomicFileWriter& out, const Resolved& list, const HandoffOptions& options) {
    const std::string prefix = list.favourites ? "fav-" : "pair-";
    const auto group = [&](std::string_view scheme, bool dark, bool lastGroup) {
        out.append("  \"");
        out.append(scheme);
        out.append("\": {");
        bool first = true;
        std::string text;
        for (std::size_t i = 0; i < list.entries.size(); ++i) {
            const Entry& e = list.entries[i];
            if (!e.color || (dark && !e.dark)) continue;
            text.clear();
            text.append(first ? "\n" : ",\n");
            first = false;
            text.append("    \"").append(prefix);
            appendNumber(text, i + 1);
            text.append("\": {\n");
            if (list.favourites)
                text.append("      \"$description\": ").append(jsonString(list.nameOf(i))).append(",\n");
            appendToken(text, "      ", "background", dark ? e.darkBackground : e.background, false);
            appendToken(text, "      ", "text", dark ? e.darkText : e.text, true);
            text.append("    }");
            out.append(text);
        }
        out.append(first ? "}" : "\n  }");
        out.append(lastGroup ? "\n" : ",\n");
    };
    out.append("{\n");
    if (options.scheme != ColorScheme::Dark)
        group("light", false, options.scheme == ColorScheme::Light);
    if (options.scheme != ColorScheme::Light) group("dark", true, true);
    out.append("}\n");
}

// ---- GIMP palette --------------------------------------------------------------------------

// A palette names an entry by its number, a favourite by its name.
std::string paletteEntryName(const Resolved& list, std::size_t i) {
    std::string name = list.favourites ? oneLine(list.nameOf(i)) : std::string();
    if (name.empty()) appendNumber(name, i + 1);
    return name;
}

// "%3d %3d %3d\t", as GIMP writes its palettes.
void appendGimpColor(std::string& out, ColorValue value, std::string_view name,
                     std::string_view role) {
    char line[12];
    const int channels[3] = {redOf(value), greenOf(value), blueOf(value)};
    for (int i = 0; i < 3; ++i) {
        const int v = channels[i];
        char* cell = line + 4 * i;
        cell[0] = v >= 100 ? static_cast<char>('0' + v / 100) : ' ';
        cell[1] = v >= 10 ? static_cast<char>('0' + v / 10 % 10) : ' ';
        cell[2] = static_cast<char>('0' + v % 10);
        cell[3] = i < 2 ? ' ' : '\t';
    }
    out.append(line, sizeof line).append(name).append(role).append("\n");
}

void writeGimpPalette(AtomicFileWriter& out, const Resolved& list, const HandoffOptions& options) {
    out.append("GIMP Palette\nName: ");
    out.append(oneLine(options.paletteName));
    out.append("\nColumns: 2\n#\n");
    const auto block = [&](bool dark) {
        appendEntries(out, list.entries.size(), [&](std::size_t i, std::string& text) {
            const Entry& e = list.entries[i];
            if (!e.color || (dark && !e.dark)) {
                text.append("# ").append(oneLine(entryLabel(list, i)));
                text.append(e.color ? " left out: no dark counterpart reaches the ratio\n"
                                    : " left out: not a color\n");
                return;
            }
            std::string name = paletteEntryName(list, i);
            name.append(dark ? " dark " : " ");
            appendGimpColor(text, dark ? e.darkBackground : e.background, name, "background");
            appendGimpColor(text, dark ? e.darkText : e.text, name, "text");
        });
    };
    if (options.scheme != ColorScheme::Dark) block(false);
    if (options.scheme != ColorScheme::Light) block(true);
}

// ---- Adobe Swatch Exchange 1.0 -------------------------------------------------------------

std::u16string utf16Of(std::string_view utf8) {
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        char32_t cp = 0xFFFD;
        std::size_t length = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            cp = (c & 0x1Fu) << 6 | (utf8[i + 1] & 0x3F);
            length = 2;
        } else if ((c & 0xF0) == 0xE0 && i + 2 < utf8.size()) {
            cp = (c & 0x0Fu) << 12 | (utf8[i + 1] & 0x3F) << 6 | (utf8[i + 2] & 0x3F);
            length = 3;
        } else if ((c & 0xF8) == 0xF0 && i + 3 < utf8.size()) {
            cp = (c & 0x07u) << 18 | (utf8[i + 1] & 0x3F) << 12 | (utf8[i + 2] & 0x3F) << 6 |
                 (utf8[i + 3] & 0x3F);
            length = 4;
        }
        i += length;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

void put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v >> 8);
    out += static_cast<char>(v & 0xFF);
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v >> 16));
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
}

// A name as ASE holds it: its length in UTF-16 units with the closing NUL, then the units.
void putName(std::string& out, std::string_view utf8) {
    std::u16string name = utf16Of(utf8);
    name.resize(std::min<std::size_t>(name.size(), 0xFFFE));
    put16(out, static_cast<std::uint16_t>(name.size() + 1));
    for (const char16_t unit : name) put16(out, unit);
    put16(out, 0);
}

void putBlock(std::string& out, std::uint16_t type, const std::string& body) {
    put16(out, type);
    put32(out, static_cast<std::uint32_t>(body.size()));
    out += body;
}

// `encodedName` as putName writes it. One colour block, written in one piece.
void putColor(std::string& out, std::string_view encodedName, ColorValue value) {
    char tail[18] = {'R', 'G', 'B', ' '};
    const int channels[3] = {redOf(value), greenOf(value), blueOf(value)};
    for (int i = 0; i < 3; ++i) {
        const auto bits = std::bit_cast<std::uint32_t>(static_cast<float>(channels[i] / 255.0));
        for (int k = 0; k < 4; ++k)
            tail[4 + 4 * i + k] = static_cast<char>((bits >> (24 - 8 * k)) & 0xFF);
    }
    tail[16] = 0;
    tail[17] = 2;  // a normal (process) colour
    const auto length = static_cast<std::uint32_t>(encodedName.size() + sizeof tail);
    const char head[6] = {0, 1, static_cast<char>(length >> 24), static_cast<char>(length >> 16 & 0xFF),
                          static_cast<char>(length >> 8 & 0xFF), static_cast<char>(length & 0xFF)};
    out.append(head, sizeof head).append(encodedName).append(tail, sizeof tail);
}

void writeAdobeSwatches(AtomicFileWriter& out, const Resolved& list, const HandoffOptions& options) {
    const bool light = options.scheme != ColorScheme::Dark;
    const bool dark = options.scheme != ColorScheme::Light;
    std::size_t groups = 0;
    for (const Entry& e : list.entries) {
        if (!e.color) continue;
        groups += (light ? 1 : 0) + (dark && e.dark ? 1 : 0);
    }
    std::string header = "ASEF";
    put16(header, 1);
    put16(header, 0);
    put32(header, static_cast<std::uint32_t>(groups * 4));  // start, two colours, end
    out.append(header);
    std::string backgroundName, textName;
    putName(backgroundName, "background");
    putName(textName, "text");
    const auto block = [&](bool darkScheme) {
        appendEntries(out, list.entries.size(), [&](std::size_t i, std::string& bytes) {
            const Entry& e = list.entries[i];
            if (!e.color || (darkScheme && !e.dark)) return;
            std::string start;
            putName(start, paletteEntryName(list, i) + (darkScheme ? " dark" : ""));
            putBlock(bytes, 0xC001, start);
            putColor(bytes, backgroundName, darkScheme ? e.darkBackground : e.background);
            putColor(bytes, textName, darkScheme ? e.darkText : e.text);
            putBlock(bytes, 0xC002, {});
        });
    };
    if (light) block(false);
    if (dark) block(true);
}

HandoffReport write(const std::filesystem::path& path, const HandoffOptions& options,
                    Resolved& list) {
    HandoffReport report;
    resolve(list, options, report);
    AtomicFileWriter out(path);
    switch (options.format) {
        case HandoffFormat::CssVariables: writeCssVariables(out, list, options); break;
        case HandoffFormat::DesignTokens: writeDesignTokens(out, list, options); break;
        case HandoffFormat::GimpPalette: writeGimpPalette(out, list, options); break;
        case HandoffFormat::AdobeSwatches: writeAdobeSwatches(out, list, options); break;
    }
    out.commit();
    return report;
}

// Runs work(from, to) over [0, n) in slices on every core once n is large.
template <class Work>
void spread(std::size_t n, const Work& work) {
    const std::size_t threads =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 16);
    if (n < 65536 || threads == 1) {
        work(std::size_t{0}, n);
        return;
    }
    std::vector<std::jthread> pool;
    const std::size_t step = (n + threads - 1) / threads;
    for (std::size_t from = 0; from < n; from += step)
        pool.emplace_back(work, from, std::min(n, from + step));
}

template <class List>
std::vector<Entry> entriesOf(const List& list) {
    std::vector<Entry> entries(list.size());
    spread(list.size(), [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            const auto background = colorOf(list.background(i));
            const auto text = colorOf(list.textColor(i));
            if (!background || !text) continue;
            entries[i].color = true;
            entries[i].background = *background;
            entries[i].text = *text;
        }
    });
    return entries;
}

}  // namespace

std::optional<HandoffFormat> handoffFormatNamed(std::string_view name) {
    if (name == "css-vars") return HandoffFormat::CssVariables;
    if (name == "tokens") return HandoffFormat::DesignTokens;
    if (name == "gpl") return HandoffFormat::GimpPalette;
    if (name == "ase") return HandoffFormat::AdobeSwatches;
    return std::nullopt;
}

std::string_view handoffExtension(HandoffFormat format) {
    switch (format) {
        case HandoffFormat::CssVariables: return ".css";
        case HandoffFormat::DesignTokens: return ".json";
        case HandoffFormat::GimpPalette: return ".gpl";
        case HandoffFormat::AdobeSwatches: return ".ase";
    }
    return {};
}

std::optional<ColorScheme> colorSchemeNamed(std::string_view name) {
    if (name == "light") return ColorScheme::Light;
    if (name == "dark") return ColorScheme::Dark;
    if (name == "both") return ColorScheme::Both;
    return std::nullopt;
}

HandoffReport exportHandoff(const std::filesystem::path& path, const HandoffOptions& options,
                            const PairList& entries) {
    Resolved list{entriesOf(entries), false, [](std::size_t) { return std::string(); }};
    return write(path, options, list);
}

HandoffReport exportHandoff(const std::filesystem::path& path, const HandoffOptions& options,
                            const FavList& favourites) {
    Resolved list{entriesOf(favourites), true,
                  [&](std::size_t i) { return decodeCp932(favourites.name(i)); }};
    return write(path, options, list);
}

}  // namespace pigmix
