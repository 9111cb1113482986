#include "ui/services/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QUrl>
#include <tuple>
#include <utility>

#include "ui/services/app_info.h"
#include "ui/services/ui_text.h"

namespace pigmix {

namespace {

QString absoluteFile(const QString& argument, const QDir& working) {
    if (argument.startsWith(QLatin1String("file:"))) {
        const QUrl url(argument);
        if (url.isLocalFile()) return QDir::cleanPath(url.toLocalFile());
    }
    // An absolute argument ignores the working folder. From /home/u, ../a.txt becomes /home/a.txt.
    return QDir::cleanPath(working.absoluteFilePath(argument));
}

// What Qt's parser found wrong when it was not an unknown option: the first option given a value
// it takes none of, or left without the value it needs. Read as the parser reads: long options
// with one or two dashes, "=value" or the next argument as a value, nothing after "--".
std::pair<CommandLine::Error, QString> usageError(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--")) break;
        if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) continue;
        const QString given = argument.section(QLatin1Char('='), 0, 0);
        const QString name = given.mid(given.startsWith(QLatin1String("--")) ? 2 : 1);
        const bool hasValue = argument.contains(QLatin1Char('='));
        if (name == QLatin1String("lang")) {
            if (hasValue) continue;
            if (i + 1 == arguments.size()) return {CommandLine::Error::MissingValue, given};
            ++i;  // its value, whatever it looks like
        } else if (hasValue) {
            return {CommandLine::Error::UnexpectedValue, given};
        }
    }
    return {CommandLine::Error::BadUsage, QString()};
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
    // The parser reads the whole line before it fails: a sound --lang still says in which
    // language to report what is wrong.
    const QStringList values = parser.values(lang);  // none for a --lang left without one
    const QString requested = values.isEmpty() ? QString() : values.constLast();
    line.language = languageCode(requested);
    if (!parsed) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            line.error = CommandLine::Error::UnknownOption;
            const QString& name = unknown.front();
            line.errorDetail =
                (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        } else {
            std::tie(line.error, line.errorDetail) = usageError(arguments);
            if (line.error == CommandLine::Error::BadUsage) line.errorDetail = parser.errorText();
        }
        return line;
    }
    if (!values.isEmpty() && line.language.isEmpty()) {
        line.error = CommandLine::Error::BadLanguage;
        line.errorDetail = requested;
        return line;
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
        case Error::MissingValue:
            text = uiText("%1 には値を付けてください。").arg(errorDetail);
            break;
        case Error::UnexpectedValue:
            text = uiText("%1 には値を付けられません。").arg(errorDetail);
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
    line(QStringLiteral("  --export=<") + uiText("形式") + QStringLiteral("> --output=<") +
         uiText("ファイル") + QStringLiteral("> [--scheme=light|dark|both] [--min-ratio=<") +
         uiText("比") + QStringLiteral(">] <") + uiText("リスト") +
         QStringLiteral(".csv | --favourites>"));
    line(QStringLiteral("      ") +
         uiText("ウィンドウを開かずにリストを書き出して終わります。形式は css-vars (CSS "
                "カスタムプロパティ)、tokens (デザイントークン)、gpl (GIMP パレット)、ase (Adobe "
                "スウォッチ)、grid (コントラスト表の HTML)、css、html です。--scheme で暗い配色を加え、--min-ratio でその比を"
                "選びます (既定は 4.5)。--favourites はお気に入りを書き出します。"));
    line(QStringLiteral("  --check-css=<") + uiText("スタイルシート") +
         QStringLiteral(".css> [--min-ratio=<") + uiText("比") + QStringLiteral(">] [--report=<") +
         uiText("ファイル") + QStringLiteral(".csv>] [--fix=<") + uiText("ファイル") +
         QStringLiteral(".css>]"));
    line(QStringLiteral("      ") +
         uiText("ウィンドウを開かずに、文字色と背景色を決めている規則ごとにコントラスト比を CSV "
                "で表示します (--report でファイルへ)。--fix は満たさない規則の文字色をいちばん"
                "近い合格の色にした写しを書きます。満たさない規則があれば終了コードは 1 です。"));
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
