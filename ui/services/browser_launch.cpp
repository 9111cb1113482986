/*
 * Launches the browser as a detached process, which lives on after this program exits.
 */
#include "ui/services/browser_launch.h"

#include <QProcess>
#include <QStringList>

namespace pigmix {

bool startBrowser(const QString& program, const QString& pagePath) {
    if (program.isEmpty()) return false;
    return QProcess::startDetached(program, QStringList{pagePath});
}

}  // namespace pigmix
