#include "export/list_export.h"

#include "export/css_writer.h"
#include "export/export_names.h"
#include "export/html_writer.h"
#include "text/cp932.h"
#include "text/file_io.h"

namespace pigmix {

std::filesystem::path programFilePath(const std::filesystem::path& programFolder,
                                      std::string_view cp932Name) {
    return programFolder / std::filesystem::path(decodeCp932(cp932Name));
}

void checkExportName(const ExportContext& context, std::string_view cp932Name) {
    const std::vector<std::string> own = programOwnFileNames(context.settingsPath);
    const auto path = programFilePath(context.programFolder, cp932Name);
    std::string problem = exportNameProblem(cp932Name, own);
    for (std::size_t i = 0; problem.empty() && i < own.size(); ++i) {
        std::error_code ignored;
        if (std::filesystem::equivalent(path, context.programFolder / own[i], ignored))
            problem = "pigmix 自身のファイル " + own[i] + " です。";
    }
    if (!problem.empty())
        throw FileError("ファイル " + path.string() + " を作成できません。" + problem);
}

void generateTempCSS(const ExportContext& context, std::string_view cssName,
                     const std::vector<ColorPair>& entries,
                     const std::vector<FavItem>& favourites) {
    checkExportName(context, cssName);
    const auto path = programFilePath(context.programFolder, cssName);
    if (isFavouritesCSSName(cssName))
        generateCSS(path, favourites, context.baseSelectorName, context.dateText);
    else
        generateCSS(path, entries, context.baseSelectorName, context.dateText);
}

void generateFavCSS(const ExportContext& context, const std::vector<FavItem>& favourites) {
    generateCSS(programFilePath(context.programFolder, kFavouritesCSSName), favourites,
                context.baseSelectorName, context.dateText);
}

std::filesystem::path generateCSSAndHTML(const ExportContext& context,
                                         const std::vector<ColorPair>& entries,
                                         const std::vector<FavItem>& favourites,
                                         std::string_view cssName, std::string_view htmlName,
                                         std::size_t blockCount) {
    // Both names first: a refused page name leaves the style sheet unwritten too.
    checkExportName(context, cssName);
    checkExportName(context, htmlName);
    generateTempCSS(context, cssName, entries, favourites);
    const auto pagePath = programFilePath(context.programFolder, htmlName);
    // The page's class names are those the sheet numbers: counted, never built one by one.
    generateHTML(context.baseSelectorName, blockCount, cssName, pagePath, context.programFolder,
                 context.dateText, &favourites);
    return pagePath;
}

void generateCSSAndHTML(const ExportContext& context, const std::vector<ColorPair>& entries,
                        const std::vector<FavItem>& favourites, std::string_view cssName,
                        std::string_view htmlName) {
    generateCSSAndHTML(context, entries, favourites, cssName, htmlName, entries.size());
}

void generateCSSAndHTML(const ExportContext& context, const std::vector<FavItem>& favourites) {
    generateCSSAndHTML(context, {}, favourites, kFavouritesCSSName, kFavouritesHTMLName,
                       favourites.size());
}

std::filesystem::path generateHTMLForStyleSheet(const ExportContext& context,
                                                const std::filesystem::path& cssPath,
                                                std::string_view cssName) {
    std::filesystem::path pagePath = cssPath;
    pagePath.replace_extension(".html");
    const std::vector<std::string> selectors = readSelectorNames(cssPath);
    // A sheet chosen under "all files" may itself be the .html file (or a link to it): the
    // page would replace the very file the user picked.
    std::error_code ignored;
    if (std::filesystem::equivalent(cssPath, pagePath, ignored))
        throw FileError("ファイル " + pagePath.string() +
                        " を作成できません。ベースとなる CSS ファイルと同じファイルです。");
    generateHTML(selectors, cssName, pagePath, context.programFolder, context.dateText, nullptr);
    return pagePath;
}

void generateFavHTML(const ExportContext& context, const std::vector<FavItem>& favourites) {
    generateHTML(readSelectorNames(programFilePath(context.programFolder, kFavouritesCSSName)),
                 kFavouritesCSSName, programFilePath(context.programFolder, kFavouritesHTMLName),
                 context.programFolder, context.dateText, &favourites);
}

}  // namespace pigmix
