// Filled by the favourites work: registering pairs and temporary entries as favourites.
#include "ui/main_gui.h"

void TMainGUIForm::registToFavButtonClick() {}
void TMainGUIForm::AddFavPopupItemClick() {}
void TMainGUIForm::amendmentToFavButtonClick() {}
void TMainGUIForm::addTempItemToFav(const pigmix::ColorPair&) {}
