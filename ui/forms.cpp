#include "ui/forms.h"

#include <QDir>

#include "ui/clock.h"

namespace pigmix {

Forms& forms() {
    static Forms instance;
    return instance;
}

std::filesystem::path Forms::programPath(const QString& fileName) const {
    return std::filesystem::path(QDir(programFolder).filePath(fileName).toStdString());
}

LocalDateTime toLocalDateTime(const QDateTime& when) {
    const QDateTime local = when.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()};
}

}  // namespace pigmix
