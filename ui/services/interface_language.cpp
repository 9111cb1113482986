#include "ui/services/interface_language.h"

#include <QDir>
#include <QFileInfo>
#include <exception>
#include <string>

#include "export/added_settings.h"
#include "export/app_settings.h"
#include "ui/services/ui_text.h"

namespace pigmix {

QString translationsFolderFor(const QString& programFile) {
    const QDir programFolder = QFileInfo(programFile).absoluteDir();
    const QString beside = programFolder.filePath(QStringLiteral("translations"));
    if (QFileInfo(beside).isDir()) return beside;
    // For /usr/bin/pigmix this gives /usr/share/pigmix/translations, whether or not that folder
    // exists.
    return QDir::cleanPath(programFolder.filePath(QStringLiteral("../share/pigmix/translations")));
}

QString startLanguage(const QString& requested, const std::filesystem::path& settingsFile) {
    const QString code = languageCode(requested);
    if (!code.isEmpty()) return code;
    AppSettings values = defaultAppSettings();
    try {
        // Without a language key the file's reading is the system's language.
        readSettingsFile(settingsFile, values);
    } catch (const std::exception&) {
        // Starts again from the defaults, so that no value set before the failure is used.
        values = defaultAppSettings();
    }
    return QString::fromStdString(std::string(languageCode(values.additions.language)));
}

}  // namespace pigmix
