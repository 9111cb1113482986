#pragma once

// What the tests that start the built program need around it: a private Xvfb to show its
// windows on, and a way to run a helper command (xdotool) to its end.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Runs a command to its end and returns its standard output.
inline QString runToEnd(const QString& program, const QStringList& args,
                        const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// An Xvfb of its own, on the display it picks itself; stopped when this goes.
class PrivateXServer {
  public:
    bool start(const QString& screen = QStringLiteral("1024x768x24")) {
        // -noreset: by default the server resets when its last client goes, as when a test kills
        // the program, and refuses the next start's connection while it does.
        xvfb_.start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                     QStringLiteral("-nolisten"),
                     QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                     screen});
        // Generous: on a loaded machine the server may take many seconds to come up.
        if (!xvfb_.waitForStarted(60000)) return false;
        QDeadlineTimer deadline(60000);
        QByteArray out;
        while (!out.contains('\n') && !deadline.hasExpired()) {
            xvfb_.waitForReadyRead(200);
            out += xvfb_.readAllStandardOutput();
        }
        if (!out.contains('\n')) return false;
        display_ = QStringLiteral(":") + QString::fromLatin1(out.trimmed());
        return true;
    }
    ~PrivateXServer() {
        xvfb_.terminate();
        if (!xvfb_.waitForFinished(3000)) xvfb_.kill();
        xvfb_.waitForFinished(3000);
    }
    QString display() const { return display_; }

  private:
    QProcess xvfb_;
    QString display_;
};
