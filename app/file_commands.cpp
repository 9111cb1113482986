#include "app/file_commands.h"

#include "app/command_options.h"
#include "app/css_check_command.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "export/app_settings.h"
#include "export/contrast_grid.h"
#include "export/css_writer.h"
#include "export/date_text.h"
#include "export/handoff_export.h"
#include "export/list_export.h"
#include "lists/fav_file.h"
#include "lists/fav_list.h"
#include "lists/pair_list.h"
#include "lists/temp_file.h"
#include "text/file_io.h"
#include "ui/services/file_names.h"
#include "ui/services/clock.h"
#include "ui/services/grid_texts.h"
#include "ui/services/handoff_summary.h"
#include "ui/services/interface_language.h"
#include "ui/services/textcodec.h"
#include "ui/services/ui_text.h"
#include "ui/session/program_folder.h"

namespace pigmix {
namespace {

constexpr const char* kFileCommandOptions[] = {"--export", "--check-css"};

struct ExportRequest {
    QString format;  // as given
    std::optional<HandoffFormat> handoff;
    ColorScheme scheme = ColorScheme::Light;
    double minRatio = 4.5;
    QString output;
    QString list;  // the list file, or empty with --favourites
    bool favourites = false;
    QString language;  // --lang
    QString error;     // a usage mistake, in the interface language once it is known
};

// Reads the arguments without making any text: the errors are phrased once the language is set.
struct ParsedArguments {
    ExportRequest request;
    enum class Problem { None, Unknown, BadFormat, BadScheme, BadRatio, NoOutput, NoList, TwoLists };
    Problem problem = Problem::None;
    QString detail;
};

ParsedArguments parse(const QStringList& arguments) {
    ParsedArguments parsed;
    ExportRequest& r = parsed.request;
    auto fail = [&](ParsedArguments::Problem problem, const QString& detail) {
        if (parsed.problem == ParsedArguments::Problem::None) {
            parsed.problem = problem;
            parsed.detail = detail;
        }
    };
    QStringList lists;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (auto v = optionValue(arguments, i, QStringLiteral("--export"))) {
            r.format = *v;
        } else if (auto v = optionValue(arguments, i, QStringLiteral("--scheme"))) {
            const auto scheme = colorSchemeNamed(v->toStdString());
            if (!scheme) fail(ParsedArguments::Problem::BadScheme, *v);
            else r.scheme = *scheme;
        } else if (auto v = optionValue(arguments, i, QStringLiteral("--min-ratio"))) {
            const auto ratio = minRatioValue(*v);
            if (!ratio) fail(ParsedArguments::Problem::BadRatio, *v);
            else r.minRatio = *ratio;
        } else if (auto v = optionValue(arguments, i, QStringLiteral("--output"))) {
            r.output = *v;
        } else if (auto v = optionValue(arguments, i, QStringLiteral("--lang"))) {
            r.language = languageCode(*v);
        } else if (argument == QLatin1String("--favourites") ||
                   argument == QLatin1String("--favorites")) {
            r.favourites = true;
        } else if (argument == QLatin1String("--")) {
            for (++i; i < arguments.size(); ++i) lists.append(arguments[i]);
        } else if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            fail(ParsedArguments::Problem::Unknown, argument);
        } else {
            lists.append(argument);
        }
    }
    r.handoff = handoffFormatNamed(r.format.toStdString());
    if (!r.handoff && r.format != QLatin1String("css") && r.format != QLatin1String("html") &&
        r.format != QLatin1String("grid"))
        fail(ParsedArguments::Problem::BadFormat, r.format);
    if (r.output.isEmpty()) fail(ParsedArguments::Problem::NoOutput, {});
    if (lists.size() + (r.favourites ? 1 : 0) > 1)
        fail(ParsedArguments::Problem::TwoLists, {});
    else if (lists.isEmpty() && !r.favourites)
        fail(ParsedArguments::Problem::NoList, {});
    if (!lists.isEmpty()) r.list = lists.first();
    return parsed;
}

QString usageError(const ParsedArguments& parsed) {
    using P = ParsedArguments::Problem;
    switch (parsed.problem) {
        case P::None: return {};
        case P::Unknown: return uiText("不明なオプションです: %1").arg(parsed.detail);
        case P::BadFormat:
            return uiText("書き出す形式 %1 は使えません (css-vars, tokens, gpl, ase, grid, css, html)。")
                .arg(parsed.detail);
        case P::BadScheme:
            return uiText("配色 %1 は使えません (light, dark, both)。").arg(parsed.detail);
        case P::BadRatio:
            return uiText("コントラスト比 %1 は 1 から 21 の数で指定してください。").arg(parsed.detail);
        case P::NoOutput: return uiText("書き出すファイルを --output で指定してください。");
        case P::NoList:
            return uiText("書き出すリストのファイルか --favourites を指定してください。");
        case P::TwoLists: return uiText("書き出すリストは一つだけ指定してください。");
    }
    return {};
}

QString nativePath(const std::filesystem::path& path) {
    return QDir::toNativeSeparators(QString::fromStdString(path.string()));
}

}  // namespace

bool isFileCommand(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) return false;
        for (const char* option : kFileCommandOptions) {
            const std::size_t n = std::strlen(option);
            if (std::strncmp(argv[i], option, n) == 0 && (argv[i][n] == '\0' || argv[i][n] == '='))
                return true;
        }
    }
    return false;
}

// --lang's value, before anything else of the command line is read.
static QString languageOption(const QStringList& arguments) {
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--")) break;
        if (auto v = optionValue(arguments, i, QStringLiteral("--lang"))) return languageCode(*v);
    }
    return {};
}

static bool asksForStylesheetCheck(const QStringList& arguments) {
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--")) break;
        if (arguments[i] == QLatin1String("--check-css") ||
            arguments[i].startsWith(QLatin1String("--check-css=")))
            return true;
    }
    return false;
}

int runFileCommand(QApplication& app, const ProgramFolder& folder, const QString& programFile) {
    const QStringList arguments = QCoreApplication::arguments();
    if (asksForStylesheetCheck(arguments)) {
        installTranslators(app, startLanguage(languageOption(arguments), folder.settingsFile()),
                           translationsFolderFor(programFile));
        return runStylesheetCheck(arguments);
    }
    const ParsedArguments parsed = parse(arguments);
    const ExportRequest& r = parsed.request;
    installTranslators(app, startLanguage(r.language, folder.settingsFile()),
                       translationsFolderFor(programFile));
    if (parsed.problem != ParsedArguments::Problem::None) {
        print(stderr, QStringLiteral("pigmix: ") + usageError(parsed) + QLatin1Char('\n') +
                          uiText("使い方は pigmix --help で表示されます。") + QLatin1Char('\n'));
        return 2;
    }
    try {
        PairList entries;
        FavList favourites;
        std::filesystem::path listPath;
        if (r.favourites) {
            listPath = toPath(folder.favFilePath());
            if (!isMissingFile(listPath)) readFavFile(listPath, favourites);
        } else {
            listPath = toPath(QFileInfo(r.list).absoluteFilePath());
            if (isMissingFile(listPath)) throwCannotOpen(listPath);
            readTempFile(listPath, entries);
        }
        const std::filesystem::path output = toPath(QFileInfo(r.output).absoluteFilePath());
        ProgramFolder::prepareToWrite(output);
        if (r.format == QLatin1String("grid")) {
            const ContrastGrid grid =
                r.favourites ? contrastGridOf(favourites) : contrastGridOf(entries);
            std::string problem;
            if (!writeContrastGrid(output, grid, contrastGridTexts(), &problem)) throw FileError(problem);
            return 0;
        }
        if (r.handoff) {
            HandoffOptions options;
            options.format = *r.handoff;
            options.scheme = r.scheme;
            options.minRatio = r.minRatio;
            options.paletteName = r.favourites ? "favourites" : listPath.stem().string();
            const HandoffReport report = r.favourites
                                             ? exportHandoff(output, options, favourites)
                                             : exportHandoff(output, options, entries);
            if (report.notColors || report.noDarkPair)
                print(stderr, QStringLiteral("pigmix: ") + handoffSummary(nativePath(output), report) +
                                  QLatin1Char('\n'));
            return 0;
        }
        // The described style sheet and page, as the menu writes them.
        AppSettings settings = defaultAppSettings();
        readSettingsFile(folder.settingsFile(), settings);
        ExportContext context{folder.exportFolder(), settings.baseSelectorName,
                              dateTimeText(toLocalDateTime(QDateTime::currentDateTime())),
                              folder.settingsFile(),
                              settings.additions.contrast.exportContrast};
        context.embPath = folder.embFile();
        context.baseCssPath = folder.baseCssFile();
        if (r.format == QLatin1String("css")) {
            if (r.favourites)
                generateCSS(output, favourites, context.baseSelectorName, context.dateText);
            else
                generateCSS(output, entries, context.baseSelectorName, context.dateText);
        } else {
            const std::string cssName =
                r.favourites ? std::string(kFavouritesCSSName) : settings.dafaultCSSName;
            generatePage(context, entries, favourites, cssName, output);
        }
        return 0;
    } catch (const std::exception& error) {
        print(stderr, QStringLiteral("pigmix: ") +
                          uiMessage(QString::fromUtf8(error.what())) + QLatin1Char('\n'));
        return 1;
    }
}

}  // namespace pigmix
