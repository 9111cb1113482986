#include "ui/services/dialog_placement.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace pigmix {

namespace {

// The window's frame. Before its first showing the window manager has not framed it yet: reckon
// with the main window's decorations, or the first placing lands half a title bar off the later
// ones.
QRect reckonedFrame(const QWidget* window, const QWidget* mainWindow) {
    const QRect frame = window->frameGeometry();
    if (frame != window->geometry()) return frame;
    const QRect mainFrame = mainWindow->frameGeometry(), mainClient = mainWindow->geometry();
    return frame.marginsAdded(
        QMargins(mainClient.left() - mainFrame.left(), mainClient.top() - mainFrame.top(),
                 mainFrame.right() - mainClient.right(), mainFrame.bottom() - mainClient.bottom()));
}

// Moved as little as it takes to lie whole in `area`; its top left stays inside when it is the
// larger.
QRect keptWhole(QRect frame, const QRect& area) {
    frame.moveLeft(std::clamp(frame.left(), area.left(),
                              std::max(area.left(), area.right() - frame.width() + 1)));
    frame.moveTop(std::clamp(frame.top(), area.top(),
                             std::max(area.top(), area.bottom() - frame.height() + 1)));
    return frame;
}

}  // namespace

void centerOver(QWidget* dialog, const QWidget* mainWindow) {
    if (!dialog || !mainWindow || !mainWindow->isVisible()) return;
    const bool framed = dialog->frameGeometry() != dialog->geometry();
    QRect frame = reckonedFrame(dialog, mainWindow);
    frame.moveCenter(mainWindow->frameGeometry().center());
    // Kept whole on the screen when the main window sits near its edge.
    if (const QScreen* screen = mainWindow->screen())
        frame = keptWhole(frame, screen->availableGeometry());
    // A window that exists but has no frame yet takes a move as the place of its client area.
    const bool movesClient = !framed && dialog->testAttribute(Qt::WA_WState_Created);
    const QPoint decoration =
        mainWindow->geometry().topLeft() - mainWindow->frameGeometry().topLeft();
    dialog->move(movesClient ? frame.topLeft() + decoration : frame.topLeft());
}

QPoint keptOnScreen(const QWidget* window, const QPoint& position, const QWidget* mainWindow) {
    const QScreen* screen = mainWindow ? mainWindow->screen() : nullptr;
    if (!window || !screen) return position;
    auto usable = [](const QScreen* s) {
        QRect area = s->availableGeometry();
        // At a fractional scale a screen's last logical pixel may reach past its last device one.
        const qreal ratio = s->devicePixelRatio();
        if (ratio != std::floor(ratio)) area.adjust(0, 0, -1, -1);
        return area;
    };
    QRect frame = reckonedFrame(window, mainWindow);
    frame.moveTopLeft(position);
    // Docked across onto another screen of the desktop is on screen too.
    for (const QScreen* other : screen->virtualSiblings())
        if (usable(other).contains(frame)) return position;
    return keptWhole(frame, usable(screen)).topLeft();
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
