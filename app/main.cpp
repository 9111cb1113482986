#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include "core/random.h"
#include "ui/services/clock.h"
#include "ui/forms.h"
#include "ui/services/prompts.h"
#include "ui/services/single_instance.h"
#include "ui/window_set.h"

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
        prompts.message(nullptr, QStringLiteral("pigmix"),
                        QStringLiteral("多重起動はできないのです。"), pigmix::MessageKind::Plain,
                        pigmix::MessageButtons::Ok);
        return 0;
    }

    QApplication::setApplicationName(QStringLiteral("pigmix"));
    pigmix::Clock clock;
    pigmix::RandomSource random;

    const QFileInfo program(QCoreApplication::applicationFilePath());
    pigmix::Forms& f = pigmix::forms();
    f.prompts = &prompts;
    f.clock = &clock;
    f.random = &random;
    f.programFolder = program.absolutePath();
    // The program file's path with ".ini" in place of its extension.
    f.settingsPath =
        program.absoluteDir().filePath(program.completeBaseName() + QStringLiteral(".ini"));

    int status = 0;
    {
        pigmix::WindowSet windows;
        status = QApplication::exec();
    }
    f = pigmix::Forms{};
    return status;
}
