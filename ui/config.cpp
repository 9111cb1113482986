/*
 * Implements a settings dialog that reports the default settings whatever it was given and keeps
 * nothing between calls.
 */
#include "ui/config.h"

TconfigForm::TconfigForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("configForm"));
}

TconfigForm::~TconfigForm() = default;

pigmix::AppSettings TconfigForm::settings() const { return pigmix::defaultAppSettings(); }
void TconfigForm::setSettings(const pigmix::AppSettings&) {}
void TconfigForm::loadSettings() {}
void TconfigForm::saveSettings() {}
