#pragma once

#include <QString>
#include <exception>
#include <utility>

#include "ui/services/ui_text.h"

namespace pigmix {

class Prompts;

// Where the error report goes: the running session's prompts (it installs them while it lives;
// nullptr shows nothing). Handlers and controls report through guarded() without knowing it.
void setErrorReportPrompts(Prompts* prompts);
Prompts* errorReportPrompts();

// The generic error report: caption "pigmix", error icon, OK, a full stop added unless the
// message already ends in one.
void showErrorReport(const QString& message);
QString withFullStop(const QString& message);
// Messages are UTF-8, except those quoting bytes read from a file, which are CP932.
QString errorMessageText(const char* what);

// Every command handler runs inside this, so no exception crosses Qt's event loop.
template <class F>
bool guarded(F&& handler) {
    try {
        std::forward<F>(handler)();
        return true;
    } catch (const std::exception& e) {
        // Messages from below the interface come in Japanese; known ones in the chosen language.
        showErrorReport(uiMessage(errorMessageText(e.what())));
    } catch (...) {
        showErrorReport(QStringLiteral("unexpected error"));
    }
    return false;
}

}  // namespace pigmix
