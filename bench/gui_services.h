#pragma once

// The program-wide services of the window benchmarks, in a temporary program folder, as main()
// would set them, with the session over them.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTime>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>

#include "core/random.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/scripted_prompts.h"
#include "ui/session/program_folder.h"
#include "ui/session/session.h"
#include "ui/window_set.h"

namespace pigmix::bench {

struct Services {
    QTemporaryDir folder;
    ScriptedPrompts prompts;
    FixedClock clock{QDateTime(QDate(2004, 3, 5), QTime(14, 7, 9, 45), Qt::UTC)};
    RandomSource random{1};
    Session session{
        prompts, clock, random,
        ProgramFolder(folder.path(), QDir(folder.path()).filePath(QStringLiteral("pigmix.ini")))};

    // `sideFiles` are copied from resources/ into the program folder (exports need them).
    explicit Services(std::initializer_list<const char*> sideFiles = {}) {
        for (const char* name : sideFiles)
            QFile::copy(QStringLiteral(PIGMIX_RESOURCES_DIR "/") + QString::fromLatin1(name),
                        QDir(folder.path()).filePath(QString::fromLatin1(name)));
    }

    // The window set over the session, started as the program starts it.
    std::unique_ptr<WindowSet> startWindows() {
        auto windows = std::make_unique<WindowSet>(session);
        windows->start();
        return windows;
    }

    std::filesystem::path path(const char* name) const {
        return std::filesystem::path(
            QDir(folder.path()).filePath(QString::fromLatin1(name)).toStdString());
    }
};

// A control of a window by its object name.
template <class T>
T* child(QObject* root, const char* name) {
    return root->findChild<T*>(QString::fromLatin1(name));
}

// The whole main() of a window benchmark: offscreen unless a platform is chosen, the runs inside
// one QApplication. `beforeShutdown` runs while the application still stands.
inline int runWindowBenchmarks(int argc, char** argv,
                               const std::function<void()>& beforeShutdown = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (beforeShutdown) beforeShutdown();
    benchmark::Shutdown();
    return 0;
}

}  // namespace pigmix::bench
