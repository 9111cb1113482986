#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QWidget;

namespace pigmix {

class Session;

// The crash test's driver (tests/ui/test_journal_kill.cpp), in the test build pigmix_scripted
// only; inert unless its environment variables are set:
//   PIGMIX_SCRIPTED_EDITS=<file>  edits at a steady rate through the windows (a pair generated
//        and registered, every tenth step a favourite registered or renamed), each appended to
//        the file, once made, as "<ms since the epoch> T|F|N ..." (see scripted_run.cpp);
//   PIGMIX_SCRIPTED_DUMP=<file>   once started, writes the two lists to the file and closes
//        the main window as the user would.
class ScriptedRun : public QObject {
    Q_OBJECT
  public:
    ScriptedRun(Session& session, QWidget* mainWindow);
    // Call after the start-up: begins whatever the environment asks for.
    void begin();

  private:
    void step();
    void log(const QByteArray& line);
    void dump();

    Session& session_;
    QWidget* main_;
    QString editsFile_;
    QString dumpFile_;
    int fd_ = -1;
    int steps_ = 0;
    QTimer timer_;
};

}  // namespace pigmix
