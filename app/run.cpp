#include "app/run.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <utility>

#include "app/command_options.h"
#include "app/file_commands.h"
#include "core/random.h"
#include "ui/services/app_info.h"
#include "ui/main_gui/main_gui.h"
#include "ui/services/app_icon.h"
#include "ui/services/clock.h"
#include "ui/services/command_line.h"
#include "ui/services/instance_start.h"
#include "ui/services/interface_language.h"
#include "ui/services/prompts.h"
#include "ui/services/second_starts.h"
#include "ui/services/ui_text.h"
#include "ui/session/program_folder.h"
#include "ui/session/session.h"
#include "ui/window_set.h"

using pigmix::print;

namespace {

// ---- Command line and desktop conventions ----------------------------------------------------

const QString kInstanceName = QStringLiteral("pigmix");

// Options QApplication takes (and removes) itself.
bool isQtOption(const QString& argument) {
    static const QStringList names = {QStringLiteral("platform"),
                                      QStringLiteral("platformpluginpath"),
                                      QStringLiteral("platformtheme"),
                                      QStringLiteral("plugin"),
                                      QStringLiteral("display"),
                                      QStringLiteral("style"),
                                      QStringLiteral("stylesheet"),
                                      QStringLiteral("reverse"),
                                      QStringLiteral("session"),
                                      QStringLiteral("name"),
                                      QStringLiteral("title"),
                                      QStringLiteral("geometry"),
                                      QStringLiteral("qwindowgeometry"),
                                      QStringLiteral("qwindowtitle"),
                                      QStringLiteral("qwindowicon"),
                                      QStringLiteral("widgetcount"),
                                      QStringLiteral("sync"),
                                      QStringLiteral("nograb"),
                                      QStringLiteral("dograb"),
                                      QStringLiteral("visual"),
                                      QStringLiteral("fontengine"),
                                      QStringLiteral("qmljsdebugger")};
    if (!argument.startsWith(QLatin1Char('-'))) return false;
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    name = name.section(QLatin1Char('='), 0, 0);
    return names.contains(name);
}

// --help, --version and a mistaken command line print and end: they need no display, so that
// they work in any terminal.
void allowTextOnlyRun(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (i > 0 && isQtOption(argument)) return;  // Qt's to judge, with its display
        arguments.append(argument);
    }
    const pigmix::CommandLine command = pigmix::parseCommandLine(arguments);
    if (command.helpRequested || command.versionRequested || !command.ok())
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The exit code when the command line is all there is to do (help, version, a mistake), else
// -1. Called once the interface language is known.
int answerCommandLine(const pigmix::CommandLine& command) {
    if (command.helpRequested) {
        print(stdout, pigmix::commandLineHelpText());
        return 0;
    }
    if (!command.ok()) {
        print(stderr, command.errorText());
        return 2;
    }
    if (command.versionRequested) {
        print(stdout, pigmix::commandLineVersionText());
        return 0;
    }
    return -1;
}

// The desktop entry's id, so that the window is matched with its entry and icon.
void identifyToTheDesktop() {
    QGuiApplication::setDesktopFileName(QString::fromLatin1(pigmix::app_info::kDesktopFileId));
}

// The windows' icon (the installed theme's, else the built-in copy), set once `window` has
// drawn its first frame: looking it up in the theme and decoding its images would otherwise
// hold that frame back, and only the window manager shows it.
class IconAfterFirstFrame : public QObject {
  public:
    explicit IconAfterFirstFrame(QWidget* window) : QObject(window) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // The frame painted now is put on the screen before the timer runs.
            QTimer::singleShot(0, this, [this] {
                QApplication::setWindowIcon(pigmix::applicationIcon());
                deleteLater();
            });
        }
        return false;
    }
};

}  // namespace

int pigmix::runPigmix(int argc, char** argv, const AfterStart& afterStart) {
    const bool fileCommand = pigmix::isFileCommand(argc, argv);
    if (fileCommand) qputenv("QT_QPA_PLATFORM", "offscreen");
    else allowTextOnlyRun(argc, argv);
    QApplication app(argc, argv);
    // Portable beside emb.txt: the settings file, fav.csv and the exports live beside the
    // program file. Installed: in the user's folders.
    const QString programFile = QCoreApplication::applicationFilePath();
    pigmix::ProgramFolder folder = pigmix::ProgramFolder::forProgram(programFile);
    if (fileCommand) return pigmix::runFileCommand(app, folder, programFile);

    // The interface language, whatever the desktop's, Qt's own dialogs included: --lang for
    // this run, else the settings' choice, else the system's.
    const pigmix::CommandLine commandLine = pigmix::parseCommandLine(QCoreApplication::arguments());
    pigmix::installTranslators(app,
                               pigmix::startLanguage(commandLine.language, folder.settingsFile()),
                               pigmix::translationsFolderFor(programFile));
    pigmix::QtPrompts prompts;
    if (const int code = answerCommandLine(commandLine); code >= 0) return code;

    // Before anything else: a second copy hands its files to the first, or says it cannot run,
    // and ends without a window or a file of its own.
    const pigmix::InstanceStart instance(kInstanceName, commandLine.files);
    if (!instance.runs()) return pigmix::endSecondStart(instance.outcome(), prompts);
    // Listening from here on, so that a second start finds this one while the windows are built
    // and the start-up questions wait; what it hands over opens after them.
    pigmix::SecondStarts secondStarts(kInstanceName);

    QApplication::setApplicationName(QStringLiteral("pigmix"));
    identifyToTheDesktop();
    pigmix::Clock clock;
    pigmix::RandomSource random;

    pigmix::Session session(prompts, clock, random, std::move(folder));
    // Only the holder of the token journals: a journal found at start-up was then left by an
    // instance that did not close, never by one still running.
    if (instance.holdsToken()) session.setJournalFile(session.folder().journalFile());
    pigmix::WindowSet windows(session);
    new IconAfterFirstFrame(windows.mainWindow());
    windows.start();
    TMainGUIForm* main = windows.mainWindow();
    main->openFiles(instance.files());
    secondStarts.deliver(main, [main](const QStringList& files) { main->openFiles(files); },
                         [main] { main->comeForward(); });
    // Once the windows have closed, a second start waits for the token instead of handing its
    // files to an instance on its way out.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &secondStarts,
                     [&secondStarts] { secondStarts.stopListening(); });
    if (afterStart) afterStart(session, windows.mainWindow());
    return QApplication::exec();
}
