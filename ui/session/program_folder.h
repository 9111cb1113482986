#pragma once

#include <QString>
#include <filesystem>

namespace pigmix {

// Where the program's own files live: the settings file, fav.csv, the exports and their side
// files (emb.txt, base.css). main() takes the executable's folder; tests a temporary one.
class ProgramFolder {
  public:
    // `settingsPath` is the program file's path with ".ini" in place of its extension.
    ProgramFolder(QString folder, QString settingsPath);
    // The folder of `programFile` and its settings file beside it.
    static ProgramFolder besideProgram(const QString& programFile);

    const QString& folder() const { return folder_; }
    const QString& settingsPath() const { return settingsPath_; }
    // The same, as the file layers take it.
    std::filesystem::path settingsFile() const;
    // The program folder, its separator, then "fav.csv"; never taken from the user.
    QString favFilePath() const;
    // A file of the folder by name (exports, side files).
    std::filesystem::path filePath(const QString& name) const;
    // The folder as exports address it: absolute.
    std::filesystem::path exportFolder() const;
    // The journal of unsaved work: beside the settings file, wherever that lives.
    std::filesystem::path journalFile() const;
    // The program file's name without its extension, as the main window's caption shows it.
    QString programName() const;

  private:
    QString folder_;
    QString settingsPath_;
};

}  // namespace pigmix
