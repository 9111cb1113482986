/*
 * Holds a deficiency with its severity and passes colours through the simulation they describe.
 * Both single setters go through set(), which stores the two values before it signals, so a
 * listener never sees half a change.
 */
#include "ui/session/vision_choice.h"

#include <algorithm>

#include "ui/services/ui_text.h"

namespace pigmix {

VisionChoice::VisionChoice(QObject* parent) : QObject(parent) {}

void VisionChoice::setDeficiency(std::optional<VisionDeficiency> deficiency) {
    set(deficiency, severityPercent_);
}

void VisionChoice::setSeverityPercent(int percent) { set(deficiency_, percent); }

void VisionChoice::set(std::optional<VisionDeficiency> deficiency, int severityPercent) {
    // Clamped before the comparison: 150 while 100 is held counts as no change.
    const int percent = std::clamp(severityPercent, 0, 100);
    if (deficiency == deficiency_ && percent == severityPercent_) return;
    deficiency_ = deficiency;
    severityPercent_ = percent;
    emit changed();
}

ColorValue VisionChoice::simulate(ColorValue value) const {
    if (!deficiency_) return value;
    // Dividing by 100.0 keeps the fraction, so 40 becomes 0.4 and not 0.
    return simulateVision(value, *deficiency_, severityPercent_ / 100.0);
}

QString VisionChoice::kindName(std::optional<VisionDeficiency> deficiency) {
    if (!deficiency) return uiText("通常");
    switch (*deficiency) {
        case VisionDeficiency::Protan:
            return uiText("1型 P");
        case VisionDeficiency::Deutan:
            return uiText("2型 D");
        case VisionDeficiency::Tritan:
            return uiText("3型 T");
        // Leaves the switch for the shared return, which gives every path a result.
        case VisionDeficiency::Achromat:
            break;
    }
    return uiText("全色盲");
}

QString VisionChoice::markText() const {
    if (!deficiency_) return {};
    return QStringLiteral("%1 %2%").arg(kindName(deficiency_)).arg(severityPercent_);
}

}  // namespace pigmix
