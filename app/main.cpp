#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "app/scripted_run.h"
#include "core/random.h"
#include "ui/services/clock.h"
#include "ui/services/prompts.h"
#include "ui/services/single_instance.h"
#include "ui/services/ui_text.h"
#include "ui/session/program_folder.h"
#include "ui/session/session.h"
#include "ui/main_gui/main_gui.h"
#include "ui/window_set.h"

using pigmix::uiText;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The interface is Japanese whatever the desktop's language, Qt's own dialogs included.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_ja"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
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

    // The settings file, fav.csv and the exports live beside the program file.
    pigmix::Session session(
        prompts, clock, random,
        pigmix::ProgramFolder::besideProgram(QCoreApplication::applicationFilePath()));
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
