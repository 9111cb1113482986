#pragma once

#include <QWidget>

#include "ui/controls/wheel_notches.h"

class QLineEdit;
class QToolButton;
class QWheelEvent;

// A spin edit: a one-line edit with up and down buttons at its right edge. Value is the text
// read as a decimal integer; the bounds can move at any time without touching the text. While
// the user types, the text stays as typed (the "1" of "150" may lie below a lower bound of 100);
// the value is brought back inside the bounds when the edit is finished (Enter, the focus
// leaving) and at every step (buttons, arrow keys, wheel) or setValue. The mouse wheel steps the
// value only while the control has the input focus.
class TSpinEditEx : public QWidget {
    Q_OBJECT
  public:
    explicit TSpinEditEx(QWidget* parent = nullptr);
    ~TSpinEditEx() override;

    // Text that is not an integer (empty, a lone sign, out of range) reads as minValue().
    int value() const;
    // Limited to the bounds unless they are equal; raises changed() when the text differs.
    void setValue(int value);

    int minValue() const { return minValue_; }
    void setMinValue(int value) { minValue_ = value; }
    void setMaxValue(int value) { maxValue_ = value; }
    int increment() const { return increment_; }
    void setIncrement(int step) { increment_ = step; }
    // 0 means no limit.
    int maxLength() const;
    void setMaxLength(int length);

    // Finishes an edit in progress: a value outside the bounds becomes the nearer bound (also
    // when the bounds are equal). For a command that reads the value while it may still be typed.
    void finishEdit();

    QString text() const;
    // The text as typed: not limited.
    void setText(const QString& text);
    QLineEdit* lineEdit() const { return edit_; }
    QToolButton* upButton() const { return upButton_; }
    QToolButton* downButton() const { return downButton_; }

    // One wheel event's worth of rotation (120 units a notch); partial notches add up.
    // Returns whether the control took the event.
    bool turnWheel(int angleDelta);

    virtual bool DoMouseWheelUp();
    virtual bool DoMouseWheelDown();

  signals:
    // Raised whenever the text changes, by the user or by the program.
    void changed();

  protected:
    // The change notification; the value is put back inside the bounds when the edit is finished.
    virtual void Change();

    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    bool acceptsKey(QKeyEvent* event) const;
    // Digits, the signs and the decimal separator; the same for keys and input-method text.
    static bool acceptsCharacter(QChar c);
    void layoutParts();

    QLineEdit* edit_;
    QToolButton* upButton_;
    QToolButton* downButton_;
    int minValue_ = 0;
    int maxValue_ = 0;
    int increment_ = 1;
    pigmix::WheelNotches wheel_;
};
