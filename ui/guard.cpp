/*
 * Shows an error message through the shared prompts, first ending it with a full stop.
 */
#include "ui/guard.h"

#include <QApplication>

#include "ui/forms.h"
#include "ui/prompts.h"

namespace pigmix {

QString withFullStop(const QString& message) {
    // U+3002 is the Japanese full stop. An empty message becomes a lone ".".
    if (message.endsWith(QLatin1Char('.')) || message.endsWith(QChar(0x3002))) return message;
    return message + QLatin1Char('.');
}

void showErrorReport(const QString& message) {
    // With no prompts set, the report is dropped silently.
    if (Prompts* prompts = forms().prompts)
        prompts->message(QApplication::activeWindow(), QStringLiteral("pigmix"),
                         withFullStop(message), MessageKind::Error, MessageButtons::Ok);
}

}  // namespace pigmix
