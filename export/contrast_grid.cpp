#include "export/contrast_grid.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "core/contrast.h"
#include "export/html_writer.h"
#include "text/atomic_writer.h"
#include "text/file_io.h"

namespace pigmix {

namespace {

// Distinct colours in the order first met, up to `max`; `cut` when more were there.
class Distinct {
  public:
    explicit Distinct(std::size_t max) : max_(max) {}
    void add(ColorValue c, std::vector<ColorValue>& into, bool& cut) {
        if (seen_.count(c)) return;
        if (into.size() >= max_) {
            cut = true;
            return;
        }
        seen_.insert(c);
        into.push_back(c);
    }

  private:
    std::size_t max_;
    std::unordered_set<ColorValue> seen_;
};

template <class List>
ContrastGrid gridOf(const List& list, std::size_t maxColors) {
    ContrastGrid grid;
    Distinct backgrounds(maxColors), texts(maxColors);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::optional<ColorValuePair> pair =
            pagePairColors(list.background(i), list.textColor(i));
        if (!pair) continue;
        backgrounds.add(pair->background, grid.backgrounds, grid.cut);
        texts.add(pair->text, grid.texts, grid.cut);
    }
    return grid;
}

std::string cssHex(ColorValue c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", redOf(c), greenOf(c), blueOf(c));
    return text;
}

// Text of the page's own words: markup characters as entities.
std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

const char kStyle[] =
    "body{font-family:sans-serif;margin:1em;background:#fff;color:#000}\n"
    "table{border-collapse:collapse}\n"
    "th,td{border:1px solid #767676;padding:4px;text-align:center;vertical-align:top}\n"
    "th{background:#fff;color:#000;font-weight:normal;font-family:monospace}\n"
    ".swatch{display:inline-block;width:1em;height:1em;border:1px solid #000;"
    "vertical-align:middle;margin-right:4px}\n"
    ".sample{display:block;font-size:1.25em;padding:2px 0}\n"
    ".verdict{display:block;background:#fff;color:#000;font-size:0.8em;padding:1px 3px;"
    "white-space:nowrap}\n"
    "td.fail{outline:3px dashed #b01c1c;outline-offset:-3px}\n"
    "td.fail .verdict{background:#b01c1c;color:#fff;font-weight:bold}\n";

void appendHeader(std::string& page, ColorValue c) {
    const std::string hex = cssHex(c);
    page += "<span class=\"swatch\" style=\"background:" + hex + "\"></span>" + hex;
}

}  // namespace

ContrastGrid contrastGridOf(const PairList& entries, std::size_t maxColors) {
    return gridOf(entries, maxColors);
}

ContrastGrid contrastGridOf(const FavList& favourites, std::size_t maxColors) {
    return gridOf(favourites, maxColors);
}

std::string contrastGridPage(const ContrastGrid& grid, const ContrastGridTexts& texts) {
    std::string page;
    page += "<!DOCTYPE html>\n<html lang=\"" + texts.language + "\">\n<head>\n<meta charset=\"utf-8\">\n";
    page += "<title>" + escaped(texts.title) + "</title>\n";
    page += std::string("<style>\n") + kStyle + "</style>\n</head>\n<body>\n";
    page += "<h1>" + escaped(texts.title) + "</h1>\n";
    if (grid.cut) {
        std::string note = texts.cut;
        const std::size_t at = note.find("%1");
        const std::size_t count = std::max(grid.backgrounds.size(), grid.texts.size());
        if (at != std::string::npos) note.replace(at, 2, std::to_string(count));
        page += "<p class=\"cut\">" + escaped(note) + "</p>\n";
    }
    if (grid.backgrounds.empty() || grid.texts.empty()) {
        page += "<p class=\"empty\">" + escaped(texts.empty) + "</p>\n</body>\n</html>\n";
        return page;
    }
    page += "<table>\n<thead>\n<tr><th scope=\"col\">" + escaped(texts.corner) + "</th>";
    for (ColorValue text : grid.texts) {
        page += "<th scope=\"col\">";
        appendHeader(page, text);
        page += "</th>";
    }
    page += "</tr>\n</thead>\n<tbody>\n";
    for (ColorValue background : grid.backgrounds) {
        page += "<tr><th scope=\"row\">";
        appendHeader(page, background);
        page += "</th>";
        for (ColorValue text : grid.texts) {
            const double ratio = contrastRatio(background, text);
            const bool aa = meetsAA(ratio, TextSize::Normal);
            const bool aaa = meetsAAA(ratio, TextSize::Normal);
            page += aa ? "<td" : "<td class=\"fail\"";
            page += " style=\"background:" + cssHex(background) + ";color:" + cssHex(text) + "\">";
            page += "<span class=\"sample\">Aa</span><span class=\"verdict\">";
            page += contrastRatioText(ratio);
            page += aa ? " AA ✓" : " AA ✗";
            page += aaa ? " AAA ✓" : " AAA ✗";
            if (!aa) page += " " + escaped(texts.fail);
            page += "</span></td>";
        }
        page += "</tr>\n";
    }
    page += "</tbody>\n</table>\n</body>\n</html>\n";
    return page;
}

bool writeContrastGrid(const std::filesystem::path& file, const ContrastGrid& grid,
                       const ContrastGridTexts& texts, std::string* problem) {
    try {
        AtomicFileWriter out(file);
        out.append(contrastGridPage(grid, texts));
        out.commit();
        return true;
    } catch (const FileError& error) {
        if (problem) *problem = error.what();
        return false;
    }
}

}  // namespace pigmix
