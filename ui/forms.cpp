/*
 * Holds the one Forms instance that the windows share, and the helpers for program-folder paths,
 * dialog placement and splitting a time into local fields.
 */
#include "ui/forms.h"

#include <QDir>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "ui/services/clock.h"
#include "ui/main_gui/main_gui.h"

namespace pigmix {

Forms& forms() {
    static Forms instance;
    return instance;
}

// An absolute fileName is returned as it is, without the program folder.
std::filesystem::path Forms::programPath(const QString& fileName) const {
    return std::filesystem::path(QDir(programFolder).filePath(fileName).toStdString());
}

// Does nothing while the main window is missing or hidden. Frame geometry is used because move()
// places the frame, title bar included.
void centerOverMainWindow(QWidget* dialog) {
    const QWidget* main = forms().mainGUIForm;
    if (!dialog || !main || !main->isVisible()) return;
    QRect frame = dialog->frameGeometry();
    frame.moveCenter(main->frameGeometry().center());
    // Kept whole on the screen when the main window sits near its edge.
    if (const QScreen* screen = main->screen()) {
        const QRect area = screen->availableGeometry();
        // On an area from 0 to 1919, a frame 400 wide may start at 1520 at most. The max keeps the
        // bounds in order for a frame wider than the area, which then starts at its left edge.
        frame.moveLeft(std::clamp(frame.left(), area.left(),
                                  std::max(area.left(), area.right() - frame.width() + 1)));
        frame.moveTop(std::clamp(frame.top(), area.top(),
                                 std::max(area.top(), area.bottom() - frame.height() + 1)));
    }
    dialog->move(frame.topLeft());
}

LocalDateTime toLocalDateTime(const QDateTime& when) {
    const QDateTime local = when.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()};
}

}  // namespace pigmix
