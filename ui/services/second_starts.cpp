#include "ui/services/second_starts.h"

#include <utility>

#include "ui/services/instance_channel.h"

namespace pigmix {

SecondStarts::SecondStarts(const QString& name, const QString& folder, QObject* parent)
    : QObject(parent), channel_(new InstanceChannel(name, folder)) {
    thread_.setObjectName(QStringLiteral("pigmix second starts"));
    channel_->moveToThread(&thread_);
    // Queued to this thread: the files are opened here, the answer is given there.
    connect(channel_, &InstanceChannel::filesReceived, this, &SecondStarts::take);
    connect(channel_, &InstanceChannel::raiseRequested, this, &SecondStarts::takeRaise);
    thread_.start();
    // Listening before this returns, in the thread that answers. Without the channel the
    // program runs on; second starts then say they cannot hand over.
    bool listening = false;
    QMetaObject::invokeMethod(
        channel_, [this, &listening] { listening = channel_->listen(); },
        Qt::BlockingQueuedConnection);
    listening_ = listening;
}

SecondStarts::~SecondStarts() {
    stopListening();
    delete channel_;
}

void SecondStarts::stopListening() {
    if (!thread_.isRunning()) return;
    // The channel goes in its own thread, which then ends.
    QMetaObject::invokeMethod(
        channel_,
        [this] {
            delete channel_;
            channel_ = nullptr;
        },
        Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
    listening_ = false;
}

void SecondStarts::take(const QStringList& files) {
    if (!delivering_) {
        waiting_ += files;
        return;
    }
    if (context_) open_(files);
}

void SecondStarts::takeRaise() {
    if (!delivering_) {
        raiseWaiting_ = true;
        return;
    }
    if (context_) raise_();
}

void SecondStarts::deliver(QObject* context, std::function<void(const QStringList&)> open,
                           std::function<void()> raise) {
    context_ = context;
    open_ = std::move(open);
    raise_ = std::move(raise);
    // Opening may ask questions, and more may come meanwhile: they queue behind.
    while (context_ && (!waiting_.isEmpty() || raiseWaiting_)) {
        const QStringList files = std::exchange(waiting_, {});
        const bool raiseNow = std::exchange(raiseWaiting_, false);
        if (!files.isEmpty()) open_(files);
        if (raiseNow && context_) raise_();
    }
    delivering_ = true;
}

}  // namespace pigmix
