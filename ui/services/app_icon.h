#pragma once

#include <QIcon>

namespace pigmix {

// The program's icon for its windows: the desktop theme's (the installed hicolor icons, named by
// the application id) when it has one, else the copy built into the program, so that a portable
// copy shows it too.
QIcon applicationIcon();
// The built-in copy alone: PNGs rendered from the drawing, and the drawing itself where Qt can
// read SVG.
QIcon builtInApplicationIcon();

}  // namespace pigmix
