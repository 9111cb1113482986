#include "app/css_check_command.h"

#include "app/command_options.h"

#include <QFileInfo>
#include <cstdio>
#include <filesystem>

#include "export/stylesheet_check.h"
#include "text/atomic_writer.h"
#include "text/file_io.h"
#include "ui/services/file_names.h"
#include "ui/services/ui_text.h"

namespace pigmix {
namespace {

int usageMistake(const QString& message) {
    print(stderr, QStringLiteral("pigmix: ") + message + QLatin1Char('\n') +
                      uiText("使い方は pigmix --help で表示されます。") + QLatin1Char('\n'));
    return 2;
}

void write(const QString& path, std::string_view bytes) {
    AtomicFileWriter writer(toPath(QFileInfo(path).absoluteFilePath()));
    writer.append(bytes);
    writer.commit();
}

}  // namespace

int runStylesheetCheck(const QStringList& arguments) {
    QString sheetPath, reportPath, fixPath;
    double minRatio = 4.5;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (auto v = optionValue(arguments, i, QStringLiteral("--check-css"))) {
            sheetPath = *v;
        } else if (auto v = optionValue(arguments, i, QStringLiteral("--min-ratio"))) {
            const auto ratio = minRatioValue(*v);
            if (!ratio)
                return usageMistake(
                    uiText("コントラスト比 %1 は 1 から 21 の数で指定してください。").arg(*v));
            minRatio = *ratio;
        } else if (auto v = optionValue(arguments, i, QStringLiteral("--report"))) {
            reportPath = *v;
            if (reportPath.isEmpty())
                return usageMistake(uiText("--report には書き出すファイルを指定してください。"));
        } else if (auto v = optionValue(arguments, i, QStringLiteral("--fix"))) {
            fixPath = *v;
            if (fixPath.isEmpty())
                return usageMistake(uiText("--fix には書き出すファイルを指定してください。"));
        } else if (optionValue(arguments, i, QStringLiteral("--lang"))) {
            // read before the texts were made
        } else {
            return usageMistake(uiText("不明なオプションです: %1").arg(argument));
        }
    }
    if (sheetPath.isEmpty())
        return usageMistake(uiText("調べるスタイルシートを --check-css=ファイル で指定してください。"));

    std::string sheet;
    try {
        // Says why a sheet cannot be read (missing, a folder, no permission, not a plain file)
        // as the lists' readers do.
        const std::filesystem::path path = toPath(QFileInfo(sheetPath).absoluteFilePath());
        ensureReadableFile(path);
        sheet = readFileBytes(path);
    } catch (const std::exception& error) {
        print(stderr, QStringLiteral("pigmix: ") + uiMessage(QString::fromUtf8(error.what())) +
                          QLatin1Char('\n'));
        return 2;
    }
    const std::vector<CheckedRule> rules = checkStylesheet(sheet, minRatio);
    bool anyFails = false;
    for (const CheckedRule& rule : rules) anyFails = anyFails || rule.fails();
    try {
        const std::string report = stylesheetReport(rules);
        if (reportPath.isEmpty()) {
            std::fwrite(report.data(), 1, report.size(), stdout);
            std::fflush(stdout);
        } else {
            write(reportPath, report);
        }
        if (!fixPath.isEmpty()) write(fixPath, fixedStylesheet(sheet, rules, minRatio));
    } catch (const std::exception& error) {
        print(stderr, QStringLiteral("pigmix: ") + uiMessage(QString::fromUtf8(error.what())) +
                          QLatin1Char('\n'));
        return 2;
    }
    return anyFails ? 1 : 0;
}

}  // namespace pigmix
