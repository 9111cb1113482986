#include "ui/services/instance_start.h"

#include <QDeadlineTimer>
#include <QThread>

#include "ui/services/instance_channel.h"
#include "ui/services/prompts.h"
#include "ui/services/ui_text.h"

namespace pigmix {

namespace {

// Between two tries of a second start: short beside a start-up, long beside a connect.
constexpr unsigned long kRetryMs = 20;

}  // namespace

InstanceStart::InstanceStart(const QString& name, const QStringList& files, const QString& folder,
                             int waitMs)
    : files_(files) {
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        lock_ = std::make_unique<SingleInstanceLock>(name, folder);
        if (lock_->acquired()) {
            outcome_ = Outcome::Runs;
            return;
        }
        lock_.reset();
        if (files_.isEmpty()) {
            outcome_ = Outcome::AlreadyRunning;
            return;
        }
        // The holder may not listen yet: it takes the token before it opens the channel.
        qsizetype accepted = 0;
        const InstanceChannel::HandOver result =
            InstanceChannel::handOver(name, folder, files_, deadline, &accepted);
        files_ = files_.mid(accepted);
        if (result == InstanceChannel::HandOver::Delivered) {
            outcome_ = Outcome::HandedOver;
            return;
        }
        if (result == InstanceChannel::HandOver::Refused || deadline.hasExpired()) {
            outcome_ = Outcome::NotHandedOver;
            return;
        }
        QThread::msleep(kRetryMs);
    }
}

InstanceStart::~InstanceStart() = default;

int endSecondStart(InstanceStart::Outcome outcome, Prompts& prompts) {
    const auto say = [&prompts](const QString& text) {
        prompts.message(nullptr, QStringLiteral("pigmix"), text, MessageKind::Plain,
                        MessageButtons::Ok);
    };
    switch (outcome) {
        case InstanceStart::Outcome::AlreadyRunning:
            say(uiText("多重起動はできないのです。"));
            return 0;
        case InstanceStart::Outcome::NotHandedOver:
            say(uiText("起動中の pigmix にファイルを渡せませんでした。"));
            return 1;
        case InstanceStart::Outcome::HandedOver:
        case InstanceStart::Outcome::Runs:
            break;
    }
    return 0;
}

}  // namespace pigmix
