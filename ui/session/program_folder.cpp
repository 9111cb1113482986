#include "ui/session/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

#include "lists/journal_format.h"

namespace pigmix {

ProgramFolder::ProgramFolder(QString folder, QString settingsPath)
    : folder_(std::move(folder)), settingsPath_(std::move(settingsPath)) {}

ProgramFolder ProgramFolder::besideProgram(const QString& programFile) {
    const QFileInfo program(programFile);
    return ProgramFolder(
        program.absolutePath(),
        program.absoluteDir().filePath(program.completeBaseName() + QStringLiteral(".ini")));
}

std::filesystem::path ProgramFolder::settingsFile() const {
    return std::filesystem::path(QFile::encodeName(settingsPath_).toStdString());
}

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
    return settingsFile().parent_path() / kJournalFileName;
}

QString ProgramFolder::programName() const {
    QString name = QFileInfo(settingsPath_).completeBaseName();
    if (name.isEmpty())
        name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return name;
}

}  // namespace pigmix
