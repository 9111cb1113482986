#pragma once

// The program-wide services of the window benchmarks, in a temporary program folder, as main()
// would set them.

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>
#include <filesystem>
#include <initializer_list>

#include "core/random.h"
#include "ui/services/clock.h"
#include "ui/forms.h"
#include "tests/support/scripted_prompts.h"

namespace pigmix::bench {

struct Services {
    QTemporaryDir folder;
    ScriptedPrompts prompts;
    FixedClock clock{QDateTime(QDate(2004, 3, 5), QTime(14, 7, 9, 45), Qt::UTC)};
    RandomSource random{1};

    // `sideFiles` are copied from resources/ into the program folder (exports need them).
    explicit Services(std::initializer_list<const char*> sideFiles = {}) {
        for (const char* name : sideFiles)
            QFile::copy(QStringLiteral(PIGMIX_RESOURCES_DIR "/") + QString::fromLatin1(name),
                        QDir(folder.path()).filePath(QString::fromLatin1(name)));
        Forms& f = forms();
        f.prompts = &prompts;
        f.clock = &clock;
        f.random = &random;
        f.programFolder = folder.path();
        f.settingsPath = QDir(folder.path()).filePath(QStringLiteral("pigmix.ini"));
    }
    ~Services() { forms() = Forms{}; }

    std::filesystem::path path(const char* name) const {
        return std::filesystem::path(
            QDir(folder.path()).filePath(QString::fromLatin1(name)).toStdString());
    }
};

}  // namespace pigmix::bench
