#include "export/html_writer.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "core/contrast.h"
#include "export/byte_text.h"
#include "export/css_writer.h"
#include "text/atomic_writer.h"
#include "text/cp932.h"
#include "text/file_io.h"

namespace pigmix {

namespace {

constexpr std::string_view kCRLF = "\r\n";

// The page's fixed Japanese texts as CP932 bytes, encoded once.
struct PageWords {
    std::string title = encodeCp932("サンプルながめ");
    std::string madeOn = encodeCp932("作成日時：");
    std::string baseCSS = encodeCp932("ベースとなる CSS ファイル：");
    std::string selectorLabel = encodeCp932("セレクタ名 : ");
    std::string nameLabel = encodeCp932("名前：");
    // The contrast line: "コントラスト比 4.54:1　AA 通常 ○ 大 ○　AAA 通常 × 大 ○". ○ and × rather
    // than check marks, which CP932 cannot hold.
    std::string ratioLabel = encodeCp932("コントラスト比 ");
    std::string aaNormal = encodeCp932("　AA 通常 ");
    std::string aaaNormal = encodeCp932("　AAA 通常 ");
    std::string large = encodeCp932(" 大 ");
    std::string pass = encodeCp932("○");
    std::string fail = encodeCp932("×");
};

const PageWords& pageWords() {
    static const PageWords words;
    return words;
}

bool isCp932TrailByte(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// Collects the text in memory, for formatHTML; the file writer takes the same calls.
struct StringSink {
    std::string& text;
    void append(std::string_view bytes) { text.append(bytes); }
    void append(char byte) { text.push_back(byte); }
};

// How markup treats each byte: copied as it is, the lead byte of a double-byte character,
// written as an entity, or written as "?" (control characters other than tab, and bytes that
// start no CP932 character).
enum ByteKind : unsigned char { kPlainByte, kLeadByte, kEntityByte, kBadByte };

constexpr std::array<ByteKind, 256> kByteKinds = [] {
    std::array<ByteKind, 256> kinds{};
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<unsigned char>(byte);
        // isCp932LeadByte's ranges, spelt out for the compile-time table.
        if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC))
            kinds[byte] = kLeadByte;
        else if (b == '&' || b == '<' || b == '>' || b == '"')
            kinds[byte] = kEntityByte;
        else if ((b < 0x20 && b != '\t') || b == 0x80 || b == 0xA0 || b >= 0xFD)
            kinds[byte] = kBadByte;
        else
            kinds[byte] = kPlainByte;
    }
    return kinds;
}();

std::string_view entityOf(char c) {
    switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        default:
            return "&quot;";
    }
}

// Copies the runs of bytes that need nothing whole, and stops only at the few that do.
template <class Sink>
void appendXmlEscaped(Sink& out, std::string_view text) {
    const char* const data = text.data();
    const std::size_t n = text.size();
    std::size_t run = 0;
    std::size_t i = 0;
    while (i < n) {
        const ByteKind kind = kByteKinds[static_cast<unsigned char>(data[i])];
        if (kind == kPlainByte) {
            ++i;
            continue;
        }
        if (kind == kLeadByte && i + 1 < n &&
            isCp932TrailByte(static_cast<unsigned char>(data[i + 1]))) {
            i += 2;
            continue;
        }
        out.append(text.substr(run, i - run));
        if (kind == kEntityByte)
            out.append(entityOf(data[i]));
        else
            out.append('?');  // a lead byte without its trail byte, or a bad byte
        run = ++i;
    }
    out.append(text.substr(run));
}

// The escaped text: `text` itself when nothing in it needs escaping (generated class names),
// else its escaped form in `scratch`.
std::string_view escapedView(std::string_view text, std::string& scratch) {
    for (const char c : text)
        if (kByteKinds[static_cast<unsigned char>(c)] != kPlainByte) {
            scratch.clear();
            StringSink sink{scratch};
            appendXmlEscaped(sink, text);
            return scratch;
        }
    return text;
}

// The file-name part of a CSS name that may be a full path.
std::string_view fileNamePart(std::string_view cssName) {
    const std::size_t slash = cssName.rfind('/');
    return slash == std::string_view::npos ? cssName : cssName.substr(slash + 1);
}

// A file name as a relative link: "%", "#" and "?" would start an escape, a fragment or a
// query, and browsers read "\" as a folder separator, so those four are percent-encoded
// (a "\" that is the trail byte of a double-byte character is part of it and stays).
template <class Sink>
void appendHref(Sink& out, std::string_view fileName) {
    std::string href;
    href.reserve(fileName.size());
    for (std::size_t i = 0; i < fileName.size(); ++i) {
        const char c = fileName[i];
        if (isCp932LeadByte(static_cast<unsigned char>(c)) && i + 1 < fileName.size() &&
            isCp932TrailByte(static_cast<unsigned char>(fileName[i + 1]))) {
            href += c;
            href += fileName[++i];
            continue;
        }
        switch (c) {
            case '%':
                href += "%25";
                break;
            case '#':
                href += "%23";
                break;
            case '?':
                href += "%3F";
                break;
            case '\\':
                href += "%5C";
                break;
            default:
                href += c;
        }
    }
    appendXmlEscaped(out, href);
}

std::string joinLines(std::string_view bytes, std::string_view lineSuffix) {
    std::string joined;
    joined.reserve(bytes.size() + 16);
    bool first = true;
    forEachLine(bytes, [&](std::string_view line) {
        if (!first) joined += kCRLF;
        first = false;
        joined += line;
        joined += lineSuffix;
    });
    return std::string(trimBlanks(joined));
}

template <class Sink>
void appendLine(Sink& out, std::string_view a, std::string_view b = {}, std::string_view c = {}) {
    out.append(a);
    out.append(b);
    out.append(c);
    out.append(kCRLF);
}

template <class Sink>
void appendContrastWords(Sink& out, ColorValuePair pair) {
    const PageWords& words = pageWords();
    const double ratio = contrastRatio(pair.background, pair.text);
    const auto mark = [&](bool met) -> std::string_view { return met ? words.pass : words.fail; };
    out.append(words.ratioLabel);
    out.append(contrastRatioText(ratio));
    out.append(words.aaNormal);
    out.append(mark(meetsAA(ratio, TextSize::Normal)));
    out.append(words.large);
    out.append(mark(meetsAA(ratio, TextSize::Large)));
    out.append(words.aaaNormal);
    out.append(mark(meetsAAA(ratio, TextSize::Normal)));
    out.append(words.large);
    out.append(mark(meetsAAA(ratio, TextSize::Large)));
}

// The contrast line's own box: neutral colours of its own, so it reads on any pair, and put
// before base.css so that a user's base.css may restyle it.
constexpr std::string_view kContrastRule =
    "  .pigmix-contrast { display: table; margin: 0.3em 0; padding: 0.1em 0.5em; "
    "border: 1px solid #808080; background-color: #ffffff; color: #000000; "
    "font-size: small; font-weight: normal; font-style: normal; }";
constexpr std::string_view kContrastOpen = R"(<div class="pigmix-contrast">)";
constexpr std::string_view kContrastClose = "</div>\r\n";

// The favourites' names for the blocks of a favourites page: none past the list's end.
struct NoNames {
    std::size_t size() const { return 0; }
    std::string_view name(std::size_t) const { return {}; }
};
struct FavItemNames {
    const std::vector<FavItem>& items;
    std::size_t size() const { return items.size(); }
    std::string_view name(std::size_t i) const { return items[i].name; }
};
struct FavListNames {
    const FavList& list;
    std::size_t size() const { return list.size(); }
    std::string_view name(std::size_t i) const { return list.name(i); }
};

// The blocks' selectors as given: each escaped on its own.
class GivenSelectors {
  public:
    explicit GivenSelectors(const std::vector<std::string>& selectors) : selectors_(selectors) {}
    std::size_t count() const { return selectors_.size(); }
    std::size_t textSize() const {
        std::size_t size = 0;
        for (const std::string& selector : selectors_) size += selector.size();
        return size;
    }
    // Block i's markup: the opening, the escaped selector twice and the label between.
    template <class Sink>
    void appendBlockStart(Sink& out, std::size_t i, std::string_view open,
                          std::string_view middle) {
        const std::string_view selector = escapedView(selectors_[i], scratch_);
        out.append(open);
        out.append(selector);
        out.append(middle);
        out.append(selector);
    }

  private:
    const std::vector<std::string>& selectors_;
    std::string scratch_;
};

// The generated names base00001, base00002, ...: the base is escaped once, the digits never
// need it (and no digit is a CP932 trail byte, so a base ending in a lone lead byte escapes
// the same on its own as in front of the number).
class NumberedSelectors {
  public:
    NumberedSelectors(std::string_view base, std::size_t count)
        : base_(xmlEscaped(base)), count_(count) {}
    std::size_t count() const { return count_; }
    std::size_t textSize() const { return count_ * (base_.size() + 7); }
    // Called for the blocks in order, so the number counts up in place.
    template <class Sink>
    void appendBlockStart(Sink& out, std::size_t, std::string_view open, std::string_view middle) {
        out.append(open);
        out.append(base_);
        out.append(number_.text());
        out.append(middle);
        out.append(base_);
        out.append(number_.text());
        number_.next();
    }

  private:
    std::string base_;
    std::size_t count_;
    SelectorNumberText number_;
};

template <class Sink, class Selectors, class Names>
void appendNamedPage(Sink& out, Selectors& selectors, std::string_view cssName,
                     std::string_view dateText, const PageSideTexts& side, const Names& favourites,
                     const BlockColors& blockColors) {
    const PageWords& words = pageWords();
    const bool favouritesMode = isFavouritesCSSName(cssName);
    const std::size_t favouriteCount = favourites.size();

    appendLine(out, R"(<?xml version="1.0" encoding="Shift_JIS"?>)");
    appendLine(out, R"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN")");
    appendLine(out, "\t\t\t\t\t  \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">");
    appendLine(out, R"(<html xmlns="http://www.w3.org/1999/xhtml" lang="ja" xml:lang="ja">)");
    appendLine(out, "<head>");
    appendLine(out,
               R"(  <meta http-equiv="content-type" content="text/html;CHARSET=Shift_JIS" />)");
    appendLine(out, R"(  <meta http-equiv="content-style-type" content="text/css" />)");
    appendLine(out, "  <title>", words.title, "</title>");
    out.append(R"(  <link rel="stylesheet" type="text/css" href=")");
    appendHref(out, fileNamePart(cssName));
    appendLine(out, R"(" />)");
    appendLine(out, R"(  <style type="text/css">)");
    if (blockColors) appendLine(out, kContrastRule);
    appendLine(out, side.styleText);
    appendLine(out, "  </style>");
    appendLine(out, "</head>");
    appendLine(out, "<body>");
    out.append("<p>");
    out.append(words.madeOn);
    appendLine(out, dateText, "</p>");
    out.append("<p>");
    out.append(words.baseCSS);
    appendXmlEscaped(out, cssName);
    appendLine(out, "</p>");

    // The texts around the selectors are the same for every block: build them once.
    constexpr std::string_view blockOpen = R"(<blockquote class=")";
    const std::string selectorMiddle = "\">\r\n" + words.selectorLabel;
    const std::string nameStart = "<br />\r\n" + words.nameLabel;
    const std::string headEnd = favouritesMode ? "<br /><br />\r\n\r\n" : "<br />\r\n<br />\r\n";
    const std::string blockTail = side.blockText + "\r\n</blockquote>\r\n\r\n";
    const std::string blockEnd = headEnd + blockTail;

    const std::size_t count = selectors.count();
    for (std::size_t i = 0; i < count; ++i) {
        selectors.appendBlockStart(out, i, blockOpen, selectorMiddle);
        if (favouritesMode) {
            out.append(nameStart);
            if (i < favouriteCount) appendXmlEscaped(out, favourites.name(i));
        }
        if (!blockColors) {
            out.append(blockEnd);
            continue;
        }
        // Between the block's heading and its sample text.
        out.append(headEnd);
        if (const auto pair = blockColors(i)) {
            out.append(kContrastOpen);
            appendContrastWords(out, *pair);
            out.append(kContrastClose);
        }
        out.append(blockTail);
    }

    appendLine(out, "</body>");
    appendLine(out, "</html>");
}

// Enough room for the whole page in one allocation, as a rule: escapes that lengthen a text
// only cost one more growth of the string.
template <class Selectors, class Names>
std::size_t pageSizeHint(const Selectors& selectors, std::string_view cssName,
                         std::string_view dateText, const PageSideTexts& side,
                         const Names& favourites, const BlockColors& blockColors) {
    const PageWords& words = pageWords();
    std::size_t size = 1024 + side.styleText.size() + 2 * cssName.size() + dateText.size();
    const std::size_t blockFixed =
        64 + words.selectorLabel.size() + words.nameLabel.size() + side.blockText.size();
    size += selectors.count() * blockFixed + 2 * selectors.textSize();
    if (blockColors) size += kContrastRule.size() + selectors.count() * 128;
    if (isFavouritesCSSName(cssName)) {
        const std::size_t named = std::min(selectors.count(), favourites.size());
        for (std::size_t i = 0; i < named; ++i) size += favourites.name(i).size();
    }
    return size;
}

template <class Selectors, class Names>
std::string formatNamedPage(Selectors&& selectors, std::string_view cssName,
                            std::string_view dateText, const PageSideTexts& side,
                            const Names& favourites, const BlockColors& blockColors) {
    std::string out;
    out.reserve(pageSizeHint(selectors, cssName, dateText, side, favourites, blockColors));
    StringSink sink{out};
    appendNamedPage(sink, selectors, cssName, dateText, side, favourites, blockColors);
    return out;
}

template <class Sink, class Selectors>
void appendPage(Sink& out, Selectors& selectors, std::string_view cssName,
                std::string_view dateText, const PageSideTexts& side,
                const std::vector<FavItem>* favourites, const BlockColors& blockColors) {
    if (favourites != nullptr)
        appendNamedPage(out, selectors, cssName, dateText, side, FavItemNames{*favourites},
                        blockColors);
    else
        appendNamedPage(out, selectors, cssName, dateText, side, NoNames{}, blockColors);
}

template <class Selectors>
std::string formatPage(Selectors&& selectors, std::string_view cssName, std::string_view dateText,
                       const PageSideTexts& side, const std::vector<FavItem>* favourites,
                       const BlockColors& blockColors) {
    if (favourites != nullptr)
        return formatNamedPage(selectors, cssName, dateText, side, FavItemNames{*favourites},
                               blockColors);
    return formatNamedPage(selectors, cssName, dateText, side, NoNames{}, blockColors);
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A declaration's value: after the colon, without the ";" and the blanks around.
std::string_view declarationValue(std::string_view text) {
    text = trimBlanks(text);
    while (!text.empty() && text.back() == ';')
        text = trimTrailingBlanks(text.substr(0, text.size() - 1));
    return text;
}

}  // namespace

std::vector<std::string> selectorNamesFromText(std::string_view cssText) {
    // Only lines that start with "." can give a name, and such a line can only equal, ignoring
    // case, another one that starts with "." too: sorting and dropping twins among them alone
    // gives the same names as doing it over every line, for a fraction of the work.
    std::vector<std::string_view> lines;
    forEachLine(cssText, [&](std::string_view line) {
        if (!line.empty() && line[0] == '.') lines.push_back(line);
    });
    // Stable, so of lines equal but for case the one met first in the file is kept.
    std::stable_sort(lines.begin(), lines.end(), [](std::string_view a, std::string_view b) {
        return compareIgnoringAsciiCase(a, b) < 0;
    });
    lines.erase(std::unique(lines.begin(), lines.end(),
                            [](std::string_view a, std::string_view b) {
                                return compareIgnoringAsciiCase(a, b) == 0;
                            }),
                lines.end());

    std::vector<std::string> names;
    names.reserve(lines.size());
    for (std::string_view line : lines) {
        std::string_view name = trimTrailingBlanks(line);
        if (endsWithSingleByte(name, '{'))
            name = trimTrailingBlanks(name.substr(1, name.size() - 2));
        names.emplace_back(name);
    }
    return names;
}

std::vector<std::string> readSelectorNames(const std::filesystem::path& cssPath) {
    return selectorNamesFromText(readFileBytes(cssPath));
}

std::string xmlEscaped(std::string_view cp932Text) {
    std::string out;
    out.reserve(cp932Text.size());
    StringSink sink{out};
    appendXmlEscaped(sink, cp932Text);
    return out;
}

PageSideTexts readPageSideTexts(const std::filesystem::path& programFolder) {
    return readPageSideTexts(programFolder / "emb.txt", programFolder / "base.css");
}

PageSideTexts readPageSideTexts(const std::filesystem::path& embPath,
                                const std::filesystem::path& baseCssPath) {
    PageSideTexts side;
    side.blockText = joinLines(readFileBytes(embPath), "<br />");
    side.styleText = joinLines(readFileBytes(baseCssPath), {});
    return side;
}

std::optional<ColorValue> pageColorValue(std::string_view colorText) {
    if (colorText.size() != 7 || colorText[0] != '#') return std::nullopt;
    if (!std::all_of(colorText.begin() + 1, colorText.end(), isHexDigit)) return std::nullopt;
    return hexToColor(colorText);
}

std::optional<ColorValuePair> pagePairColors(std::string_view background,
                                             std::string_view textColor) {
    const auto back = pageColorValue(background);
    const auto text = pageColorValue(textColor);
    if (!back || !text) return std::nullopt;
    return ColorValuePair{*back, *text};
}

std::string contrastLineText(ColorValuePair pair) {
    std::string text;
    StringSink sink{text};
    appendContrastWords(sink, pair);
    return text;
}

std::vector<std::optional<ColorValuePair>> declaredBlockColors(
    std::string_view cssText, const std::vector<std::string>& selectors) {
    struct Declared {
        std::string_view background, textColor;
    };
    // Keyed by the class name exactly: a browser matches class names by their case.
    std::unordered_map<std::string_view, Declared> rules;
    Declared* rule = nullptr;
    forEachLine(cssText, [&](std::string_view line) {
        // Rule lines as selectorNamesFromText reads them.
        if (!line.empty() && line[0] == '.') {
            const std::string_view head = trimTrailingBlanks(line);
            rule = endsWithSingleByte(head, '{')
                       ? &rules[trimTrailingBlanks(head.substr(1, head.size() - 2))]
                       : nullptr;
            return;
        }
        if (rule == nullptr) return;
        std::string_view text = trimBlanks(line);
        const bool closes = endsWithSingleByte(text, '}');
        if (closes) text = text.substr(0, text.size() - 1);
        const std::size_t colon = text.find(':');
        if (colon != std::string_view::npos) {
            const std::string_view property = trimBlanks(text.substr(0, colon));
            // A later declaration wins, as in the browser.
            if (equalsIgnoringAsciiCase(property, "background-color"))
                rule->background = declarationValue(text.substr(colon + 1));
            else if (equalsIgnoringAsciiCase(property, "color"))
                rule->textColor = declarationValue(text.substr(colon + 1));
        }
        if (closes) rule = nullptr;
    });
    std::vector<std::optional<ColorValuePair>> colors;
    colors.reserve(selectors.size());
    for (const std::string& selector : selectors) {
        const auto found = rules.find(selector);
        colors.push_back(found == rules.end()
                             ? std::nullopt
                             : pagePairColors(found->second.background, found->second.textColor));
    }
    return colors;
}

std::string formatHTML(const std::vector<std::string>& selectors, std::string_view cssName,
                       std::string_view dateText, const PageSideTexts& side,
                       const std::vector<FavItem>* favourites, const BlockColors& blockColors) {
    return formatPage(GivenSelectors(selectors), cssName, dateText, side, favourites, blockColors);
}

std::string formatHTML(std::string_view baseSelectorName, std::size_t blockCount,
                       std::string_view cssName, std::string_view dateText,
                       const PageSideTexts& side, const std::vector<FavItem>* favourites,
                       const BlockColors& blockColors) {
    return formatPage(NumberedSelectors(baseSelectorName, blockCount), cssName, dateText, side,
                      favourites, blockColors);
}

void writeHTML(AtomicFileWriter& out, const std::vector<std::string>& selectors,
               std::string_view cssName, std::string_view dateText, const PageSideTexts& side,
               const std::vector<FavItem>* favourites, const BlockColors& blockColors) {
    GivenSelectors given(selectors);
    appendPage(out, given, cssName, dateText, side, favourites, blockColors);
}

void writeHTML(AtomicFileWriter& out, std::string_view baseSelectorName, std::size_t blockCount,
               std::string_view cssName, std::string_view dateText, const PageSideTexts& side,
               const std::vector<FavItem>* favourites, const BlockColors& blockColors) {
    NumberedSelectors numbered(baseSelectorName, blockCount);
    appendPage(out, numbered, cssName, dateText, side, favourites, blockColors);
}

void writeHTML(AtomicFileWriter& out, const std::vector<std::string>& selectors,
               std::string_view cssName, std::string_view dateText, const PageSideTexts& side,
               const FavList& favourites, const BlockColors& blockColors) {
    GivenSelectors given(selectors);
    appendNamedPage(out, given, cssName, dateText, side, FavListNames{favourites}, blockColors);
}

void writeHTML(AtomicFileWriter& out, std::string_view baseSelectorName, std::size_t blockCount,
               std::string_view cssName, std::string_view dateText, const PageSideTexts& side,
               const FavList& favourites, const BlockColors& blockColors) {
    NumberedSelectors numbered(baseSelectorName, blockCount);
    appendNamedPage(out, numbered, cssName, dateText, side, FavListNames{favourites}, blockColors);
}

void generateHTML(const std::vector<std::string>& selectors, std::string_view cssName,
                  const std::filesystem::path& pagePath, const std::filesystem::path& programFolder,
                  std::string_view dateText, const std::vector<FavItem>* favourites,
                  const BlockColors& blockColors) {
    // The side files first: one that cannot be read leaves no page behind.
    const PageSideTexts side = readPageSideTexts(programFolder);
    AtomicFileWriter out(pagePath);
    writeHTML(out, selectors, cssName, dateText, side, favourites, blockColors);
    out.commit();
}

void generateHTML(std::string_view baseSelectorName, std::size_t blockCount,
                  std::string_view cssName, const std::filesystem::path& pagePath,
                  const std::filesystem::path& programFolder, std::string_view dateText,
                  const std::vector<FavItem>* favourites, const BlockColors& blockColors) {
    const PageSideTexts side = readPageSideTexts(programFolder);
    AtomicFileWriter out(pagePath);
    writeHTML(out, baseSelectorName, blockCount, cssName, dateText, side, favourites, blockColors);
    out.commit();
}

void generateHTML(const std::vector<std::string>& selectors, std::string_view cssName,
                  const std::filesystem::path& pagePath, const std::filesystem::path& programFolder,
                  std::string_view dateText, const FavList& favourites,
                  const BlockColors& blockColors) {
    const PageSideTexts side = readPageSideTexts(programFolder);
    AtomicFileWriter out(pagePath);
    writeHTML(out, selectors, cssName, dateText, side, favourites, blockColors);
    out.commit();
}

void generateHTML(std::string_view baseSelectorName, std::size_t blockCount,
                  std::string_view cssName, const std::filesystem::path& pagePath,
                  const std::filesystem::path& programFolder, std::string_view dateText,
                  const FavList& favourites, const BlockColors& blockColors) {
    const PageSideTexts side = readPageSideTexts(programFolder);
    AtomicFileWriter out(pagePath);
    writeHTML(out, baseSelectorName, blockCount, cssName, dateText, side, favourites, blockColors);
    out.commit();
}

}  // namespace pigmix
