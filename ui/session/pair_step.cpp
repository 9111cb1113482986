#include "ui/session/pair_step.h"

#include "ui/session/session.h"

namespace pigmix {

PairStep::PairStep(Session& session, int mergeId) : session_(session) {
    session_.beginPairChange(mergeId);
}

PairStep::~PairStep() { session_.endPairChange(); }

}  // namespace pigmix
