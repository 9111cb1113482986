#include "ui/services/dialog_placement.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace pigmix {

void centerOver(QWidget* dialog, const QWidget* mainWindow) {
    if (!dialog || !mainWindow || !mainWindow->isVisible()) return;
    QRect frame = dialog->frameGeometry();
    // Before its first showing the window manager has not framed the dialog yet: reckon with the
    // main window's decorations, or the first opening lands half a title bar off the later ones.
    const bool framed = frame != dialog->geometry();
    const QRect mainFrame = mainWindow->frameGeometry(), mainClient = mainWindow->geometry();
    const QPoint decoration = mainClient.topLeft() - mainFrame.topLeft();
    if (!framed)
        frame = frame.marginsAdded(QMargins(decoration.x(), decoration.y(),
                                            mainFrame.right() - mainClient.right(),
                                            mainFrame.bottom() - mainClient.bottom()));
    frame.moveCenter(mainFrame.center());
    // Kept whole on the screen when the main window sits near its edge.
    if (const QScreen* screen = mainWindow->screen()) {
        const QRect area = screen->availableGeometry();
        frame.moveLeft(std::clamp(frame.left(), area.left(),
                                  std::max(area.left(), area.right() - frame.width() + 1)));
        frame.moveTop(std::clamp(frame.top(), area.top(),
                                 std::max(area.top(), area.bottom() - frame.height() + 1)));
    }
    // A window that exists but has no frame yet takes a move as the place of its client area.
    const bool movesClient = !framed && dialog->testAttribute(Qt::WA_WState_Created);
    dialog->move(movesClient ? frame.topLeft() + decoration : frame.topLeft());
}

void waitUntilPlaced(QWidget* window) {
    const QWindow* handle = window ? window->windowHandle() : nullptr;
    if (!handle || !window->isVisible()) return;
    QElapsedTimer clock;
    clock.start();
    // Exposed after the window manager framed and mapped it, so its place is known by then.
    while (!handle->isExposed() && clock.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!handle->isExposed()) QThread::msleep(5);
    }
}

}  // namespace pigmix
