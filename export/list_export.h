#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/color.h"
#include "lists/fav_file.h"
#include "lists/fav_list.h"
#include "lists/pair_list.h"

namespace pigmix {

// What every export needs beside the lists: where the program's files live, the base of the
// class names and the date text of the moment the command runs (dateTimeText).
struct ExportContext {
    std::filesystem::path programFolder;
    std::string baseSelectorName;  // CP932 bytes, as in the settings
    std::string dateText;
    // The settings file, which with the executable it is named after is never replaced (see
    // programOwnFileNames); empty for the program's usual names.
    std::filesystem::path settingsPath = {};
    // The settings' exportContrast: each block of a sample page gets its pair's contrast line
    // (see BlockColors). Off, every page is as it always was.
    bool contrastLines = false;
    // The side files the pages take in; empty for programFolder's own emb.txt and base.css.
    // An installed copy reads the user's or the shared ones (FileLocations::sideFilePath).
    std::filesystem::path embPath = {};
    std::filesystem::path baseCssPath = {};
    // The names no export may take; empty for programOwnFileNames(settingsPath). An installed
    // copy passes FileLocations::ownFileNames().
    std::vector<std::string> ownFileNames = {};
};

inline constexpr std::string_view kFavouritesHTMLName = "fav.html";

// A bare file name held as CP932 bytes (a settings value), as a path in the program folder.
// File names on disk are the UTF-8 form of the text.
std::filesystem::path programFilePath(const std::filesystem::path& programFolder,
                                      std::string_view cp932Name);

// Throws FileError "ファイル %s を作成できません。<why>" unless `cp932Name` (a name from the
// settings) names a plain file in the program folder that is not one of the program's own
// (exportNameProblem); a link in the folder to one of those is refused too.
void checkExportName(const ExportContext& context, std::string_view cp932Name);

// "CSS を生成" of the temporary list: writes programFolder/cssName. The name "fav.css" is
// reserved for the favourites, so with that name the favourites are written, name comments
// and all. A name checkExportName refuses writes nothing.
void generateTempCSS(const ExportContext& context, std::string_view cssName,
                     const std::vector<ColorPair>& entries, const std::vector<FavItem>& favourites);

// "CSS を生成" of the favourites: programFolder/fav.css.
void generateFavCSS(const ExportContext& context, const std::vector<FavItem>& favourites);

// "CSS, HTML を同時生成" of the temporary list: the style sheet as generateTempCSS writes it,
// then programFolder/htmlName with one block per temporary entry. With the style-sheet name
// "fav.css" the page is in favourites mode and shows the favourites' names. Both names are
// checked (checkExportName) before anything is written.
void generateCSSAndHTML(const ExportContext& context, const std::vector<ColorPair>& entries,
                        const std::vector<FavItem>& favourites, std::string_view cssName,
                        std::string_view htmlName);

// "CSS, HTML を同時生成" of the favourites: fav.css, then fav.html in favourites mode.
void generateCSSAndHTML(const ExportContext& context, const std::vector<FavItem>& favourites);

// Both of the above, and the browser items for any list and names: the style sheet as
// generateTempCSS writes it (its name picks the list), then programFolder/htmlName with
// `blockCount` blocks (the entries of the list being exported), in favourites mode when
// cssName is "fav.css". Returns the page's path.
std::filesystem::path generateCSSAndHTML(const ExportContext& context,
                                         const std::vector<ColorPair>& entries,
                                         const std::vector<FavItem>& favourites,
                                         std::string_view cssName, std::string_view htmlName,
                                         std::size_t blockCount);

// The page beside a style sheet the user chose: same folder and base name, ".html". Returns
// the page's path. `cssName` is what the page prints: the chosen path as CP932 bytes (being a
// full path, it never turns on favourites mode). A page that would be the chosen file itself
// is refused with FileError "ファイル %s を作成できません。..." and the file is left alone.
std::filesystem::path generateHTMLForStyleSheet(const ExportContext& context,
                                                const std::filesystem::path& cssPath,
                                                std::string_view cssName);

// "HTML を生成" of the favourites: the selectors of programFolder/fav.css as it stands, the
// page programFolder/fav.html in favourites mode.
void generateFavHTML(const ExportContext& context, const std::vector<FavItem>& favourites);

// Contrast lines: on a page written with its sheet, block i shows entry i of the list the sheet
// was written from (the favourites for "fav.css"); on a page of a sheet read back (a chosen
// one, or fav.css as it stands) each block shows the colours the sheet declares for its class
// (declaredBlockColors). Blocks without such colours get no line.

// The same exports from the compact lists, streamed from them without building a vector: the
// same checks and the same bytes as the versions above.
void generateTempCSS(const ExportContext& context, std::string_view cssName,
                     const PairList& entries, const FavList& favourites);
void generateFavCSS(const ExportContext& context, const FavList& favourites);
void generateCSSAndHTML(const ExportContext& context, const PairList& entries,
                        const FavList& favourites, std::string_view cssName,
                        std::string_view htmlName);
void generateCSSAndHTML(const ExportContext& context, const FavList& favourites);
std::filesystem::path generateCSSAndHTML(const ExportContext& context, const PairList& entries,
                                         const FavList& favourites, std::string_view cssName,
                                         std::string_view htmlName, std::size_t blockCount);
void generateFavHTML(const ExportContext& context, const FavList& favourites);

// The page "CSS, HTML を同時生成" writes beside the sheet `cssName`, written to `pagePath`
// instead of the program folder (the command line's --output): the favourites' page when
// cssName is "fav.css", else one block per temporary entry. The same bytes as the menu's page.
void generatePage(const ExportContext& context, const PairList& entries, const FavList& favourites,
                  std::string_view cssName, const std::filesystem::path& pagePath);

}  // namespace pigmix
