/*
 * Gives the main window its object name and title; the remaining methods keep no state, so
 * panelString gives back an empty string whatever setPanelString was passed.
 */
#include "ui/main_gui.h"

TMainGUIForm::TMainGUIForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainGUIForm"));
    setWindowTitle(QStringLiteral("pigmix"));
}

TMainGUIForm::~TMainGUIForm() = default;

void TMainGUIForm::setPanelBGColor(pigmix::ColorValue) {}
void TMainGUIForm::setPanelFontColor(pigmix::ColorValue) {}
void TMainGUIForm::setPanelString(const QString&) {}
QString TMainGUIForm::panelString() const { return {}; }
void TMainGUIForm::outputButtonClick() {}
void TMainGUIForm::refreshBrowserMenus() {}
void TMainGUIForm::markTempListModified() {}
void TMainGUIForm::markTempListSaved() {}
