#include "ui/session/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

#include "lists/journal_format.h"
#include "export/export_names.h"
#include "ui/services/file_names.h"

namespace pigmix {

ProgramFolder::ProgramFolder(QString folder, QString settingsPath)
    : folder_(std::move(folder)), settingsPath_(std::move(settingsPath)) {
    // Only the last extension goes: a settings file pigmix.test.ini gives the name pigmix.test.
    programName_ = QFileInfo(settingsPath_).completeBaseName();
}

ProgramFolder ProgramFolder::besideProgram(const QString& programFile) {
    const QFileInfo program(programFile);
    return ProgramFolder(
        program.absolutePath(),
        program.absoluteDir().filePath(program.completeBaseName() + QStringLiteral(".ini")));
}

ProgramFolder ProgramFolder::fromLocations(const FileLocations& locations) {
    ProgramFolder folder(fromPath(locations.dataFolder()), fromPath(locations.settingsPath()));
    // Storing the locations is what makes embFile(), baseCssFile(), ownFileNames() and portable()
    // ask them. The constructor alone leaves the optional empty, which counts as portable.
    folder.locations_ = locations;
    return folder;
}

ProgramFolder ProgramFolder::forProgram(const QString& programFile) {
    const FileLocations locations(toPath(QFileInfo(programFile).absoluteFilePath()),
                                  LocationEnvironment::fromProcess());
    ProgramFolder folder = fromLocations(locations);
    // The caption names the program as it was started, also when its settings are pigmix.ini.
    if (!locations.portable()) folder.programName_ = QFileInfo(programFile).completeBaseName();
    return folder;
}

std::filesystem::path ProgramFolder::settingsFile() const { return toPath(settingsPath_); }

QString ProgramFolder::favFilePath() const {
    return QDir(folder_).filePath(QStringLiteral("fav.csv"));
}

std::filesystem::path ProgramFolder::filePath(const QString& name) const {
    return std::filesystem::path(QDir(folder_).filePath(name).toStdString());
}

std::filesystem::path ProgramFolder::exportFolder() const {
    return std::filesystem::path(QFileInfo(folder_).absoluteFilePath().toStdString());
}

std::filesystem::path ProgramFolder::journalFile() const {
    // Derived from the settings path and not from folder_, so the two may lie in different
    // folders.
    return settingsFile().parent_path() / kJournalFileName;
}

std::filesystem::path ProgramFolder::embFile() const {
    return locations_ ? locations_->embPath() : exportFolder() / "emb.txt";
}

std::filesystem::path ProgramFolder::baseCssFile() const {
    return locations_ ? locations_->baseCssPath() : exportFolder() / "base.css";
}

std::vector<std::string> ProgramFolder::ownFileNames() const {
    return locations_ ? locations_->ownFileNames() : programOwnFileNames(settingsFile());
}

QString ProgramFolder::programName() const {
    QString name = programName_;
    // An empty settings path gives no base name; the running executable's name then stands in.
    if (name.isEmpty())
        name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return name;
}

void ProgramFolder::prepareToWrite(const std::filesystem::path& path) { ensureFolderFor(path); }

}  // namespace pigmix
