#pragma once

#include <QApplication>

namespace pigmix {

class ProgramFolder;

// True when the command line asks for a job on files alone (--export=…): no window, no display.
bool isFileCommand(int argc, char** argv);

// Runs that job and returns the exit code: 0 done, 1 a list that cannot be read or a file that
// cannot be written (with the message on standard error, no partial file), 2 a usage mistake.
// The interface language is chosen as for a window (--lang, the settings, the system's).
int runFileCommand(QApplication& app, const ProgramFolder& folder, const QString& programFile);

}  // namespace pigmix
