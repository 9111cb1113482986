#include "ui/services/app_icon.h"

#include <QDir>
#include <QImageReader>

#include "ui/services/app_info.h"

namespace pigmix {

QIcon builtInApplicationIcon() {
    QIcon icon;
    const QStringList pngs = QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("*.png")});
    // entryList() returns bare file names, so the resource folder is put in front again.
    for (const QString& name : pngs) icon.addFile(QStringLiteral(":/icons/") + name);
    if (QImageReader::supportedImageFormats().contains("svg"))
        icon.addFile(QStringLiteral(":/icons/pigmix.svg"));
    return icon;
}

QIcon applicationIcon() {
    return QIcon::fromTheme(QString::fromLatin1(app_info::kDesktopFileId),
                            builtInApplicationIcon());
}

}  // namespace pigmix
