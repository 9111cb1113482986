#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "lists/fav_file.h"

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

// The two side files of the page, read from the program folder at every export.
struct PageSideTexts {
    std::string blockText;  // emb.txt: "<br />" after each line, CR LF between, trimmed
    std::string styleText;  // base.css: lines joined with CR LF, trimmed
};

// Throws FileError "ファイル %s は開けません" for emb.txt or base.css.
PageSideTexts readPageSideTexts(const std::filesystem::path& programFolder);

// The page's bytes (CR LF after every line). `cssName` is the style sheet's name as CP932
// bytes, a bare file name or a full path; exactly "fav.css" turns on favourites mode, in which
// block i also shows the name of favourites[i-1], or nothing once the list has run out (also
// when `favourites` is null). Names, selectors and the CSS name are escaped for XML, and the
// link's file name for a URL as well ("%", "#", "?" and "\" percent-encoded); the side texts
// go in as the user wrote them.
std::string formatHTML(const std::vector<std::string>& selectors, std::string_view cssName,
                       std::string_view dateText, const PageSideTexts& side,
                       const std::vector<FavItem>* favourites);

// The page of a list of `blockCount` entries written together with its style sheet: the same
// bytes as formatHTML(generatedSelectorNames(baseSelectorName, blockCount), ...), without
// building the names.
std::string formatHTML(std::string_view baseSelectorName, std::size_t blockCount,
                       std::string_view cssName, std::string_view dateText,
                       const PageSideTexts& side, const std::vector<FavItem>* favourites);

// The same bytes streamed into `out` (which the caller commits).
void writeHTML(AtomicFileWriter& out, const std::vector<std::string>& selectors,
               std::string_view cssName, std::string_view dateText, const PageSideTexts& side,
               const std::vector<FavItem>* favourites);
void writeHTML(AtomicFileWriter& out, std::string_view baseSelectorName, std::size_t blockCount,
               std::string_view cssName, std::string_view dateText, const PageSideTexts& side,
               const std::vector<FavItem>* favourites);

// Reads the side files, then streams the page atomically to `pagePath`. Throws
// FileError: "ファイル %s は開けません" for a side file (then nothing is written),
// "ファイル %s を作成できません" for the page.
void generateHTML(const std::vector<std::string>& selectors, std::string_view cssName,
                  const std::filesystem::path& pagePath, const std::filesystem::path& programFolder,
                  std::string_view dateText, const std::vector<FavItem>* favourites);
// The same with the generated names of `blockCount` entries.
void generateHTML(std::string_view baseSelectorName, std::size_t blockCount,
                  std::string_view cssName, const std::filesystem::path& pagePath,
                  const std::filesystem::path& programFolder, std::string_view dateText,
                  const std::vector<FavItem>* favourites);

}  // namespace pigmix
