#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThread>
#include <functional>

namespace pigmix {

class InstanceChannel;

// The running instance's side of the channel, listening from the moment it is made: made as
// soon as the token is held, it takes a second start that comes while the windows are being
// built or a start-up question waits for its answer. What that start hands over waits until
// deliver(), so that the files open after the questions, behind the command line's own.
//
// The channel is answered on a thread of its own: a second start is told at once that its files
// were taken, whatever this instance's own thread is doing meanwhile (a slow sync, a large file
// opening), and so ends at once too. The files themselves come to this thread's event loop.
class SecondStarts : public QObject {
    Q_OBJECT

  public:
    // `name` and `folder` as InstanceChannel has them.
    explicit SecondStarts(const QString& name, const QString& folder = QString(),
                          QObject* parent = nullptr);
    // Stops listening first, so that no second start hands files to an instance that is gone.
    ~SecondStarts() override;

    bool isListening() const { return listening_; }

    // From now on files received go to `open` and requests to come forward to `raise`, while
    // `context` lives; what came before goes to them now, in the order it came.
    void deliver(QObject* context, std::function<void(const QStringList&)> open,
                 std::function<void()> raise);

    // No second start is answered from now on: they find the token held and nobody listening,
    // and wait for it to come free. For the end of the program, once its windows have closed.
    void stopListening();

  private:
    void take(const QStringList& files);
    void takeRaise();

    QThread thread_;
    InstanceChannel* channel_ = nullptr;  // lives in thread_
    bool listening_ = false;
    QPointer<QObject> context_;
    std::function<void(const QStringList&)> open_;
    std::function<void()> raise_;
    bool delivering_ = false;
    QStringList waiting_;
    bool raiseWaiting_ = false;
};

}  // namespace pigmix
