#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

#include "ui/services/instance_channel.h"

namespace pigmix {

// The running instance's side of the channel, listening from the moment it is made: made as
// soon as the token is held, it takes a second start that comes while the windows are being
// built or a start-up question waits for its answer. What that start hands over waits until
// deliver(), so that the files open after the questions, behind the command line's own.
class SecondStarts : public QObject {
    Q_OBJECT

  public:
    // `name` and `folder` as InstanceChannel has them.
    explicit SecondStarts(const QString& name, const QString& folder = QString(),
                          QObject* parent = nullptr);

    bool isListening() const { return channel_.isListening(); }
    const InstanceChannel& channel() const { return channel_; }

    // From now on files received go to `open` and requests to come forward to `raise`, while
    // `context` lives; what came before goes to them now, in the order it came.
    void deliver(QObject* context, std::function<void(const QStringList&)> open,
                 std::function<void()> raise);

  private:
    void take(const QStringList& files);
    void takeRaise();

    InstanceChannel channel_;
    QPointer<QObject> context_;
    std::function<void(const QStringList&)> open_;
    std::function<void()> raise_;
    bool delivering_ = false;
    QStringList waiting_;
    bool raiseWaiting_ = false;
};

}  // namespace pigmix
