/*
 * Supplies the ratio column's cells and heading by Qt item role. Alignment and display text are
 * answered, and other roles get an empty QVariant so that the view uses its defaults.
 */
#include "ui/session/ratio_column.h"

#include <string>

#include "core/color.h"
#include "core/contrast.h"
#include "ui/services/ui_text.h"

namespace pigmix {

QString RatioColumn::text(double ratio) {
    std::string shown = contrastRatioText(ratio);
    // A closing ":1" is cut, so "4.54:1" becomes "4.54"; text without that ending stays whole.
    if (shown.size() > 2 && shown.compare(shown.size() - 2, 2, ":1") == 0)
        shown.resize(shown.size() - 2);
    return QString::fromStdString(shown);
}

QVariant RatioColumn::cell(std::string_view background, std::string_view text, int role) {
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    if (role != Qt::DisplayRole) return {};
    try {
        // A ConversionError from either colour ends in the catch below, so one unreadable entry
        // cannot stop the list from being drawn.
        return RatioColumn::text(contrastRatio(hexToColor(background), hexToColor(text)));
    } catch (const ConversionError&) {
        return QString();
    }
}

QVariant RatioColumn::header(int role) {
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    if (role != Qt::DisplayRole) return {};
    return uiText("比");
}

}  // namespace pigmix
