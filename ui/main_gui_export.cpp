// Filled by the export work: CSS and HTML generation and the browser items.
#include "ui/main_gui.h"

// The handlers here have empty bodies: triggering one returns at once and leaves the lists, the
// settings and the disk as they were.
void TMainGUIForm::generateTempCSSHTMLMainMenuItemClick() {}
void TMainGUIForm::generateTempCSSMainMenuItemClick() {}
void TMainGUIForm::generateTempHTMLMainMenuItemClick() {}
void TMainGUIForm::generateFavCSSHTMLMainMenuItemClick() {}
void TMainGUIForm::generateFavCSSMainMenuItemClick() {}
void TMainGUIForm::generateFavHTMLMainMenuItemClick() {}
// The parameters stay unnamed because the body reads none of them, which also avoids
// unused-parameter warnings.
void TMainGUIForm::openWithBrowser(QTreeView*, const QString&, const QString&, const QString&) {}
void TMainGUIForm::tempOpenBrowser1Click() {}
void TMainGUIForm::tempOpenBrowser2Click() {}
void TMainGUIForm::tempOpenBrowser3Click() {}
void TMainGUIForm::tempOpenBrowser4Click() {}
void TMainGUIForm::tempOpenBrowser5Click() {}
void TMainGUIForm::favOpenBrowser1Click() {}
void TMainGUIForm::favOpenBrowser2Click() {}
void TMainGUIForm::favOpenBrowser3Click() {}
void TMainGUIForm::favOpenBrowser4Click() {}
void TMainGUIForm::favOpenBrowser5Click() {}
