#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/contrast.h"
#include "lists/fav_file.h"
#include "lists/fav_list.h"

namespace pigmix {

class AtomicFileWriter;

// The class names of a style sheet's text, for its sample page. The lines are sorted without
// regard to case and a line equal, ignoring case, to an earlier one is dropped (the first
// spelling in the file is kept). "Ignoring case" and the order are fixed rather than taken
// from the locale: ASCII letters fold to lower case (the bytes of double-byte CP932
// characters stay as they are), then the texts compare byte by byte as unsigned values, so
// digits and "_" sort before letters and the zero-padded numbers of a generated sheet come
// out in numeric order. Of the sorted lines, those that start with "." count: trailing blanks
// go, and a line ending in "{" loses its dot and its brace (and the blanks before the brace);
// any other such line is returned whole, dot included.
std::vector<std::string> selectorNamesFromText(std::string_view cssText);

// selectorNamesFromText of the file; throws FileError "ファイル %s は開けません".
std::vector<std::string> readSelectorNames(const std::filesystem::path& cssPath);

// Text written into markup: "&", "<", ">" and '"' as entities, and what no XML document may
// hold (control characters other than tab, bytes that are no CP932 character) as "?", so the
// page stays well-formed whatever the data holds.
std::string xmlEscaped(std::string_view cp932Text);

// A colour text as the page's contrast line takes it: "#" and six hex digits in either case,
// the one form a browser reads as the same colour hexToColor gives. Anything else (which the
// browser would not show as that colour, or at all) gives none.
std::optional<ColorValue> pageColorValue(std::string_view colorText);
// Both halves of a pair, or none when either is no such text.
std::optional<ColorValuePair> pagePairColors(std::string_view background,
                                             std::string_view textColor);

// The words of a block's contrast line, as CP932 bytes: the WCAG ratio as contrastRatioText
// shows it and the AA and AAA results for normal and large text, ○ for met and × for not:
// "コントラスト比 4.54:1　AA 通常 ○ 大 ○　AAA 通常 × 大 ○".
std::string contrastLineText(ColorValuePair pair);

// The colours block i shows, for its contrast line, or none for a block without one. An empty
// function means a page without contrast lines: exactly the page without the option. With one,
// the head gains the rule of the lines' box (class "pigmix-contrast", before base.css's text,
// so base.css may restyle it), and each block that has colours gets
// <div class="pigmix-contrast">contrastLineText</div> between its heading and its sample text.
using BlockColors = std::function<std::optional<ColorValuePair>(std::size_t block)>;

// The colours a style sheet declares for each of `selectors` (as selectorNamesFromText gives
// them): of the rules that open with a line ".<name> {", the last "background-color" and
// "color" declarations, each on a line of its own. None for a name without a rule, without
// both declarations, or with a value pageColorValue does not take.
std::vector<std::optional<ColorValuePair>> declaredBlockColors(
    std::string_view cssText, const std::vector<std::string>& selectors);

// The two side files of the page, read from the program folder at every export.
struct PageSideTexts {
    std::string blockText;  // emb.txt: "<br />" after each line, CR LF between, trimmed
    std::string styleText;  // base.css: lines joined with CR LF, trimmed
};

// Throws FileError "ファイル %s は開けません" for emb.txt or base.css.
PageSideTexts readPageSideTexts(const std::filesystem::path& programFolder);
// The same from the two files wherever they lie.
PageSideTexts readPageSideTexts(const std::filesystem::path& embPath,
                                const std::filesystem::path& baseCssPath);

// The page's bytes (CR LF after every line). `cssName` is the style sheet's name as CP932
// bytes, a bare file name or a full path; exactly "fav.css" turns on favourites mode, in which
// block i also shows the name of favourites[i-1], or nothing once the list has run out (also
// when `favourites` is null). Names, selectors and the CSS name are escaped for XML, and the
// link's file name for a URL as well ("%", "#", "?" and "\" percent-encoded); the side texts
// go in as the user wrote them.
std::string formatHTML(const std::vector<std::string>& selectors, std::string_view cssName,
                       std::string_view dateText, const PageSideTexts& side,
                       const std::vector<FavItem>* favourites, const BlockColors& blockColors = {});

// The page of a list of `blockCount` entries written together with its style sheet: the same
// bytes as formatHTML(generatedSelectorNames(baseSelectorName, blockCount), ...), without
// building the names.
std::string formatHTML(std::string_view baseSelectorName, std::size_t blockCount,
                       std::string_view cssName, std::string_view dateText,
                       const PageSideTexts& side, const std::vector<FavItem>* favourites,
                       const BlockColors& blockColors = {});

// The same bytes streamed into `out` (which the caller commits).
void writeHTML(AtomicFileWriter& out, const std::vector<std::string>& selectors,
               std::string_view cssName, std::string_view dateText, const PageSideTexts& side,
               const std::vector<FavItem>* favourites, const BlockColors& blockColors = {});
void writeHTML(AtomicFileWriter& out, std::string_view baseSelectorName, std::size_t blockCount,
               std::string_view cssName, std::string_view dateText, const PageSideTexts& side,
               const std::vector<FavItem>* favourites, const BlockColors& blockColors = {});
// The same with the names of the compact favourites list.
void writeHTML(AtomicFileWriter& out, const std::vector<std::string>& selectors,
               std::string_view cssName, std::string_view dateText, const PageSideTexts& side,
               const FavList& favourites, const BlockColors& blockColors = {});
void writeHTML(AtomicFileWriter& out, std::string_view baseSelectorName, std::size_t blockCount,
               std::string_view cssName, std::string_view dateText, const PageSideTexts& side,
               const FavList& favourites, const BlockColors& blockColors = {});

// Reads the side files, then streams the page atomically to `pagePath`. Throws
// FileError: "ファイル %s は開けません" for a side file (then nothing is written),
// "ファイル %s を作成できません" for the page.
void generateHTML(const std::vector<std::string>& selectors, std::string_view cssName,
                  const std::filesystem::path& pagePath, const std::filesystem::path& programFolder,
                  std::string_view dateText, const std::vector<FavItem>* favourites,
                  const BlockColors& blockColors = {});
// The same with the generated names of `blockCount` entries.
void generateHTML(std::string_view baseSelectorName, std::size_t blockCount,
                  std::string_view cssName, const std::filesystem::path& pagePath,
                  const std::filesystem::path& programFolder, std::string_view dateText,
                  const std::vector<FavItem>* favourites, const BlockColors& blockColors = {});
// Both with the names of the compact favourites list.
void generateHTML(const std::vector<std::string>& selectors, std::string_view cssName,
                  const std::filesystem::path& pagePath, const std::filesystem::path& programFolder,
                  std::string_view dateText, const FavList& favourites,
                  const BlockColors& blockColors = {});
void generateHTML(std::string_view baseSelectorName, std::size_t blockCount,
                  std::string_view cssName, const std::filesystem::path& pagePath,
                  const std::filesystem::path& programFolder, std::string_view dateText,
                  const FavList& favourites, const BlockColors& blockColors = {});

}  // namespace pigmix
