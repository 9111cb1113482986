// Filled by the list-files work: open, append, save, overwrite and the close query.
#include "ui/main_gui.h"

void TMainGUIForm::OpenMainMenuItemClick() {}
void TMainGUIForm::appendFileMainMenuItemClick() {}
void TMainGUIForm::SaveMainMenuItemClick() {}
void TMainGUIForm::overwriteMainMenuItemClick() {}
void TMainGUIForm::FormCloseQuery(bool&) {}
void TMainGUIForm::readTempFile(const QString&) {}
void TMainGUIForm::writeTempFile(const QString&) {}
