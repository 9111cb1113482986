#include "export/list_export.h"

#include "export/css_writer.h"
#include "export/html_writer.h"
#include "text/cp932.h"

namespace pigmix {

std::filesystem::path programFilePath(const std::filesystem::path& programFolder,
                                      std::string_view cp932Name) {
    return programFolder / std::filesystem::path(decodeCp932(cp932Name));
}

void generateTempCSS(const ExportContext& context, std::string_view cssName,
                     const std::vector<ColorPair>& entries,
                     const std::vector<FavItem>& favourites) {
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

void generateCSSAndHTML(const ExportContext& context, const std::vector<ColorPair>& entries,
                        const std::vector<FavItem>& favourites, std::string_view cssName,
                        std::string_view htmlName) {
    generateTempCSS(context, cssName, entries, favourites);
    generateHTML(generatedSelectorNames(context.baseSelectorName, entries.size()), cssName,
                 programFilePath(context.programFolder, htmlName), context.programFolder,
                 context.dateText, &favourites);
}

void generateCSSAndHTML(const ExportContext& context, const std::vector<FavItem>& favourites) {
    generateFavCSS(context, favourites);
    generateHTML(generatedSelectorNames(context.baseSelectorName, favourites.size()),
                 kFavouritesCSSName, programFilePath(context.programFolder, kFavouritesHTMLName),
                 context.programFolder, context.dateText, &favourites);
}

std::filesystem::path generateHTMLForStyleSheet(const ExportContext& context,
                                                const std::filesystem::path& cssPath,
                                                std::string_view cssName) {
    std::filesystem::path pagePath = cssPath;
    pagePath.replace_extension(".html");
    generateHTML(readSelectorNames(cssPath), cssName, pagePath, context.programFolder,
                 context.dateText, nullptr);
    return pagePath;
}

void generateFavHTML(const ExportContext& context, const std::vector<FavItem>& favourites) {
    generateHTML(readSelectorNames(programFilePath(context.programFolder, kFavouritesCSSName)),
                 kFavouritesCSSName, programFilePath(context.programFolder, kFavouritesHTMLName),
                 context.programFolder, context.dateText, &favourites);
}

}  // namespace pigmix
