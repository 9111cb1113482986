#pragma once

class QWidget;

namespace pigmix {

// Moves `dialog` over the middle of `mainWindow`, wherever it has been moved, kept whole on the
// screen. Does nothing while the main window is not showing.
void centerOver(QWidget* dialog, const QWidget* mainWindow);

}  // namespace pigmix
