#include "ui/services/handoff_summary.h"

#include <QStringList>

#include "ui/services/ui_text.h"

namespace pigmix {
namespace {

// "3, 7, 12 番目" and "…" when more were left out than are named.
QString numbersText(const std::vector<std::size_t>& first, std::size_t count) {
    QStringList numbers;
    for (const std::size_t n : first) numbers.append(QString::number(n));
    QString text = numbers.join(QStringLiteral(", "));
    if (count > first.size()) text += QStringLiteral(", …");
    return text;
}

}  // namespace

// What the closing message and the command line say of a hand-off export.
QString handoffSummary(const QString& written, const HandoffReport& report) {
    QString text = uiText("%1 に %2 項目を書き出しました。").arg(written).arg(report.written);
    if (report.notColors)
        text += QLatin1Char('\n') + uiText("色として読めない項目 %1 個 (%2) は省きました。")
                                        .arg(report.notColors)
                                        .arg(numbersText(report.firstNotColors, report.notColors));
    if (report.noDarkPair)
        text += QLatin1Char('\n') +
                uiText("暗い配色で比を満たせない項目 %1 個 (%2) は暗い配色から省きました。")
                    .arg(report.noDarkPair)
                    .arg(numbersText(report.firstNoDarkPairs, report.noDarkPair));
    return text;
}

}  // namespace pigmix
