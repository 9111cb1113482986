#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "core/random.h"
#include "ui/services/clock.h"
#include "ui/services/prompts.h"
#include "ui/services/single_instance.h"
#include "ui/services/ui_text.h"
#include "ui/session/program_folder.h"
#include "ui/session/session.h"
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
    pigmix::WindowSet windows(session);
    windows.start();
    return QApplication::exec();
}
