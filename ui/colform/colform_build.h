#pragma once

// Small builders for the colour detail window's absolutely placed controls.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QString>

#include "ui/controls/ScrollBarEx.h"
#include "ui/controls/SpinEditEx.h"
#include "ui/controls/gradient_bars.h"
#include "ui/services/guard.h"
#include "ui/services/ui_text.h"

namespace pigmix::colform {

inline QString name(const char* prefix, char channel, const char* suffix) {
    return QString::fromLatin1(prefix) + QLatin1Char(channel) + QString::fromLatin1(suffix);
}

template <class W>
W* placed(W* widget, const QString& objectName, int x, int y, int w, int h) {
    widget->setObjectName(objectName);
    widget->setGeometry(x, y, w, h);
    return widget;
}

inline QLabel* makeLabel(QWidget* parent, const QString& objectName, const char* text, int x,
                         int y) {
    auto* label = new QLabel(uiText(text), parent);
    label->setObjectName(objectName);
    label->adjustSize();
    label->move(x, y);
    return label;
}

inline QGroupBox* makeGroupBox(QWidget* parent, const char* objectName, const char* title, int x,
                               int y, int w, int h, const char* disambiguation = nullptr) {
    return placed(new QGroupBox(uiText(title, disambiguation), parent),
                  QString::fromLatin1(objectName), x, y, w, h);
}

inline QPushButton* makeButton(QWidget* parent, const char* objectName, const char* caption, int x,
                               int y, int w, int h) {
    return placed(new QPushButton(uiText(caption), parent), QString::fromLatin1(objectName), x, y,
                  w, h);
}

// Sliders of the window: small step 1, large step 16, 174 × 16.
inline TScrollBarEx* makeSlider(QWidget* parent, const QString& objectName, int x, int y, int max) {
    auto* slider = placed(new TScrollBarEx(parent), objectName, x, y, 174, 16);
    slider->setRange(0, max);
    slider->setSingleStep(1);
    slider->setPageStep(16);
    slider->setValue(0);
    return slider;
}

// Spin edits of the window: step 1, 41 × 21.
inline TSpinEditEx* makeSpinEdit(QWidget* parent, const QString& objectName, int x, int y, int min,
                                 int max) {
    auto* spin = placed(new TSpinEditEx(parent), objectName, x, y, 41, 21);
    spin->setMinValue(min);
    spin->setMaxValue(max);
    spin->setIncrement(1);
    return spin;
}

inline LineImage* makeBar(QWidget* parent, const QString& objectName, int x, int y) {
    auto* bar = new LineImage(parent);
    bar->setObjectName(objectName);
    bar->move(x, y);
    return bar;
}

// A slot that runs the handler body inside the error guard.
template <class F>
auto guardedSlot(F body) {
    return [body] { guarded(body); };
}

// Hints are shown from the part before "|" by the program's hint component.
inline void setHint(QWidget* widget, const char* text) { widget->setToolTip(uiText(text)); }

// Row tops of the three channel rows inside a colour group box.
inline constexpr int kLabelY[3] = {20, 44, 68};
inline constexpr int kBarY[3] = {12, 38, 62};
inline constexpr int kSliderY[3] = {18, 44, 67};
inline constexpr int kSpinY[3] = {16, 40, 64};

}  // namespace pigmix::colform
