/*
 * Turns an exception's bytes into text and shows it through one program-wide prompts pointer. The
 * pointer is not owned here, so it must be reset before its object is destroyed.
 */
#include "ui/services/guard.h"

#include <QApplication>
#include <QStringDecoder>

#include "ui/services/prompts.h"
#include "ui/services/textcodec.h"

namespace pigmix {

namespace {
Prompts* reportPrompts = nullptr;
}

void setErrorReportPrompts(Prompts* prompts) { reportPrompts = prompts; }

Prompts* errorReportPrompts() { return reportPrompts; }

QString withFullStop(const QString& message) {
    // 0x3002 is the Japanese full stop.
    if (message.endsWith(QLatin1Char('.')) || message.endsWith(QChar(0x3002))) return message;
    return message + QLatin1Char('.');
}

QString errorMessageText(const char* what) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(what);
    // The decoder notes bad bytes while converting, so hasError() means something only after the
    // text is made.
    if (!utf8.hasError()) return text;
    return fromFileText(what);
}

void showErrorReport(const QString& message) {
    if (Prompts* prompts = reportPrompts)
        prompts->message(QApplication::activeWindow(), QStringLiteral("pigmix"),
                         withFullStop(message), MessageKind::Error, MessageButtons::Ok);
}

}  // namespace pigmix
