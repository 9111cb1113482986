#pragma once

#include "ui/session/pair_history.h"
#include "ui/session/session.h"

namespace pigmix {

// Makes everything done while it lives one step of the main history: a command that sets both
// colours, or puts entries into the list and a pair on the panel. `mergeId` names the control
// whose repeated changes merge into one step.
class PairStep {
  public:
    explicit PairStep(Session& session, int mergeId = PairHistory::kNoMerge)
        : history_(session.history()) {
        history_.beginStep(mergeId);
    }
    ~PairStep() { history_.endStep(); }
    PairStep(const PairStep&) = delete;
    PairStep& operator=(const PairStep&) = delete;

  private:
    PairHistory& history_;
};

}  // namespace pigmix
