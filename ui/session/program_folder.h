#pragma once

#include <QString>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "export/file_locations.h"
#include "text/file_io.h"

namespace pigmix {

// Where the program's own files live: the settings file, fav.csv, the exports and their side
// files (emb.txt, base.css). A portable copy (emb.txt beside the executable) keeps them all in
// its folder; an installed one keeps the settings and the user's files in the user's folders
// and reads the side files from the user's copies or the shared ones (FileLocations). main()
// takes the executable's locations; tests a temporary folder.
class ProgramFolder {
  public:
    // Everything in `folder`, as a portable copy has it. `settingsPath` is the program file's
    // path with ".ini" in place of its extension.
    ProgramFolder(QString folder, QString settingsPath);
    // The folder of `programFile` and its settings file beside it.
    static ProgramFolder besideProgram(const QString& programFile);
    // As `locations` decides (portable or installed).
    static ProgramFolder fromLocations(const FileLocations& locations);
    // The program file's locations in the process's environment.
    static ProgramFolder forProgram(const QString& programFile);

    bool portable() const { return !locations_ || locations_->portable(); }
    // The folder of fav.csv and the exports (the program folder when portable): where the file
    // dialogs start.
    const QString& folder() const { return folder_; }
    const QString& settingsPath() const { return settingsPath_; }
    // The same, as the file layers take it.
    std::filesystem::path settingsFile() const;
    // The folder, its separator, then "fav.csv"; never taken from the user.
    QString favFilePath() const;
    // A file of the folder by name (exports).
    std::filesystem::path filePath(const QString& name) const;
    // The folder as exports address it: absolute.
    std::filesystem::path exportFolder() const;
    // The journal of unsaved work: beside the settings file, wherever that lives.
    std::filesystem::path journalFile() const;
    // The side files the pages read, looked up at each call (a copy the user puts into their
    // folder takes effect at the next export).
    std::filesystem::path embFile() const;
    std::filesystem::path baseCssFile() const;
    // The names no export into folder() may take.
    std::vector<std::string> ownFileNames() const;
    // Who may read the files pigmix keeps for itself (the settings, fav.csv, the journal) when
    // it creates them: an installed copy's are its user's alone; a portable copy's folder is
    // the user's to share as they like.
    NewFileAccess ownFileAccess() const {
        return portable() ? NewFileAccess::Umask : NewFileAccess::OwnerOnly;
    }
    // The program file's name without its extension, as the main window's caption shows it.
    QString programName() const;

    // Makes the folders leading to `path` that are missing, before it is written (installed
    // copies start without theirs). Throws FileError "ファイル %s を作成できません".
    static void prepareToWrite(const std::filesystem::path& path);

  private:
    QString folder_;
    QString settingsPath_;
    QString programName_;
    std::optional<FileLocations> locations_;
};

}  // namespace pigmix
