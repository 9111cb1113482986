#pragma once

#include <QScrollBar>

#include "ui/controls/wheel_notches.h"

class QWheelEvent;

// A horizontal scroll bar used as a slider. Position is limited to its range and the change
// notification (valueChanged) comes only when it really changes. The mouse wheel steps it by
// singleStep() only while it has the input focus, one step per full notch.
class TScrollBarEx : public QScrollBar {
    Q_OBJECT
  public:
    explicit TScrollBarEx(QWidget* parent = nullptr);
    ~TScrollBarEx() override;

    int position() const { return value(); }
    void setPosition(int position) { setValue(position); }

    // One wheel event's worth of rotation (120 units a notch); partial notches add up.
    // Returns whether the control took the event.
    bool turnWheel(int angleDelta);

    virtual bool DoMouseWheelUp();
    virtual bool DoMouseWheelDown();

  protected:
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    pigmix::WheelNotches wheel_;
};
