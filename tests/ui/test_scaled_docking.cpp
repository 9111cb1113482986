// The built program on a real X server scaled to 150 % and 200 %: wherever the main window is
// put, the two working windows stay whole on the screen, docked where they fit.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <cstdlib>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "tests/ui/private_x_server.h"

namespace {

const QRect kScreen(0, 0, 1600, 1200);

struct Scale {
    const char* name;
    const char* factor;
};
void PrintTo(const Scale& scale, std::ostream* out) { *out << scale.factor; }

class ScaledDocking : public ::testing::TestWithParam<Scale> {
  protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty() ||
            QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "needs Xvfb and xdotool";
        ASSERT_TRUE(programFolder.isValid() && runtime.isValid() && home.isValid());
        QFile::setPermissions(runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        program = programFolder.filePath("pigmix");
        ASSERT_TRUE(QFile::copy(QStringLiteral(PIGMIX_PATH), program));
        ASSERT_TRUE(QFile::copy(QFileInfo(QStringLiteral(PIGMIX_PATH)).dir().filePath("emb.txt"),
                                programFolder.filePath("emb.txt")));
        QFile ini(programFolder.filePath("pigmix.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[ALL]\r\nshowFavFormAppliRun=1\r\nshowColFormAppliRun=1\r\n");
        ini.close();
        ASSERT_TRUE(x.start(QStringLiteral("%1x%2x24").arg(kScreen.width()).arg(kScreen.height())))
            << "Xvfb did not start";
        env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", x.display());
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("QT_SCALE_FACTOR", QString::fromLatin1(GetParam().factor));
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_SCREEN_SCALE_FACTORS");
        env.remove("QT_AUTO_SCREEN_SCALE_FACTOR");
        pigmix.setProcessEnvironment(env);
        pigmix.setWorkingDirectory(programFolder.path());
        pigmix.start(program, {"--lang", "ja"});
        ASSERT_TRUE(pigmix.waitForStarted(5000));
    }

    void TearDown() override {
        if (pigmix.state() != QProcess::NotRunning) {
            pigmix.kill();
            pigmix.waitForFinished(5000);
        }
    }

    // The program's mapped windows by title, with their places on the screen.
    std::map<QString, std::pair<QString, QRect>> windows() {
        std::map<QString, std::pair<QString, QRect>> out;
        const QString ids = runToEnd(
            "xdotool", {"search", "--onlyvisible", "--pid", QString::number(pigmix.processId())},
            env);
        for (const QString& id : ids.split('\n', Qt::SkipEmptyParts)) {
            std::map<QString, int> shell;
            for (const QString& line :
                 runToEnd("xdotool", {"getwindowgeometry", "--shell", id}, env).split('\n')) {
                const int eq = line.indexOf('=');
                if (eq > 0) shell[line.left(eq)] = line.mid(eq + 1).toInt();
            }
            out[runToEnd("xdotool", {"getwindowname", id}, env)] = {
                id, QRect(shell["X"], shell["Y"], shell["WIDTH"], shell["HEIGHT"])};
        }
        return out;
    }

    // Waits until all three windows show and `settled` holds for their places.
    template <class Settled>
    bool waitFor(Settled settled, std::map<QString, std::pair<QString, QRect>>& shown) {
        QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired() && pigmix.state() == QProcess::Running) {
            shown = windows();
            if (shown.count(kMain) && shown.count(kFav) && shown.count(kColor) &&
                settled(shown[kMain].second, shown[kFav].second, shown[kColor].second))
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    const QString kMain = QStringLiteral("pigmix - [noname]");
    const QString kFav = QString::fromUtf8("お気に入り");
    const QString kColor = QString::fromUtf8("色詳細");

    QTemporaryDir programFolder, runtime, home;
    QString program;
    PrivateXServer x;
    QProcessEnvironment env;
    QProcess pigmix;
};

bool near(int a, int b) { return std::abs(a - b) <= 2; }  // scaled positions round

TEST_P(ScaledDocking, WorkingWindowsStayWholeOnTheScreen) {
    std::map<QString, std::pair<QString, QRect>> shown;
    auto whole = [](const QRect&, const QRect& fav, const QRect& color) {
        return kScreen.contains(fav) && kScreen.contains(color);
    };
    ASSERT_TRUE(waitFor([](const QRect&, const QRect&, const QRect&) { return true; }, shown))
        << "the three windows did not show";
    EXPECT_TRUE(waitFor(whole, shown)) << "at start";

    // Put where neither fits beside it.
    const QString mainId = shown[kMain].first;
    const QRect main = shown[kMain].second;
    const QPoint corner(kScreen.right() - main.width() - 60, kScreen.bottom() - main.height() - 40);
    runToEnd("xdotool",
             {"windowmove", mainId, QString::number(corner.x()), QString::number(corner.y())}, env);
    auto movedAndWhole = [&](const QRect& m, const QRect& fav, const QRect& color) {
        return near(m.x(), corner.x()) && near(m.y(), corner.y()) && whole(m, fav, color);
    };
    ASSERT_TRUE(waitFor(movedAndWhole, shown))
        << "fav " << shown[kFav].second.x() << "," << shown[kFav].second.y() << " colour "
        << shown[kColor].second.x() << "," << shown[kColor].second.y();
    // Moved in no further than it takes: each keeps the edge it docks along.
    EXPECT_TRUE(near(shown[kFav].second.y(), shown[kMain].second.y()));
    EXPECT_TRUE(near(shown[kColor].second.x(), shown[kMain].second.x()));

    // At the top left they fit (at 200 % the colour window only just not): docked as described.
    runToEnd("xdotool", {"windowmove", mainId, "0", "0"}, env);
    auto docked = [&](const QRect& m, const QRect& fav, const QRect& color) {
        const bool colorFits = m.bottom() + color.height() <= kScreen.bottom();
        return m.topLeft() == QPoint(0, 0) && whole(m, fav, color) &&
               near(fav.x(), m.right() + 1) && near(fav.y(), 0) && near(color.x(), 0) &&
               (!colorFits || near(color.y(), m.bottom() + 1));
    };
    EXPECT_TRUE(waitFor(docked, shown))
        << "main " << shown[kMain].second.x() << "," << shown[kMain].second.y() << " fav "
        << shown[kFav].second.x() << "," << shown[kFav].second.y() << " colour "
        << shown[kColor].second.x() << "," << shown[kColor].second.y();
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledDocking,
                         ::testing::Values(Scale{"OneAndAHalf", "1.5"}, Scale{"Double", "2"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
