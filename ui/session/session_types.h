#pragma once

// Small values the session's parts hand each other, kept here so that their headers need not
// include one another.

#include <QString>

#include "core/color.h"
#include "core/random.h"

namespace pigmix {

// What one step of the main history moves between: the pair and the panel text.
struct PairState {
    ColorValue background = 0;
    ColorValue textColor = 0;
    QString panelText;
    bool operator==(const PairState&) const = default;
};

// The history id of a change that merges with no other.
inline constexpr int kNoMergeId = -1;

// The limits the generate commands draw within, one set for each half of the pair: what the
// colour window's limit controls hold.
struct GenerateLimits {
    ChannelLimits background;
    ChannelLimits text;
    bool operator==(const GenerateLimits&) const = default;
};

// Work given back from a journal left by an instance that did not close, now in the session's
// lists: which of them hold unsaved changes.
struct RestoredWork {
    bool temp = false;
    bool fav = false;
};

}  // namespace pigmix
