#pragma once

#include <QString>
#include <filesystem>

class TMainGUIForm;
class TconfigForm;
class TfavForm;
class TcolorForm;
class TaboutForm;
class QWidget;

namespace pigmix {

class Prompts;
class Clock;
class RandomSource;

// The single instance of each window and the program-wide services, reached from every window.
// The program folder is handed in by main() (the executable's folder) or by tests.
struct Forms {
    TMainGUIForm* mainGUIForm = nullptr;
    TconfigForm* configForm = nullptr;
    TfavForm* favForm = nullptr;
    TcolorForm* colorForm = nullptr;
    TaboutForm* aboutForm = nullptr;

    Prompts* prompts = nullptr;
    Clock* clock = nullptr;
    RandomSource* random = nullptr;

    QString programFolder;
    // The program file's path with ".ini" in place of its extension.
    QString settingsPath;

    std::filesystem::path programPath(const QString& fileName) const;
};

Forms& forms();

// Dialogs open over the middle of the main window, wherever it has been moved.
void centerOverMainWindow(QWidget* dialog);

}  // namespace pigmix
