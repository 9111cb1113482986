#include "ui/forms.h"

#include <QDir>
#include <QWidget>

#include "ui/clock.h"
#include "ui/main_gui.h"

namespace pigmix {

Forms& forms() {
    static Forms instance;
    return instance;
}

std::filesystem::path Forms::programPath(const QString& fileName) const {
    return std::filesystem::path(QDir(programFolder).filePath(fileName).toStdString());
}

void centerOverMainWindow(QWidget* dialog) {
    const QWidget* main = forms().mainGUIForm;
    if (!dialog || !main || !main->isVisible()) return;
    QRect frame = dialog->frameGeometry();
    frame.moveCenter(main->frameGeometry().center());
    dialog->move(frame.topLeft());
}

LocalDateTime toLocalDateTime(const QDateTime& when) {
    const QDateTime local = when.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()};
}

}  // namespace pigmix
