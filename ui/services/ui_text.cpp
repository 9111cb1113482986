#include "ui/services/ui_text.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace pigmix {

namespace {

// Both translators carry this object name; installTranslators() finds the ones to replace by it.
constexpr char kTranslatorName[] = "pigmixTranslator";

// The forms of the messages core layers put together, as they word them, with %1 for the part
// they fill in and %2 for a reason of their own (kReasons).
const char* const kLowerLayerMessages[] = {
    PIGMIX_TEXT("ファイル %1 は開けません"),
    PIGMIX_TEXT("ファイル %1 は開けません。%2"),
    PIGMIX_TEXT("ファイル %1 を作成できません"),
    PIGMIX_TEXT("ファイル %1 を作成できません。ベースとなる CSS ファイルと同じファイルです。"),
    PIGMIX_TEXT("ファイル %1 を作成できません。%2"),
    PIGMIX_TEXT("ファイル %1 は途中に NUL 文字があるため、その手前までしか読み込めませんでした。"),
    PIGMIX_TEXT("リストのインデックスが範囲を超えています (%1)"),
    PIGMIX_TEXT("「%1」は Shift_JIS で保存できない文字です"),
};

// The reasons they give: a system error's, or why a name cannot be an export's.
const char* const kReasons[] = {
    PIGMIX_TEXT("ディスクがいっぱいです。"),
    PIGMIX_TEXT("ディスクの使用量の割り当てを超えています。"),
    PIGMIX_TEXT("読み取り専用です。"),
    PIGMIX_TEXT("アクセス権がありません。"),
    PIGMIX_TEXT("フォルダがありません。"),
    PIGMIX_TEXT("途中にフォルダでないものがあります。"),
    PIGMIX_TEXT("フォルダです。"),
    PIGMIX_TEXT("ファイルがありません。"),
    PIGMIX_TEXT("名前が長すぎます。"),
    PIGMIX_TEXT("読み書きのエラーです。"),
    PIGMIX_TEXT("ファイルが大きすぎます。"),
    PIGMIX_TEXT("開いているファイルが多すぎます。"),
    PIGMIX_TEXT("メモリが足りません。"),
    PIGMIX_TEXT("使用中です。"),
    PIGMIX_TEXT("リンクが循環しています。"),
    PIGMIX_TEXT("別のファイルシステムにあります。"),
    PIGMIX_TEXT("システムのエラー %1 です。"),
    PIGMIX_TEXT("普通のファイルではありません。"),
    PIGMIX_TEXT("pigmix 自身のファイル %1 です。"),
    PIGMIX_TEXT("名前が空です。"),
    PIGMIX_TEXT("名前にフォルダの区切りが入っています。"),
    PIGMIX_TEXT("「.」と「..」はファイルの名前に使えません。"),
    PIGMIX_TEXT("%1 件目の背景色に、ファイルに書けない改行か NUL 文字が入っています。"),
    PIGMIX_TEXT("%1 件目の文字色に、ファイルに書けない改行か NUL 文字が入っています。"),
    PIGMIX_TEXT("%1 件目の名前に、ファイルに書けない改行か NUL 文字が入っています。"),
};

// The format stays untranslated because it is the key for uiText(), which is asked anew at each
// match.
struct MessageForm {
    QRegularExpression pattern;
    const char* format;
    bool hasReason;
};

// A form as a pattern: %1 matches anything, %2 one of the reasons.
QRegularExpression messagePattern(const char* format) {
    // "ファイル %1 を作成できません。%2" becomes the literal pieces with (.*) for %1 and (.+) for %2. Groups
    // are numbered by position while translated() reads group 1 as %1 and group 2 as %2, so a form
    // with both must have %1 first.
    QString pattern;
    const QStringList pieces = QString::fromUtf8(format).split(QStringLiteral("%2"));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QStringList parts = pieces[i].split(QStringLiteral("%1"));
        for (qsizetype j = 0; j < parts.size(); ++j) {
            if (j > 0) pattern += QStringLiteral("(.*)");
            pattern += QRegularExpression::escape(parts[j]);
        }
        if (i + 1 < pieces.size()) pattern += QStringLiteral("(.+)");
    }
    // Anchored at both ends, so a known form inside a longer line does not count. The dot also
    // matches line breaks, since a file name may contain one.
    return QRegularExpression(QStringLiteral("^") + pattern + QStringLiteral("$"),
                              QRegularExpression::DotMatchesEverythingOption);
}

std::vector<MessageForm> formsOf(const char* const* formats, std::size_t count) {
    std::vector<MessageForm> out;
    for (std::size_t i = 0; i < count; ++i)
        out.push_back({messagePattern(formats[i]), formats[i],
                       QString::fromUtf8(formats[i]).contains(QStringLiteral("%2"))});
    return out;
}

// The translation of one line in one of `forms`; none when it is in none of them.
std::optional<QString> translated(const std::vector<MessageForm>& forms, const QString& line);

// The forms in kReasons have no %2, so the call back into translated() goes no deeper than this.
std::optional<QString> translatedReason(const QString& reason) {
    static const std::vector<MessageForm> reasons = formsOf(kReasons, std::size(kReasons));
    return translated(reasons, reason);
}

// The first form that fits wins. One whose reason is unknown is passed over, so a line is
// translated with its reason or left whole, never half in each language.
std::optional<QString> translated(const std::vector<MessageForm>& forms, const QString& line) {
    for (const MessageForm& form : forms) {
        const QRegularExpressionMatch match = form.pattern.match(line);
        if (!match.hasMatch()) continue;
        const QString text = uiText(form.format);
        // A form without %1 has no group and lastCapturedIndex() is 0; arg() would then find no
        // placeholder to fill. An empty %1 still counts as captured.
        if (!form.hasReason)
            return match.lastCapturedIndex() >= 1 ? text.arg(match.captured(1)) : text;
        const std::optional<QString> reason = translatedReason(match.captured(2));
        // Both arguments go in with one call: chained arg() calls would also replace a "%2" that
        // is part of the file name.
        if (reason) return text.arg(match.captured(1), *reason);
    }
    return std::nullopt;
}

// The application owns an installed translator; one that fails to load is deleted at once, so no
// unused child stays behind.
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

QString shownPanelText(const QString& stored) {
    return stored == QString::fromUtf8(kDefaultPanelText) ? uiText(kDefaultPanelText) : stored;
}

// Works only under the language the text was shown in: after a switch, the old translation no
// longer equals uiText() and is stored as typed text.
QString storedPanelText(const QString& shown) {
    return shown == uiText(kDefaultPanelText) ? QString::fromUtf8(kDefaultPanelText) : shown;
}

QString uiMessage(const QString& japaneseMessage) {
    static const std::vector<MessageForm> forms =
        formsOf(kLowerLayerMessages, std::size(kLowerLayerMessages));
    // Lines are translated one by one: a caller may add a line of its own to a lower message.
    const QString lineBreak = QStringLiteral("\r\n");
    QStringList lines = japaneseMessage.split(lineBreak);
    for (QString& line : lines) {
        // Whole messages are tried before bare reasons, which may stand on a line of their own. A
        // line that is neither keeps its text, and the same separator joins the lines again.
        if (std::optional<QString> text = translated(forms, line))
            line = *text;
        else if (std::optional<QString> reason = translatedReason(line))
            line = *reason;
    }
    return lines.join(lineBreak);
}

// Cuts at the first separator after trimming and lowering: " en_GB.UTF-8" gives "en", while
// "english" has no separator and gives an empty string.
QString languageCode(const QString& requested) {
    const QString code =
        requested.trimmed().toLower().section(QRegularExpression(QStringLiteral("[_.@-]")), 0, 0);
    if (code == QLatin1String("ja") || code == QLatin1String("en")) return code;
    return {};
}

bool installTranslators(QApplication& app, const QString& language,
                        const QString& translationsFolder) {
    // The earlier translators go first, or their texts would still be found wherever the new
    // language has none.
    for (QTranslator* earlier : app.findChildren<QTranslator*>(QLatin1String(kTranslatorName),
                                                               Qt::FindDirectChildrenOnly)) {
        QApplication::removeTranslator(earlier);
        delete earlier;
    }
    QString code = languageCode(language);
    // Noted before the fallback replaces the code, so the result can still report an unsupported
    // language.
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
