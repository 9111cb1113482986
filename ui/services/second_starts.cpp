#include "ui/services/second_starts.h"

#include <utility>

namespace pigmix {

SecondStarts::SecondStarts(const QString& name, const QString& folder, QObject* parent)
    : QObject(parent), channel_(name, folder) {
    // Without the channel the program runs on; second starts then say they cannot hand over.
    channel_.listen();
    connect(&channel_, &InstanceChannel::filesReceived, this, &SecondStarts::take);
    connect(&channel_, &InstanceChannel::raiseRequested, this, &SecondStarts::takeRaise);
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
