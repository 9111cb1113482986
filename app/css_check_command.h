#pragma once

#include <QStringList>

namespace pigmix {

// pigmix --check-css=STYLE.css [--min-ratio=R] [--report=OUT.csv] [--fix=FIXED.css]: the pairs
// of a stylesheet as a CSV report (standard output without --report), and a copy in which the
// failing rules pass. Exit 0 when no rule fails, 1 when one does, 2 for a usage mistake or a
// sheet that cannot be read. Texts in the interface language already installed.
int runStylesheetCheck(const QStringList& arguments);

}  // namespace pigmix
