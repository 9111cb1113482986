#pragma once

#include <QString>

#include "export/handoff_export.h"

namespace pigmix {

// What the closing message (and the command line) says of a hand-off export: the file written,
// how many entries, and those left out, in the interface language.
QString handoffSummary(const QString& writtenFile, const HandoffReport& report);

}  // namespace pigmix
