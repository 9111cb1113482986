#pragma once

#include <QString>
#include <exception>
#include <utility>

namespace pigmix {

// The generic error report: caption "pigmix", error icon, OK, a full stop added unless the
// message already ends in one.
void showErrorReport(const QString& message);
QString withFullStop(const QString& message);

// Every command handler runs inside this, so no exception crosses Qt's event loop.
template <class F>
bool guarded(F&& handler) {
    try {
        std::forward<F>(handler)();
        return true;
    } catch (const std::exception& e) {
        showErrorReport(QString::fromUtf8(e.what()));
    } catch (...) {
        showErrorReport(QStringLiteral("unexpected error"));
    }
    return false;
}

}  // namespace pigmix
