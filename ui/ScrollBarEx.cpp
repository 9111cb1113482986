#include "ui/ScrollBarEx.h"

#include <QWheelEvent>

TScrollBarEx::TScrollBarEx(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
    // Tab and click give the focus; the wheel must not, since it only acts on the focused one.
    setFocusPolicy(Qt::StrongFocus);
    setRange(0, 100);
    // QScrollBar inverts its keys for scroll areas; as a slider, Right must increase.
    setInvertedControls(false);
}

TScrollBarEx::~TScrollBarEx() = default;

bool TScrollBarEx::DoMouseWheelUp() {
    setPosition(position() + singleStep());
    return true;
}

bool TScrollBarEx::DoMouseWheelDown() {
    setPosition(position() - singleStep());
    return true;
}

bool TScrollBarEx::turnWheel(int angleDelta) {
    wheel_.turn(
        angleDelta, [this] { DoMouseWheelUp(); }, [this] { DoMouseWheelDown(); });
    return true;
}

void TScrollBarEx::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (!hasFocus() || delta == 0) {
        event->ignore();
        return;
    }
    // Taken even for a partial notch, so the rest of the turn cannot reach the parent.
    event->setAccepted(turnWheel(delta));
}

void TScrollBarEx::focusOutEvent(QFocusEvent* event) {
    wheel_.reset();
    QScrollBar::focusOutEvent(event);
}
