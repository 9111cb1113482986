#include "ui/services/ui_text.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>
#include <utility>
#include <vector>

namespace pigmix {

namespace {

constexpr char kTranslatorName[] = "pigmixTranslator";

// The forms of the messages core layers put together, as they word them, with %1 for the part
// they fill in.
const char* const kLowerLayerMessages[] = {
    PIGMIX_TEXT("ファイル %1 は開けません"),
    PIGMIX_TEXT("ファイル %1 を作成できません"),
    PIGMIX_TEXT("ファイル %1 を作成できません。ベースとなる CSS ファイルと同じファイルです。"),
    PIGMIX_TEXT("リストのインデックスが範囲を超えています (%1)"),
    PIGMIX_TEXT("「%1」は Shift_JIS で保存できない文字です"),
};

QRegularExpression messagePattern(const char* format) {
    const QStringList parts = QString::fromUtf8(format).split(QStringLiteral("%1"));
    return QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(parts.value(0)) +
                                  QStringLiteral("(.*)") +
                                  QRegularExpression::escape(parts.value(1)) + QStringLiteral("$"),
                              QRegularExpression::DotMatchesEverythingOption);
}

bool loadInto(QApplication& app, const QString& name, const QString& folder) {
    auto* translator = new QTranslator(&app);
    translator->setObjectName(QLatin1String(kTranslatorName));
    if (!translator->load(name, folder)) {
        delete translator;
        return false;
    }
    QApplication::installTranslator(translator);
    return true;
}

}  // namespace

QString uiText(const char* japaneseUtf8, const char* disambiguation) {
    return QCoreApplication::translate(kTextContext, japaneseUtf8, disambiguation);
}

QString uiMessage(const QString& japaneseMessage) {
    static const std::vector<std::pair<QRegularExpression, const char*>> patterns = [] {
        std::vector<std::pair<QRegularExpression, const char*>> out;
        for (const char* format : kLowerLayerMessages)
            out.emplace_back(messagePattern(format), format);
        return out;
    }();
    for (const auto& [pattern, format] : patterns) {
        const QRegularExpressionMatch match = pattern.match(japaneseMessage);
        if (match.hasMatch()) return uiText(format).arg(match.captured(1));
    }
    return japaneseMessage;
}

QString languageCode(const QString& requested) {
    const QString code =
        requested.trimmed().toLower().section(QRegularExpression(QStringLiteral("[_.@-]")), 0, 0);
    if (code == QLatin1String("ja") || code == QLatin1String("en")) return code;
    return {};
}

bool installTranslators(QApplication& app, const QString& language,
                        const QString& translationsFolder) {
    for (QTranslator* earlier : app.findChildren<QTranslator*>(QLatin1String(kTranslatorName),
                                                               Qt::FindDirectChildrenOnly)) {
        QApplication::removeTranslator(earlier);
        delete earlier;
    }
    QString code = languageCode(language);
    const bool supported = !code.isEmpty();
    if (!supported) code = QStringLiteral("ja");

    QLocale::setDefault(QLocale(code));
    // Qt's own dialogs; without the package they stay in English, as Qt writes them.
    loadInto(app, QStringLiteral("qtbase_") + code,
             QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (code == QLatin1String("ja")) return supported;
    return loadInto(app, QStringLiteral("pigmix_") + code, translationsFolder) && supported;
}

}  // namespace pigmix
