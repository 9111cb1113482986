#pragma once

#include "ui/session/session_types.h"

namespace pigmix {

class Session;

// Makes everything done while it lives one step of the main history: a command that sets both
// colours, or puts entries into the list and a pair on the panel. `mergeId` names the control
// whose repeated changes merge into one step. The pair set inside it is announced once, by the
// session's pairChanged, when the outermost step ends.
class PairStep {
  public:
    explicit PairStep(Session& session, int mergeId = kNoMergeId);
    ~PairStep();
    PairStep(const PairStep&) = delete;
    PairStep& operator=(const PairStep&) = delete;

  private:
    Session& session_;
};

}  // namespace pigmix
