#pragma once

class QWidget;

namespace pigmix {

// Moves `dialog` over the middle of `mainWindow`, wherever it has been moved, kept whole on the
// screen. Does nothing while the main window is not showing.
void centerOver(QWidget* dialog, const QWidget* mainWindow);

// Lets the window system place a window just shown (at most about a second), so that what is
// centred over it next lands over it: until the window manager has placed a new window, Qt
// holds it at the corner of the screen.
void waitUntilPlaced(QWidget* window);

}  // namespace pigmix
