#include "ui/services/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QUrl>

#include "ui/services/app_info.h"
#include "ui/services/ui_text.h"

namespace pigmix {

namespace {

QString absoluteFile(const QString& argument, const QDir& working) {
    if (argument.startsWith(QLatin1String("file:"))) {
        const QUrl url(argument);
        if (url.isLocalFile()) return QDir::cleanPath(url.toLocalFile());
    }
    return QDir::cleanPath(working.absoluteFilePath(argument));
}

}  // namespace

CommandLine parseCommandLine(const QStringList& arguments, const QString& workingFolder) {
    CommandLine line;
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption lang(QStringLiteral("lang"), QString(), QStringLiteral("language"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(lang);
    // Help stays reachable however the rest of the line went wrong.
    const bool parsed =
        parser.parse(arguments.isEmpty() ? QStringList{QStringLiteral("pigmix")} : arguments);
    line.helpRequested = parser.isSet(help);
    line.versionRequested = parser.isSet(version);
    if (!parsed) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            line.error = CommandLine::Error::UnknownOption;
            const QString& name = unknown.front();
            line.errorDetail =
                (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        } else {
            line.error = CommandLine::Error::BadUsage;
            line.errorDetail = parser.errorText();
        }
        return line;
    }
    if (parser.isSet(lang)) {
        const QString value = parser.values(lang).constLast();
        line.language = languageCode(value);
        if (line.language.isEmpty()) {
            line.error = CommandLine::Error::BadLanguage;
            line.errorDetail = value;
            return line;
        }
    }
    const QDir working(workingFolder);
    for (const QString& argument : parser.positionalArguments())
        line.files.append(absoluteFile(argument, working));
    return line;
}

QString CommandLine::errorText() const {
    QString text;
    switch (error) {
        case Error::None:
            return {};
        case Error::UnknownOption:
            text = uiText("%1 というオプションはありません。").arg(errorDetail);
            break;
        case Error::BadLanguage:
            text =
                uiText("言語「%1」には対応していません。--lang には ja か en を指定してください。")
                    .arg(errorDetail);
            break;
        case Error::BadUsage:
            text = errorDetail;
            break;
    }
    return text + QLatin1Char('\n') + uiText("使い方は pigmix --help で表示されます。") +
           QLatin1Char('\n');
}

QString commandLineHelpText() {
    QString text;
    auto line = [&text](const QString& s) { text += s + QLatin1Char('\n'); };
    line(uiText("使い方: pigmix [--lang 言語] [ファイル...]"));
    line(uiText("背景色と文字色の組み合わせを作って、CSS と HTML に書き出します。"));
    line({});
    line(uiText("オプション:"));
    line(QStringLiteral("  --lang <ja|en>"));
    line(QStringLiteral("      ") +
         uiText("この起動だけ表示の言語を選びます (ja: 日本語、en: 英語)。"));
    line(QStringLiteral("  -h, --help"));
    line(QStringLiteral("      ") + uiText("この説明を表示して終わります。"));
    line(QStringLiteral("  --version"));
    line(QStringLiteral("      ") + uiText("バージョンを表示して終わります。"));
    line({});
    line(uiText("引数:"));
    line(QStringLiteral("  ") + uiText("ファイル..."));
    line(QStringLiteral("      ") + uiText("起動時に一時リストへ追加で開くファイル。"
                                           "pigmix がもう起動していれば、そちらで開きます。"));
    return text;
}

QString commandLineVersionText() {
    // kVersionText reads "Version 1.0.7"; the number is its last word.
    const QString number =
        QString::fromLatin1(app_info::kVersionText).section(QLatin1Char(' '), -1);
    return QStringLiteral("pigmix ") + number + QLatin1Char('\n');
}

}  // namespace pigmix
