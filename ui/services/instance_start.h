#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "ui/services/single_instance.h"

namespace pigmix {

class Prompts;

// A start of the program, which may find another instance running: it takes the
// single-instance token, or hands its files to the instance that holds it.
class InstanceStart {
  public:
    enum class Outcome {
        Runs,            // this start is the instance (it holds the token, or runs without one)
        HandedOver,      // its files went to the running instance
        NotHandedOver,   // the running instance did not take them in time, or refused them
        AlreadyRunning,  // no files, and another instance runs
    };

    // How long a second start with files waits for the running instance to take them: it may
    // have the token and not listen yet, or be busy with other senders.
    static constexpr int kWaitMs = 5000;

    // Takes the token `name` in `folder` (default: the runtime folder). When another instance
    // holds it, hands `files` over, trying again until `waitMs` have passed, and takes the
    // token itself should the other end meanwhile.
    InstanceStart(const QString& name, const QStringList& files, const QString& folder = QString(),
                  int waitMs = kWaitMs);
    ~InstanceStart();

    InstanceStart(const InstanceStart&) = delete;
    InstanceStart& operator=(const InstanceStart&) = delete;

    Outcome outcome() const { return outcome_; }
    bool runs() const { return outcome_ == Outcome::Runs; }
    // The token is really held (a start that runs without one journals nothing).
    bool holdsToken() const { return lock_ && lock_->held(); }
    // The files this start opens itself when it runs: the ones it was given, less any the other
    // instance took before it ended.
    const QStringList& files() const { return files_; }

  private:
    std::unique_ptr<SingleInstanceLock> lock_;
    QStringList files_;
    Outcome outcome_ = Outcome::Runs;
};

// Says what a start that does not run needs to say, and returns its exit code: "多重起動は
// できないのです。" without files (0), that the files could not be handed over (1), nothing once
// they were (0).
int endSecondStart(InstanceStart::Outcome outcome, Prompts& prompts);

}  // namespace pigmix
