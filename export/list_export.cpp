#include "export/list_export.h"

#include "export/css_writer.h"
#include "export/export_names.h"
#include "export/html_writer.h"
#include "text/atomic_writer.h"
#include "text/cp932.h"
#include "text/file_io.h"

namespace pigmix {

std::filesystem::path programFilePath(const std::filesystem::path& programFolder,
                                      std::string_view cp932Name) {
    // The name is joined without being tested, and an absolute name would replace the folder under
    // operator/. Names from the settings therefore go through checkExportName before anything is
    // written to the path.
    return programFolder / std::filesystem::path(decodeCp932(cp932Name));
}

void checkExportName(const ExportContext& context, std::string_view cp932Name) {
    const std::vector<std::string> own = context.ownFileNames.empty()
                                             ? programOwnFileNames(context.settingsPath)
                                             : context.ownFileNames;
    const auto path = programFilePath(context.programFolder, cp932Name);
    // An empty string means the name is acceptable; otherwise it holds the reason that ends the
    // error message.
    std::string problem = exportNameProblem(cp932Name, own);
    // Runs only while no problem is known, so a reason found from the name itself is kept.
    // Comparing the files on disk catches what comparing names cannot, such as a link in the
    // folder that leads to one of the program's files.
    for (std::size_t i = 0; problem.empty() && i < own.size(); ++i) {
        std::error_code ignored;
        // With an error code, equivalent returns false instead of throwing when a file does not
        // exist, so a name not yet in use passes.
        if (std::filesystem::equivalent(path, context.programFolder / own[i], ignored))
            problem = "pigmix 自身のファイル " + own[i] + " です。";
    }
    if (!problem.empty())
        throw FileError("ファイル " + path.string() + " を作成できません。" + problem);
}

namespace {

// Entry i's colours as its block shows them, for either kind of list.
std::optional<ColorValuePair> pairColorsAt(const std::vector<ColorPair>& entries, std::size_t i) {
    return pagePairColors(entries[i].background, entries[i].textColor);
}
std::optional<ColorValuePair> pairColorsAt(const std::vector<FavItem>& favourites, std::size_t i) {
    return pagePairColors(favourites[i].colors.background, favourites[i].colors.textColor);
}
// Taken for list types without an overload above; the list must offer background(i) and
// textColor(i). For the two vector types the plain functions win, since overload resolution
// prefers them to an equally good template.
template <class CompactList>
std::optional<ColorValuePair> pairColorsAt(const CompactList& list, std::size_t i) {
    return pagePairColors(list.background(i), list.textColor(i));
}

template <class List>
BlockColors blockColorsOf(const ExportContext& context, const List& list) {
    if (!context.contrastLines) return {};
    // Holds a reference to the list, not a copy, so the result must not be used after the list is
    // gone.
    return [&list](std::size_t i) -> std::optional<ColorValuePair> {
        // The block count comes from the caller and may exceed this list. With "fav.css" as the
        // sheet name, 5 temporary entries and 3 favourites, blocks 3 and 4 get no colours instead
        // of reading past the end.
        if (i >= list.size()) return std::nullopt;
        return pairColorsAt(list, i);
    };
}

// The side files are read before the page is opened: a missing one leaves the page unwritten.
template <class Names>
void writePage(const ExportContext& context, const std::filesystem::path& pagePath,
               const Names& names, const auto& writeBody) {
    const PageSideTexts side = readPageSideTexts(
        context.embPath.empty() ? context.programFolder / "emb.txt" : context.embPath,
        context.baseCssPath.empty() ? context.programFolder / "base.css" : context.baseCssPath);
    AtomicFileWriter out(pagePath);
    writeBody(out, side, names);
    // Reached only when writeBody returns normally; an exception while the page is being written
    // skips the commit.
    out.commit();
}

// What generateHTML takes for the names of a favourites page.
const std::vector<FavItem>* pageNames(const std::vector<FavItem>& favourites) {
    return &favourites;
}
const FavList& pageNames(const FavList& favourites) { return favourites; }

template <class Entries, class Favourites>
void writeTempCSS(const ExportContext& context, std::string_view cssName, const Entries& entries,
                  const Favourites& favourites) {
    checkExportName(context, cssName);
    const auto path = programFilePath(context.programFolder, cssName);
    // The name, not the caller, picks the list: under the favourites name the entries are ignored.
    if (isFavouritesCSSName(cssName))
        generateCSS(path, favourites, context.baseSelectorName, context.dateText);
    else
        generateCSS(path, entries, context.baseSelectorName, context.dateText);
}

template <class Entries, class Favourites>
std::filesystem::path writeSheetAndPage(const ExportContext& context, const Entries& entries,
                                        const Favourites& favourites, std::string_view cssName,
                                        std::string_view htmlName, std::size_t blockCount) {
    // Both names first: a refused page name leaves the style sheet unwritten too.
    checkExportName(context, cssName);
    checkExportName(context, htmlName);
    // Checks cssName a second time, because generateTempCSS reaches the same function directly.
    // The page comes after this step, so a side file that cannot be read stops the export with the
    // sheet already written.
    writeTempCSS(context, cssName, entries, favourites);
    const auto pagePath = programFilePath(context.programFolder, htmlName);
    // The blocks show the colours of the sheet just written.
    const BlockColors colors = isFavouritesCSSName(cssName) ? blockColorsOf(context, favourites)
                                                            : blockColorsOf(context, entries);
    // The page's class names are those the sheet numbers: counted, never built one by one.
    writePage(context, pagePath, pageNames(favourites),
              [&](AtomicFileWriter& out, const PageSideTexts& side, const auto& names) {
                  writeHTML(out, context.baseSelectorName, blockCount, cssName, context.dateText,
                            side, names, colors);
              });
    return pagePath;
}

// A page for the classes of a sheet on disk, coloured as the sheet declares them.
template <class Names>
void writePageOfSheet(const ExportContext& context, std::string_view cssText,
                      std::string_view cssName, const std::filesystem::path& pagePath,
                      const Names& names) {
    // These selectors decide how many blocks the page has and what they are called; no list is
    // consulted for that.
    const std::vector<std::string> selectors = selectorNamesFromText(cssText);
    std::vector<std::optional<ColorValuePair>> declared;
    BlockColors colors;
    if (context.contrastLines) {
        declared = declaredBlockColors(cssText, selectors);
        // Indexes without a bounds check, so `declared` needs an element for every block that is
        // asked about. It is declared outside the if because the function refers to it until
        // writePage returns.
        colors = [&declared](std::size_t i) { return declared[i]; };
    }
    writePage(context, pagePath, names,
              [&](AtomicFileWriter& out, const PageSideTexts& side, const auto& pageNames) {
                  writeHTML(out, selectors, cssName, context.dateText, side, pageNames, colors);
              });
}

template <class Favourites>
void writeFavPage(const ExportContext& context, const Favourites& favourites) {
    // The bytes read from the sheet are a temporary that lives until this whole call ends, so the
    // views into them stay valid. The favourites passed in supply names only; colours come from
    // the sheet.
    writePageOfSheet(
        context, readFileBytes(programFilePath(context.programFolder, kFavouritesCSSName)),
        kFavouritesCSSName, programFilePath(context.programFolder, kFavouritesHTMLName),
        pageNames(favourites));
}

}  // namespace

void generateTempCSS(const ExportContext& context, std::string_view cssName,
                     const std::vector<ColorPair>& entries,
                     const std::vector<FavItem>& favourites) {
    writeTempCSS(context, cssName, entries, favourites);
}

void generateTempCSS(const ExportContext& context, std::string_view cssName,
                     const PairList& entries, const FavList& favourites) {
    writeTempCSS(context, cssName, entries, favourites);
}

void generateFavCSS(const ExportContext& context, const std::vector<FavItem>& favourites) {
    generateCSS(programFilePath(context.programFolder, kFavouritesCSSName), favourites,
                context.baseSelectorName, context.dateText);
}

void generateFavCSS(const ExportContext& context, const FavList& favourites) {
    generateCSS(programFilePath(context.programFolder, kFavouritesCSSName), favourites,
                context.baseSelectorName, context.dateText);
}

std::filesystem::path generateCSSAndHTML(const ExportContext& context,
                                         const std::vector<ColorPair>& entries,
                                         const std::vector<FavItem>& favourites,
                                         std::string_view cssName, std::string_view htmlName,
                                         std::size_t blockCount) {
    return writeSheetAndPage(context, entries, favourites, cssName, htmlName, blockCount);
}

std::filesystem::path generateCSSAndHTML(const ExportContext& context, const PairList& entries,
                                         const FavList& favourites, std::string_view cssName,
                                         std::string_view htmlName, std::size_t blockCount) {
    return writeSheetAndPage(context, entries, favourites, cssName, htmlName, blockCount);
}

void generateCSSAndHTML(const ExportContext& context, const std::vector<ColorPair>& entries,
                        const std::vector<FavItem>& favourites, std::string_view cssName,
                        std::string_view htmlName) {
    // The block count is the number of temporary entries even when cssName selects the favourites.
    writeSheetAndPage(context, entries, favourites, cssName, htmlName, entries.size());
}

void generateCSSAndHTML(const ExportContext& context, const PairList& entries,
                        const FavList& favourites, std::string_view cssName,
                        std::string_view htmlName) {
    writeSheetAndPage(context, entries, favourites, cssName, htmlName, entries.size());
}

void generateCSSAndHTML(const ExportContext& context, const std::vector<FavItem>& favourites) {
    // The empty vector only fills the parameter: with the favourites sheet name, both the sheet
    // and the block colours are taken from `favourites`.
    writeSheetAndPage(context, std::vector<ColorPair>{}, favourites, kFavouritesCSSName,
                      kFavouritesHTMLName, favourites.size());
}

void generateCSSAndHTML(const ExportContext& context, const FavList& favourites) {
    writeSheetAndPage(context, PairList{}, favourites, kFavouritesCSSName, kFavouritesHTMLName,
                      favourites.size());
}

std::filesystem::path generateHTMLForStyleSheet(const ExportContext& context,
                                                const std::filesystem::path& cssPath,
                                                std::string_view cssName) {
    std::filesystem::path pagePath = cssPath;
    // Only the last extension is replaced: "site.min.css" gives "site.min.html", and a name
    // without one, "theme", gives "theme.html".
    pagePath.replace_extension(".html");
    // The sheet is read before the check, as it always was: a missing sheet is reported as
    // such first.
    const std::string cssText = readFileBytes(cssPath);
    // A sheet chosen under "all files" may itself be the .html file (or a link to it): the
    // page would replace the very file the user picked.
    std::error_code ignored;
    // False when the page does not exist yet, so a first export goes on. Choosing "site.html"
    // makes both paths equal and is refused here, before writePage opens the target.
    if (std::filesystem::equivalent(cssPath, pagePath, ignored))
        throw FileError("ファイル " + pagePath.string() +
                        " を作成できません。ベースとなる CSS ファイルと同じファイルです。");
    // Null stands for no favourites' names, as this page belongs to no list.
    writePageOfSheet(context, cssText, cssName, pagePath, nullptr);
    return pagePath;
}

void generateFavHTML(const ExportContext& context, const std::vector<FavItem>& favourites) {
    writeFavPage(context, favourites);
}

void generateFavHTML(const ExportContext& context, const FavList& favourites) {
    writeFavPage(context, favourites);
}

void generatePage(const ExportContext& context, const PairList& entries, const FavList& favourites,
                  std::string_view cssName, const std::filesystem::path& pagePath) {
    const bool favouritesPage = isFavouritesCSSName(cssName);
    const std::size_t blockCount = favouritesPage ? favourites.size() : entries.size();
    const BlockColors colors =
        favouritesPage ? blockColorsOf(context, favourites) : blockColorsOf(context, entries);
    writePage(context, pagePath, favourites,
              [&](AtomicFileWriter& out, const PageSideTexts& side, const FavList& names) {
                  writeHTML(out, context.baseSelectorName, blockCount, cssName, context.dateText,
                            side, names, colors);
              });
}

}  // namespace pigmix
