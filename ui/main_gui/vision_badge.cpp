/*
 * Keeps a small label in the bottom right corner of its parent panel, showing the current choice's
 * mark. The choice's changed signal refreshes text, size, place and visibility together, while a
 * resize of the panel only moves the label.
 */
#include "ui/main_gui/vision_badge.h"

#include <QEvent>
#include <algorithm>

#include "ui/session/vision_choice.h"

namespace pigmix {

namespace {
constexpr int kMargin = 3;
}

VisionBadge::VisionBadge(const VisionChoice& choice, QWidget* panel)
    : QLabel(panel), choice_(choice) {
    setObjectName(QStringLiteral("visionBadge"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Its own colours, not the panel's palette: the panel paints the simulated pair.
    setStyleSheet(
        QStringLiteral("QLabel { background-color: #ffffff; color: #000000; "
                       "border: 1px solid #606060; padding: 0px 2px; }"));
    QFont small = font();
    // pointSizeF() is -1 for a font sized in pixels, which is then left alone. Otherwise 9 pt
    // becomes 8, and 6.5 stops at 6.
    if (small.pointSizeF() > 0) small.setPointSizeF(std::max(6.0, small.pointSizeF() - 1));
    setFont(small);
    panel->installEventFilter(this);
    connect(&choice_, &VisionChoice::changed, this, &VisionBadge::showChoice);
    showChoice();
}

void VisionBadge::showChoice() {
    setText(choice_.markText());
    // The size must follow the new text before placeInCorner() reads width() and height().
    adjustSize();
    placeInCorner();
    setVisible(choice_.isOn());
}

void VisionBadge::placeInCorner() {
    const QWidget* panel = parentWidget();
    // A panel 200 wide with a badge 60 wide gives x = 200 - 60 - 3 = 137.
    move(panel->width() - width() - kMargin, panel->height() - height() - kMargin);
}

bool VisionBadge::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) placeInCorner();
    return QLabel::eventFilter(watched, event);
}

}  // namespace pigmix
