#pragma once

#include <QString>

namespace pigmix {

// Starts the browser program on a page: `program` is run directly, without a shell, with the
// page's path as its one argument, both taken whole (blanks, quotes and shell characters in
// either mean nothing). The browser inherits the program's current folder. Returns whether the
// program started; an empty program starts nothing.
bool startBrowser(const QString& program, const QString& pagePath);

}  // namespace pigmix
