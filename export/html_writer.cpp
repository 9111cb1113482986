#include "export/html_writer.h"

#include <algorithm>

#include "export/byte_text.h"
#include "export/css_writer.h"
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
};

const PageWords& pageWords() {
    static const PageWords words;
    return words;
}

bool isCp932TrailByte(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

bool isPlainXmlByte(unsigned char byte) {
    return byte >= 0x20 && byte < 0x80 && byte != '&' && byte != '<' && byte != '>' && byte != '"';
}

void appendXmlEscaped(std::string& out, std::string_view text) {
    // Most texts (generated class names) need nothing: copy them whole.
    if (std::all_of(text.begin(), text.end(),
                    [](char c) { return isPlainXmlByte(static_cast<unsigned char>(c)); })) {
        out += text;
        return;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (isCp932LeadByte(byte)) {
            if (i + 1 < text.size() && isCp932TrailByte(static_cast<unsigned char>(text[i + 1]))) {
                out += text[i];
                out += text[++i];
            } else {
                out += '?';
            }
            continue;
        }
        switch (byte) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\t':
                out += '\t';
                break;
            default:
                // Other control characters, and bytes that start no CP932 character.
                if (byte < 0x20 || byte == 0x80 || byte == 0xA0 || byte >= 0xFD)
                    out += '?';
                else
                    out += text[i];
        }
    }
}

// The file-name part of a CSS name that may be a full path.
std::string_view fileNamePart(std::string_view cssName) {
    const std::size_t slash = cssName.rfind('/');
    return slash == std::string_view::npos ? cssName : cssName.substr(slash + 1);
}

// A file name as a relative link: "%", "#" and "?" would start an escape, a fragment or a
// query, and browsers read "\" as a folder separator, so those four are percent-encoded
// (a "\" that is the trail byte of a double-byte character is part of it and stays).
void appendHref(std::string& out, std::string_view fileName) {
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

void appendLine(std::string& out, std::string_view a, std::string_view b = {},
                std::string_view c = {}) {
    out += a;
    out += b;
    out += c;
    out += kCRLF;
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
    appendXmlEscaped(out, cp932Text);
    return out;
}

PageSideTexts readPageSideTexts(const std::filesystem::path& programFolder) {
    PageSideTexts side;
    side.blockText = joinLines(readFileBytes(programFolder / "emb.txt"), "<br />");
    side.styleText = joinLines(readFileBytes(programFolder / "base.css"), {});
    return side;
}

std::string formatHTML(const std::vector<std::string>& selectors, std::string_view cssName,
                       std::string_view dateText, const PageSideTexts& side,
                       const std::vector<FavItem>* favourites) {
    const PageWords& words = pageWords();
    const bool favouritesMode = isFavouritesCSSName(cssName);
    const std::size_t favouriteCount = favourites != nullptr ? favourites->size() : 0;

    // Each block: its fixed markup, the selector twice and the block text; a name in
    // favourites mode. Escapes that lengthen a text only cost one more growth of the string.
    std::size_t size = 1024 + side.styleText.size() + 2 * cssName.size() + dateText.size();
    const std::size_t blockFixed =
        64 + words.selectorLabel.size() + words.nameLabel.size() + side.blockText.size();
    for (std::size_t i = 0; i < selectors.size(); ++i) {
        size += blockFixed + 2 * selectors[i].size();
        if (favouritesMode && i < favouriteCount) size += (*favourites)[i].name.size();
    }
    std::string out;
    out.reserve(size);

    appendLine(out, R"(<?xml version="1.0" encoding="Shift_JIS"?>)");
    appendLine(out, R"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN")");
    appendLine(out, "\t\t\t\t\t  \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">");
    appendLine(out, R"(<html xmlns="http://www.w3.org/1999/xhtml" lang="ja" xml:lang="ja">)");
    appendLine(out, "<head>");
    appendLine(out,
               R"(  <meta http-equiv="content-type" content="text/html;CHARSET=Shift_JIS" />)");
    appendLine(out, R"(  <meta http-equiv="content-style-type" content="text/css" />)");
    appendLine(out, "  <title>", words.title, "</title>");
    out += R"(  <link rel="stylesheet" type="text/css" href=")";
    appendHref(out, fileNamePart(cssName));
    appendLine(out, R"(" />)");
    appendLine(out, R"(  <style type="text/css">)");
    appendLine(out, side.styleText);
    appendLine(out, "  </style>");
    appendLine(out, "</head>");
    appendLine(out, "<body>");
    out += "<p>";
    out += words.madeOn;
    appendLine(out, dateText, "</p>");
    out += "<p>";
    out += words.baseCSS;
    appendXmlEscaped(out, cssName);
    appendLine(out, "</p>");

    // The texts between and after the selectors are the same for every block: build them once.
    const std::string selectorMiddle = "\">\r\n" + words.selectorLabel;
    const std::string nameStart = "<br />\r\n" + words.nameLabel;
    std::string blockEnd = favouritesMode ? "<br /><br />\r\n\r\n" : "<br />\r\n<br />\r\n";
    blockEnd += side.blockText;
    blockEnd += "\r\n</blockquote>\r\n\r\n";

    std::string selector;  // one buffer for every block's escaped selector
    for (std::size_t i = 0; i < selectors.size(); ++i) {
        selector.clear();
        appendXmlEscaped(selector, selectors[i]);
        out += R"(<blockquote class=")";
        out += selector;
        out += selectorMiddle;
        out += selector;
        if (favouritesMode) {
            out += nameStart;
            if (i < favouriteCount) appendXmlEscaped(out, (*favourites)[i].name);
        }
        out += blockEnd;
    }

    appendLine(out, "</body>");
    appendLine(out, "</html>");
    return out;
}

void generateHTML(const std::vector<std::string>& selectors, std::string_view cssName,
                  const std::filesystem::path& pagePath, const std::filesystem::path& programFolder,
                  std::string_view dateText, const std::vector<FavItem>* favourites) {
    const PageSideTexts side = readPageSideTexts(programFolder);
    writeFileAtomic(pagePath, formatHTML(selectors, cssName, dateText, side, favourites));
}

}  // namespace pigmix
