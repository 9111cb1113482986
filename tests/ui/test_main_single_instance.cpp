// The single-instance token, in process and with the real program started twice.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <map>
#include <optional>

#include "tests/ui/private_x_server.h"
#include "ui/services/single_instance.h"

namespace {

using pigmix::SingleInstanceLock;

// Walks the token through its life: held, refused to a second holder, free again once the first is
// destroyed. Its own temporary folder keeps it apart from a pigmix running on the same desktop.
TEST(SingleInstanceLock, OneHolderAtATimeAndFreeAgainAfterwards) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    // Held by pointer so that it can be destroyed in the middle of the test while the folder lives
    // on.
    auto first = std::make_unique<SingleInstanceLock>("pigmix", runtime.path());
    EXPECT_TRUE(first->acquired());
    EXPECT_EQ(first->lockFilePath(), runtime.filePath("pigmix.lock"));
    {
        // Both objects live in one process, so the token must exclude holders there too; POSIX
        // record locks, which belong to the process, would let the second one through.
        SingleInstanceLock second("pigmix", runtime.path());
        EXPECT_FALSE(second.acquired());
        // The token goes by name: another name in the same folder is a separate token.
        SingleInstanceLock otherName("pigline", runtime.path());
        EXPECT_TRUE(otherName.acquired());
    }
    first.reset();
    SingleInstanceLock third("pigmix", runtime.path());
    EXPECT_TRUE(third.acquired());
}

// Lets a forked child take the token and kills it, so that no destructor of the child can give the
// token back; the system has to release it.
TEST(SingleInstanceLock, AKilledHolderLeavesTheTokenFree) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    // The child reports over this pipe once it has tried for the token. Without that the parent
    // might try first and take it itself.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SingleInstanceLock held("pigmix", runtime.path());
        const char ok = held.acquired() ? '1' : '0';
        (void)!write(ready[1], &ok, 1);
        // The child must never leave this block: it would go on with the parent's checks and
        // destroy its copy of the QTemporaryDir, which removes the folder.
        for (;;) pause();
    }
    char ok = 0;
    // Blocks until the child's byte arrives, which gives the order the next check depends on.
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, '1');
    // A temporary object: whatever it obtains is given back at the end of the statement, so it
    // does not disturb the later check.
    EXPECT_FALSE(SingleInstanceLock("pigmix", runtime.path()).acquired());
    kill(child, SIGKILL);
    // kill() only sends the signal. Waiting makes sure the child is gone, and its token with it,
    // before the next attempt; it also reaps the process.
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(SingleInstanceLock("pigmix", runtime.path()).acquired());
    close(ready[0]);
    close(ready[1]);
}

TEST(SingleInstanceLock, AnUnusableFolderDoesNotKeepTheProgramFromStarting) {
    SingleInstanceLock lock("pigmix", "/nonexistent/folder/for/the/lock");
    // acquired() thus means "go ahead and start", not that a lock file exists: where none can be
    // made, the program starts without the protection.
    EXPECT_TRUE(lock.acquired());
}

// ---- The built program under a private X server --------------------------------------------

// File name -> size, modification time and bytes, for everything below a folder.
using FolderState = std::map<QString, std::tuple<qint64, QDateTime, QByteArray>>;

// Folders and hidden files are listed as well, so a newly made empty folder or a dot file also
// counts as a change. Folders are entered with empty bytes.
FolderState stateOf(const QString& folder) {
    FolderState state;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        QByteArray bytes;
        if (info.isFile()) {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
        }
        // The modification time is kept next to the bytes, so a file rewritten with the same
        // contents is still noticed.
        state[path] = {info.size(), info.lastModified(), bytes};
    }
    return state;
}

// The folder's state once nothing has changed in it for half a second: the first instance may
// still be writing its settings file just after its main window has come up.
FolderState settledStateOf(const QString& folder) {
    FolderState state = stateOf(folder);
    // An upper bound: if the folder keeps changing for ten seconds, the latest state is returned
    // as it is.
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        QThread::msleep(500);
        FolderState now = stateOf(folder);
        // If the settings file is written 0.3 s after the first look, the comparison at 0.5 s
        // differs and the one at 1 s is equal, so the wait ends there.
        if (now == state) break;
        state = std::move(now);
    }
    return state;
}

// How long a start may take on a loaded machine before a test gives up on it.
constexpr int kPatienceMs = 60000;

class TwoStarts : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip here keeps the test body from running; TearDown still runs, with nothing started.
        if (QStandardPaths::findExecutable("Xvfb").isEmpty() ||
            QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "needs Xvfb and xdotool";
        ASSERT_TRUE(programFolder.isValid() && workingFolder.isValid() && runtime.isValid());
        // The runtime folder is to be accessible to its owner alone, as the XDG base directory
        // specification demands.
        QFile::setPermissions(runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(home.isValid());
        program = programFolder.filePath("pigmix");
        // The program goes by the folder it lies in, so a copy gives each test a program folder it
        // can alter and compare.
        ASSERT_TRUE(QFile::copy(QStringLiteral(PIGMIX_PATH), program));
        // Portable unless a test takes emb.txt away; the user's folders are private to the test
        // either way.
        ASSERT_TRUE(QFile::copy(QFileInfo(QStringLiteral(PIGMIX_PATH)).dir().filePath("emb.txt"),
                                programFolder.filePath("emb.txt")));
        ASSERT_TRUE(x.start()) << "Xvfb did not start";
        env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", x.display());
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        // Together with the xcb platform set above, this keeps the windows on the private server,
        // where xdotool can find them.
        env.remove("WAYLAND_DISPLAY");
    }

    // Ends whatever the test left running, also after a failed ASSERT, while the X server and the
    // folders still exist.
    void TearDown() override {
        for (auto& p : started) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }

    // The returned pointer stays owned by `started`. It remains valid when that vector grows,
    // since only the unique_ptrs move, not the processes.
    QProcess* startProgram(const QStringList& args = {}) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        // File names given as arguments, such as "a.csv", are relative to this folder, where
        // writeListFile puts them.
        p->setWorkingDirectory(workingFolder.path());
        p->start(program, args);
        p->waitForStarted(5000);
        started.push_back(std::move(p));
        return started.back().get();
    }

    // Titles of the process's mapped windows, by window id.
    std::map<QString, QString> windowsOf(QProcess* p) {
        std::map<QString, QString> out;
        const QString ids = runToEnd(
            "xdotool", {"search", "--onlyvisible", "--pid", QString::number(p->processId())}, env);
        // xdotool prints one id per line. Without windows the output is empty, and skipping empty
        // parts then gives an empty map instead of an entry without an id.
        for (const QString& id : ids.split('\n', Qt::SkipEmptyParts))
            out[id] = runToEnd("xdotool", {"getwindowname", id}, env);
        return out;
    }

    // Waits until the process shows a window with this title; returns its id.
    std::optional<QString> waitForWindow(QProcess* p, const QString& title) {
        QDeadlineTimer deadline(kPatienceMs);
        while (!deadline.hasExpired() && p->state() == QProcess::Running) {
            for (const auto& [id, name] : windowsOf(p))
                if (name == title) return id;
            QThread::msleep(100);
        }
        return std::nullopt;
    }

    // A list file of the working folder with `lines` entries.
    void writeListFile(const QString& name, int lines) {
        QFile file(QDir(workingFolder.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One entry is two quoted colours separated by a comma and ended by CR LF.
        for (int i = 0; i < lines; ++i) file.write("\"#ffffff\",\"#000000\"\r\n");
    }

    QTemporaryDir programFolder, workingFolder, runtime, home;
    QString program;
    PrivateXServer x;
    QProcessEnvironment env;
    // Declared last and so destroyed first: the processes go before the X server and the folders
    // they use.
    std::vector<std::unique_ptr<QProcess>> started;
};

TEST_F(TwoStarts, SecondStartShowsOnlyTheMessageTouchesNoFileAndEndsOnOk) {
    QProcess* first = startProgram();
    ASSERT_TRUE(waitForWindow(first, "pigmix - [noname]")) << "first start shows no main window";
    const FolderState programBefore = settledStateOf(programFolder.path());
    const FolderState workingBefore = settledStateOf(workingFolder.path());

    QProcess* second = startProgram();
    const std::optional<QString> box = waitForWindow(second, "pigmix");
    ASSERT_TRUE(box) << "second start shows no message box";
    // Nothing else comes before the box: what it shows with it is all it shows.
    const std::map<QString, QString> shown = windowsOf(second);
    ASSERT_EQ(shown.size(), 1u) << "the second start shows more than its message";
    EXPECT_EQ(shown.begin()->second, QStringLiteral("pigmix"));
    EXPECT_EQ(second->state(), QProcess::Running);  // waiting for the OK

    // OK is the box's default button.
    runToEnd("xdotool", {"windowfocus", "--sync", *box}, env);
    runToEnd("xdotool", {"key", "--clearmodifiers", "Return"}, env);
    ASSERT_TRUE(second->waitForFinished(10000)) << "the box's OK does not end the second start";
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);

    EXPECT_TRUE(stateOf(programFolder.path()) == programBefore) << "program folder changed";
    EXPECT_TRUE(stateOf(workingFolder.path()) == workingBefore) << "working folder changed";
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_TRUE(waitForWindow(first, "pigmix - [noname]"));
}

TEST_F(TwoStarts, StartAfterTheFirstWasKilledSucceeds) {
    QProcess* first = startProgram();
    ASSERT_TRUE(waitForWindow(first, "pigmix - [noname]"));
    first->kill();  // SIGKILL: nothing of the program's own runs
    // The next start must not come before the killed process is really gone, or it could still
    // find the token taken.
    ASSERT_TRUE(first->waitForFinished(5000));

    QProcess* next = startProgram();
    EXPECT_TRUE(waitForWindow(next, "pigmix - [noname]")) << "a killed instance blocks the start";
    // The new instance holds the token now.
    EXPECT_FALSE(SingleInstanceLock("pigmix", runtime.path()).acquired());
}

// The asterisk in the title is the proof of the append: opening a.csv alone gives "pigmix -
// a.csv", as the next test shows, and adding the entry of b.csv marks the list as changed.
TEST_F(TwoStarts, FilesOnTheCommandLineOpenTheFirstAndAppendTheRest) {
    writeListFile("a.csv", 2);
    writeListFile("b.csv", 1);
    QProcess* first = startProgram({"a.csv", "b.csv"});
    // Opened, then appended to: the caption names the first file, changed.
    EXPECT_TRUE(waitForWindow(first, "pigmix - a.csv*")) << "the files were not opened";
}

TEST_F(TwoStarts, ASecondStartWithFilesHandsThemToTheFirstAndEnds) {
    writeListFile("a.csv", 2);
    QProcess* first = startProgram();
    ASSERT_TRUE(waitForWindow(first, "pigmix - [noname]"));

    QProcess* second = startProgram({"a.csv"});
    ASSERT_TRUE(second->waitForFinished(kPatienceMs)) << "the second start does not end by itself";
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(windowsOf(second).empty());
    // The running instance opened it (its list was empty).
    EXPECT_TRUE(waitForWindow(first, "pigmix - a.csv")) << "the first instance did not open it";
}

TEST_F(TwoStarts, TwoStartsAtOnceWithAFileEachEndInOneWindowWithBothFiles) {
    writeListFile("a.csv", 2);
    writeListFile("b.csv", 1);
    QProcess* a = startProgram({"a.csv"});
    QProcess* b = startProgram({"b.csv"});
    // One opens its own file and appends the other's: the caption names the first, changed.
    const QStringList bothOpened{"pigmix - a.csv*", "pigmix - b.csv*"};
    QProcess* shown = nullptr;
    QDeadlineTimer deadline(kPatienceMs);
    while (!shown && !deadline.hasExpired()) {
        for (QProcess* p : {a, b})
            for (const auto& [id, title] : windowsOf(p))
                if (bothOpened.contains(title)) shown = p;
        if (!shown) QThread::msleep(100);
    }
    ASSERT_TRUE(shown) << "no window holds both files";
    QProcess* handedOver = shown == a ? b : a;
    ASSERT_TRUE(handedOver->waitForFinished(kPatienceMs)) << "the other start does not end";
    EXPECT_EQ(handedOver->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(handedOver->exitCode(), 0);
    EXPECT_EQ(shown->state(), QProcess::Running);
}

// The start-up's own questions wait for an answer with the channel open: a second start is
// answered meanwhile, and its file opens once the question is answered.
TEST_F(TwoStarts, ASecondStartWhileTheFirstAsksAtStartUpIsHandedOver) {
    writeListFile("a.csv", 2);
    // A journal that cannot be read: said in a box before the windows are ready.
    QFile journal(programFolder.filePath("pigmix.journal"));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write("not a journal at all");
    journal.close();
    QProcess* first = startProgram();
    const std::optional<QString> box = waitForWindow(first, "pigmix");
    ASSERT_TRUE(box) << "the first start asks nothing";

    QProcess* second = startProgram({"a.csv"});
    ASSERT_TRUE(second->waitForFinished(kPatienceMs)) << "the second start does not end by itself";
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(windowsOf(second).empty());
    // Not before the question is answered.
    EXPECT_TRUE(windowsOf(first).count(*box));

    runToEnd("xdotool", {"windowfocus", "--sync", *box}, env);
    runToEnd("xdotool", {"key", "--clearmodifiers", "Return"}, env);
    EXPECT_TRUE(waitForWindow(first, "pigmix - a.csv")) << "the first instance did not open it";
}

TEST_F(TwoStarts, AnInstalledCopyKeepsItsFilesInTheUsersFolders) {
    // No emb.txt beside the program: installed mode.
    ASSERT_TRUE(QFile::remove(programFolder.filePath("emb.txt")));
    const FolderState programBefore = stateOf(programFolder.path());
    QProcess* first = startProgram();
    const std::optional<QString> main = waitForWindow(first, "pigmix - [noname]");
    ASSERT_TRUE(main);
    // The start makes nothing: the settings file and its folder come with the first save.
    EXPECT_FALSE(QFileInfo::exists(home.filePath("config")));
    EXPECT_FALSE(QFileInfo::exists(home.filePath("data")));
    // ファイル(&F) → 終了(&X): the close writes the settings, for the user alone to read.
    runToEnd("xdotool", {"windowfocus", "--sync", *main}, env);
    runToEnd("xdotool", {"key", "--clearmodifiers", "alt+f", "x"}, env);
    ASSERT_TRUE(first->waitForFinished(15000)) << "the menu's 終了 does not end the program";
    const QString settings = home.filePath("config/pigmix/pigmix.ini");
    ASSERT_TRUE(QFile::exists(settings));
    EXPECT_EQ(QFile::permissions(settings) & (QFile::ReadGroup | QFile::ReadOther), 0);
    EXPECT_TRUE(stateOf(programFolder.path()) == programBefore) << "program folder changed";
}

// ---- Text-only runs: no display needed -------------------------------------------------------

struct TextRun {
    // The single argument the program is run with.
    const char* argument;
    // 0 for the runs that print what was asked for, 2 for an argument that is not understood.
    int exitCode;
    const char* stdoutStart;  // empty: nothing on standard output
    bool saysOnStderr;
};

// Starts the built program directly, without the X server and folders of TwoStarts; these runs
// have to print and end before any window is needed.
TEST(CommandLineRun, HelpVersionAndMistakesPrintAndEndWithoutADisplay) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    // An inherited platform setting such as "offscreen" would let the program run without a
    // display and so hide that it tried to open one.
    env.remove("QT_QPA_PLATFORM");
    // A runtime folder of its own, so that the token of a pigmix already running has no influence
    // on the results.
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    const TextRun runs[] = {
        {"--version", 0, "pigmix 1.0.7\n", false},
        {"--help", 0, "使い方: pigmix", false},
        {"-h", 0, "使い方: pigmix", false},
        {"--bogus", 2, "", true},
        {"--lang=xx", 2, "", true},
    };
    for (const TextRun& run : runs) {
        SCOPED_TRACE(run.argument);
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(PIGMIX_PATH), {QString::fromUtf8(run.argument)});
        // A run that opened a window or waited for input would fail here after ten seconds.
        ASSERT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), run.exitCode);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        // The empty expectation needs its own branch: every text starts with the empty string, so
        // startsWith would accept any output.
        if (*run.stdoutStart)
            EXPECT_TRUE(out.startsWith(QString::fromUtf8(run.stdoutStart))) << out.toStdString();
        else
            EXPECT_TRUE(out.isEmpty()) << out.toStdString();
        // A mistake must point the user to "pigmix --help". For the other runs standard error is
        // not checked.
        if (run.saysOnStderr) EXPECT_TRUE(err.contains(QStringLiteral("pigmix --help")));
    }
}

// The language of --help and of the mistakes: --lang, else the settings' choice, else the
// system's. A copy of its own with the built catalogue beside it, so that no settings file but
// the test's is read.
TEST(CommandLineRun, TextsFollowTheChosenOrTheSystemsLanguage) {
    QTemporaryDir runtime, copy;
    ASSERT_TRUE(runtime.isValid() && copy.isValid());
    const QString program = copy.filePath("pigmix");
    ASSERT_TRUE(QFile::copy(QStringLiteral(PIGMIX_PATH), program));
    ASSERT_TRUE(QFile::copy(QFileInfo(QStringLiteral(PIGMIX_PATH)).dir().filePath("emb.txt"),
                            copy.filePath("emb.txt")));
    ASSERT_TRUE(QFile::link(QStringLiteral(PIGMIX_TRANSLATIONS_DIR), copy.filePath("translations")));
    const QString settings = copy.filePath("pigmix.ini");

    struct Case {
        const char* what;
        std::map<QString, QString> locale;  // LC_ALL, LC_MESSAGES, LANG, LANGUAGE; others unset
        const char* settings;               // nullptr: no settings file
        QStringList arguments;
        const char* stdoutStart;  // empty: nothing on standard output
        const char* stderrStart;  // empty: nothing on standard error
    };
    const char* const usageJa = "使い方: pigmix [--lang 言語] [ファイル...]\n";
    const char* const usageEn = "Usage: pigmix [--lang LANGUAGE] [FILE...]\n";
    const Case cases[] = {
        {"no locale at all", {}, nullptr, {"--help"}, usageJa, ""},
        {"C", {{"LANG", "C"}}, nullptr, {"--help"}, usageJa, ""},
        {"C.UTF-8 over English", {{"LC_ALL", "C.UTF-8"}, {"LANG", "en_US.UTF-8"}}, nullptr,
         {"--help"}, usageJa, ""},
        {"POSIX", {{"LC_ALL", "POSIX"}, {"LANGUAGE", "en"}}, nullptr, {"--help"}, usageJa, ""},
        {"Japanese", {{"LANG", "ja_JP.UTF-8"}}, nullptr, {"--help"}, usageJa, ""},
        {"English", {{"LANG", "en_US.UTF-8"}}, nullptr, {"--help"}, usageEn, ""},
        {"English messages", {{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, nullptr,
         {"-h"}, usageEn, ""},
        {"German, English next", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de:en"}}, nullptr,
         {"--help"}, usageEn, ""},
        {"German only", {{"LANG", "de_DE.UTF-8"}}, nullptr, {"--help"}, usageJa, ""},
        {"the settings' choice", {{"LANG", "en_US.UTF-8"}}, "[ALL]\r\nlanguage=ja\r\n",
         {"--help"}, usageJa, ""},
        {"--lang over both", {{"LANG", "ja_JP.UTF-8"}}, "[ALL]\r\nlanguage=ja\r\n",
         {"--lang", "en", "--help"}, usageEn, ""},
        {"--lang without its value, Japanese", {{"LANG", "ja_JP.UTF-8"}}, nullptr, {"--lang"},
         "", "--lang には値を付けてください。\n使い方は pigmix --help で表示されます。\n"},
        {"--lang without its value, English", {{"LANG", "en_US.UTF-8"}}, nullptr, {"--lang"},
         "", "The option --lang needs a value.\nRun pigmix --help to see how to use it.\n"},
        {"a mistake under --lang en", {{"LANG", "ja_JP.UTF-8"}}, nullptr,
         {"--lang", "en", "--bogus"}, "", "There is no option --bogus.\n"},
        {"a mistake under --lang ja", {{"LANG", "en_US.UTF-8"}}, nullptr,
         {"--bogus", "--lang=ja"}, "", "--bogus というオプションはありません。\n"},
        {"a value where none goes", {{"LANG", "en_US.UTF-8"}}, nullptr, {"--version=2"}, "",
         "The option --version takes no value.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(settings);
        if (c.settings) {
            QFile file(settings);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.settings);
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL",
                                 "LC_MESSAGES", "LANG", "LANGUAGE"})
            env.remove(QString::fromLatin1(name));
        for (const auto& [name, value] : c.locale) env.insert(name, value);
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, c.arguments);
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), *c.stderrStart ? 2 : 0);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        // Each text starts as given, or there is none.
        const auto startsAs = [](const QString& text, const char* start) {
            return *start ? text.startsWith(QString::fromUtf8(start)) : text.isEmpty();
        };
        EXPECT_TRUE(startsAs(out, c.stdoutStart)) << out.toStdString();
        EXPECT_TRUE(startsAs(err, c.stderrStart)) << err.toStdString();
        // Only read: the settings file stays as it was.
        if (c.settings) {
            QFile file(settings);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), QByteArray(c.settings));
        }
    }
}

}  // namespace
