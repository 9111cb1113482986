/*
 * Builds a bare about dialog that carries only its object name.
 */
#include "ui/about.h"

TaboutForm::TaboutForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("aboutForm"));
}

TaboutForm::~TaboutForm() = default;
