#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

namespace pigmix {

// What `pigmix [--lang <ja|en>] [FILE...]`, `pigmix --help` and `pigmix --version` ask for.
struct CommandLine {
    enum class Error {
        None,
        UnknownOption,  // errorDetail: the option as given, e.g. "--bogus"
        BadLanguage,      // errorDetail: the value of --lang
        MissingValue,     // errorDetail: the option as given, e.g. "--lang" at the end
        UnexpectedValue,  // errorDetail: the option as given, e.g. "--version" of "--version=2"
        BadUsage,         // errorDetail: Qt's own description of anything else
    };

    // The files to open, in the order given: absolute and clean, relative ones resolved against
    // the working folder, file: URLs taken as their local path.
    QStringList files;
    // "ja" or "en" when --lang was given (its value as languageCode() reads it), else empty;
    // also on a line that is wrong otherwise, so that the error is said in that language.
    QString language;
    bool helpRequested = false;
    bool versionRequested = false;
    Error error = Error::None;
    QString errorDetail;

    bool ok() const { return error == Error::None; }
    // The error and a pointer to --help, in the interface language as it stands when called
    // (so --lang can take effect first); empty when there is none.
    QString errorText() const;
};

// Parses the program's arguments (arguments[0] is the program). Makes no text, so it can run
// before the interface language is known.
CommandLine parseCommandLine(const QStringList& arguments,
                             const QString& workingFolder = QDir::currentPath());

// What --help prints, in the interface language; ends with a line break.
QString commandLineHelpText();
// What --version prints: "pigmix <version>" and a line break.
QString commandLineVersionText();

}  // namespace pigmix
