// The built program killed with SIGKILL at random moments while it registers pairs and renames
// favourites, then started again and told "はい": the lists it gives back must be what it showed
// at most one second before the kill. Runs under a private Xvfb; skipped without Xvfb and
// xdotool. A test build of the program (tests/helpers/scripted_run.h) makes the edits and logs
// them, and on the second start writes out the lists it holds.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "tests/ui/private_x_server.h"

namespace {

// One line of the edits log: when, and what.
struct Edit {
    qint64 ms;
    QList<QByteArray> fields;  // "T bg fg", "F bg fg name" or "N row name"
};

struct Lists {
    std::vector<QByteArray> temp;  // "bg fg"
    std::vector<QByteArray> fav;   // "bg fg name"
    bool operator==(const Lists&) const = default;
};

void apply(Lists& lists, const Edit& e) {
    const QList<QByteArray>& f = e.fields;
    if (f[0] == "T") lists.temp.push_back(f[1] + ' ' + f[2]);
    if (f[0] == "F") lists.fav.push_back(f[1] + ' ' + f[2] + ' ' + f[3]);
    if (f[0] == "N") {
        QByteArray& item = lists.fav.at(static_cast<std::size_t>(f[1].toInt()));
        item = item.left(item.lastIndexOf(' ') + 1) + f[2];
    }
}

// `after` is `before` with one edit more: a pair or a favourite added, or one favourite
// renamed. The kill can fall between an edit and its line in the log.
bool oneEditBeyond(const Lists& before, const Lists& after) {
    const auto prefix = [](const auto& shorter, const auto& longer) {
        return longer.size() == shorter.size() + 1 &&
               std::equal(shorter.begin(), shorter.end(), longer.begin());
    };
    if (prefix(before.temp, after.temp)) return before.fav == after.fav;
    if (before.temp != after.temp) return false;
    if (prefix(before.fav, after.fav)) return true;
    if (before.fav.size() != after.fav.size()) return false;
    int renamed = 0;
    for (std::size_t i = 0; i < before.fav.size(); ++i) {
        const QByteArray& b = before.fav[i];
        const QByteArray& a = after.fav[i];
        if (b == a) continue;
        if (b.left(b.lastIndexOf(' ')) != a.left(a.lastIndexOf(' '))) return false;
        ++renamed;
    }
    return renamed == 1;
}

QList<QByteArray> linesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    // A line cut by the kill is no edit shown.
    if (!lines.isEmpty()) lines.removeLast();
    return lines;
}

class KilledAndStartedAgain : public ::testing::Test {
  protected:
    void SetUp() override {
        // Run on its own (ctest's journal.KilledAndStartedAgain), not among the other tests.
        if (qEnvironmentVariableIsEmpty("PIGMIX_KILL_TEST"))
            GTEST_SKIP() << "run alone with PIGMIX_KILL_TEST=1";
        if (QStandardPaths::findExecutable("Xvfb").isEmpty() ||
            QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "needs Xvfb and xdotool";
        ASSERT_TRUE(programFolder.isValid() && workingFolder.isValid() && runtime.isValid());
        QFile::setPermissions(runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        program = programFolder.filePath("pigmix");
        ASSERT_TRUE(QFile::copy(QStringLiteral(PIGMIX_SCRIPTED_PATH), program));
        // A portable copy: its settings, fav.csv and journal stay in the test's folder.
        for (const char* side : {"emb.txt", "base.css"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(PIGMIX_RESOURCES_DIR "/") + side,
                                    programFolder.filePath(QString::fromLatin1(side))));
        ASSERT_TRUE(x.start()) << "Xvfb did not start";
        env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", x.display());
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.remove("WAYLAND_DISPLAY");
        env.remove("PIGMIX_SCRIPTED_EDITS");
        env.remove("PIGMIX_SCRIPTED_DUMP");
    }

    // `slowDisk`: every sync the program makes takes 3 s longer (tests/helpers/slow_sync.cpp).
    std::unique_ptr<QProcess> start(const char* hook, const QString& file, bool slowDisk = false) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment e = env;
        e.insert(QString::fromLatin1(hook), file);
        if (slowDisk) {
            e.insert("LD_PRELOAD", QStringLiteral(PIGMIX_SLOW_SYNC_PATH));
            e.insert("PIGMIX_SLOW_SYNC_MS", "3000");
        }
        p->setProcessEnvironment(e);
        p->setWorkingDirectory(workingFolder.path());
        p->start(program, {});
        p->waitForStarted(5000);
        return p;
    }

    std::optional<QString> waitForWindow(QProcess* p, const QString& title) {
        QDeadlineTimer deadline(60000);  // generous: the machine may be loaded
        while (!deadline.hasExpired() && p->state() == QProcess::Running) {
            const QString ids = runToEnd(
                "xdotool", {"search", "--onlyvisible", "--pid", QString::number(p->processId())},
                env);
            for (const QString& id : ids.split('\n', Qt::SkipEmptyParts))
                if (runToEnd("xdotool", {"getwindowname", id}, env) == title) return id;
            QThread::msleep(50);
        }
        return std::nullopt;
    }

    void clearProgramFolder() {
        QDir folder(programFolder.path());
        for (const QString& name : folder.entryList(QDir::Files))
            if (name != QLatin1String("pigmix") && name != QLatin1String("emb.txt") &&
                name != QLatin1String("base.css"))
                folder.remove(name);
    }

    // Rounds of editing, a kill at a random moment and a start that takes the work back.
    void killAndStartAgain(int rounds, bool slowDisk);

    QTemporaryDir programFolder, workingFolder, runtime, logs;
    QString program;
    PrivateXServer x;
    QProcessEnvironment env;
};

void KilledAndStartedAgain::killAndStartAgain(int rounds, bool slowDisk) {
    std::random_device seeds;
    const unsigned seed = seeds();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> lifetime(150, 2500);  // ms of editing before the kill
    std::vector<qint64> lostWindows;  // ms between the oldest edit lost and the kill
    int totalEdits = 0, totalLost = 0, unlogged = 0;

    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round << ", seed " << seed);
        clearProgramFolder();
        const QString edits = logs.filePath(QStringLiteral("edits%1").arg(round));
        const QString dump = logs.filePath(QStringLiteral("dump%1").arg(round));

        std::unique_ptr<QProcess> first = start("PIGMIX_SCRIPTED_EDITS", edits, slowDisk);
        QDeadlineTimer editing(60000);
        while (linesOf(edits).isEmpty() && !editing.hasExpired()) QThread::msleep(10);
        ASSERT_FALSE(linesOf(edits).isEmpty()) << "the first instance makes no edits";
        QThread::msleep(static_cast<unsigned long>(lifetime(random)));
        const qint64 killedAt = QDateTime::currentMSecsSinceEpoch();
        first->kill();
        ASSERT_TRUE(first->waitForFinished(5000));
        ASSERT_TRUE(QFile::exists(programFolder.filePath("pigmix.journal")));

        std::unique_ptr<QProcess> second = start("PIGMIX_SCRIPTED_DUMP", dump);
        const std::optional<QString> box = waitForWindow(second.get(), "pigmix");
        ASSERT_TRUE(box) << "the second start asks nothing";
        runToEnd("xdotool", {"windowfocus", "--sync", *box}, env);
        runToEnd("xdotool", {"key", "--clearmodifiers", "Return"}, env);  // はい is the default
        ASSERT_TRUE(second->waitForFinished(60000)) << "the second start does not end";
        EXPECT_FALSE(QFile::exists(programFolder.filePath("pigmix.journal")))
            << "a normal exit leaves the journal";

        std::vector<Edit> made;
        for (const QByteArray& line : linesOf(edits)) {
            QList<QByteArray> fields = line.split(' ');
            const qint64 ms = fields.takeFirst().toLongLong();
            made.push_back({ms, fields});
        }
        Lists restored;
        bool tempModified = false, favModified = false;
        for (const QByteArray& line : linesOf(dump)) {
            const QList<QByteArray> f = line.split(' ');
            if (f[0] == "T") restored.temp.push_back(f[1] + ' ' + f[2]);
            if (f[0] == "F") restored.fav.push_back(f[1] + ' ' + f[2] + ' ' + f[3]);
            if (f[0] == "M") {
                tempModified = f[1] == "1";
                favModified = f[2] == "1";
            }
        }

        // The restored lists are the lists after some number of the edits made.
        Lists shown;
        std::optional<std::size_t> kept;
        for (std::size_t n = 0; n <= made.size(); ++n) {
            if (n > 0) apply(shown, made[n - 1]);
            if (shown == restored) kept = n;
        }
        if (!kept && oneEditBeyond(shown, restored)) {
            kept = made.size();  // made, and killed before its line was logged
            ++unlogged;
        }
        ASSERT_TRUE(kept) << "the restored lists were never on screen: " << restored.temp.size()
                          << " pairs, " << restored.fav.size()
                          << " favourites; the log: " << shown.temp.size() << " pairs, "
                          << shown.fav.size() << " favourites";
        EXPECT_TRUE(tempModified);
        EXPECT_EQ(favModified, !restored.fav.empty());
        // Every edit shown more than a second before the kill is back.
        if (*kept < made.size()) {
            lostWindows.push_back(killedAt - made[*kept].ms);
            EXPECT_LE(killedAt - made[*kept].ms, 1000) << "an edit older than a second is lost";
        } else {
            lostWindows.push_back(0);
        }
        totalEdits += static_cast<int>(made.size());
        totalLost += static_cast<int>(made.size() - *kept);
    }
    std::sort(lostWindows.begin(), lostWindows.end());
    std::printf(
        "%d kills, %d edits made, %d not given back, %d given back before their log "
        "line; oldest edit lost before the kill: median %lld ms, worst %lld ms\n",
        rounds, totalEdits, totalLost, unlogged,
        static_cast<long long>(lostWindows[lostWindows.size() / 2]),
        static_cast<long long>(lostWindows.back()));
}

TEST_F(KilledAndStartedAgain, GivesBackWhatWasOnScreenNoMoreThanASecondBefore) {
    killAndStartAgain(20, false);
}

// The same while every sync takes 3 s: edits never wait for one, the journal's creation
// included.
TEST_F(KilledAndStartedAgain, GivesBackTheSameWhenEverySyncIsSlow) { killAndStartAgain(12, true); }

}  // namespace
