#include "ui/services/dialog_placement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace pigmix {

void centerOver(QWidget* dialog, const QWidget* mainWindow) {
    if (!dialog || !mainWindow || !mainWindow->isVisible()) return;
    QRect frame = dialog->frameGeometry();
    frame.moveCenter(mainWindow->frameGeometry().center());
    // Kept whole on the screen when the main window sits near its edge.
    if (const QScreen* screen = mainWindow->screen()) {
        const QRect area = screen->availableGeometry();
        frame.moveLeft(std::clamp(frame.left(), area.left(),
                                  std::max(area.left(), area.right() - frame.width() + 1)));
        frame.moveTop(std::clamp(frame.top(), area.top(),
                                 std::max(area.top(), area.bottom() - frame.height() + 1)));
    }
    dialog->move(frame.topLeft());
}

}  // namespace pigmix
