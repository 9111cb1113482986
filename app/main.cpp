#include <QApplication>
#include <utility>

#include "app/scripted_run.h"
#include "core/random.h"
#include "ui/main_gui/main_gui.h"
#include "ui/services/clock.h"
#include "ui/services/command_line.h"
#include "ui/services/interface_language.h"
#include "ui/services/prompts.h"
#include "ui/services/single_instance.h"
#include "ui/services/ui_text.h"
#include "ui/session/program_folder.h"
#include "ui/session/session.h"
#include "ui/window_set.h"

using pigmix::uiText;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The settings file, fav.csv and the exports live beside the program file.
    const QString programFile = QCoreApplication::applicationFilePath();
    pigmix::ProgramFolder folder = pigmix::ProgramFolder::besideProgram(programFile);

    // The interface language, whatever the desktop's, Qt's own dialogs included: --lang for
    // this run, else the settings' choice, else Japanese.
    const pigmix::CommandLine commandLine = pigmix::parseCommandLine(QCoreApplication::arguments());
    pigmix::installTranslators(app,
                               pigmix::startLanguage(commandLine.language, folder.settingsFile()),
                               pigmix::translationsFolderFor(programFile));
    pigmix::QtPrompts prompts;

    // Before anything else: a second copy says so and ends without a window or a file.
    const pigmix::SingleInstanceLock instance(QStringLiteral("pigmix"));
    if (!instance.acquired()) {
        prompts.message(nullptr, QStringLiteral("pigmix"), uiText("多重起動はできないのです。"),
                        pigmix::MessageKind::Plain, pigmix::MessageButtons::Ok);
        return 0;
    }

    QApplication::setApplicationName(QStringLiteral("pigmix"));
    pigmix::Clock clock;
    pigmix::RandomSource random;

    pigmix::Session session(prompts, clock, random, std::move(folder));
    // Only the holder of the token journals: a journal found at start-up was then left by an
    // instance that did not close, never by one still running.
    if (instance.held()) session.setJournalFile(session.folder().journalFile());
    pigmix::WindowSet windows(session);
    windows.start();
    // Inert unless the crash test asks for it.
    auto* scripted = new pigmix::ScriptedRun(session, windows.mainWindow());
    scripted->begin();
    return QApplication::exec();
}
