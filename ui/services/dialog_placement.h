#pragma once

class QPoint;
class QWidget;

namespace pigmix {

// Moves `dialog` over the middle of `mainWindow`, wherever it has been moved, kept whole on the
// screen. Does nothing while the main window is not showing.
void centerOver(QWidget* dialog, const QWidget* mainWindow);

// Where `window`'s frame goes when its top left corner is wanted at `position`: there, if it
// lies whole on a screen, else moved as little as it takes to lie whole on `mainWindow`'s.
QPoint keptOnScreen(const QWidget* window, const QPoint& position, const QWidget* mainWindow);

// Lets the window system place a window just shown (at most about a second), so that what is
// centred over it next lands over it: until the window manager has placed a new window, Qt
// holds it at the corner of the screen.
void waitUntilPlaced(QWidget* window);

}  // namespace pigmix
