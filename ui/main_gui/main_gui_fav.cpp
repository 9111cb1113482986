// Registering favourites from the main window: the panel's pair, a temporary-list entry, and
// amending the selected favourite.
#include "ui/fav/fav.h"
#include "ui/main_gui/main_gui.h"
#include "ui/session/fav_list_model.h"
#include "ui/session/session.h"
#include "ui/session/temp_list_model.h"

void TMainGUIForm::registToFavButtonClick() { session_.addFavourite(session_.pairTexts()); }

void TMainGUIForm::AddFavPopupItemClick() {
    const int row = selectedTempIndex();
    if (row >= 0) addTempItemToFav(session_.tempList().entry(row));
}

void TMainGUIForm::addTempItemToFav(const pigmix::ColorPair& entry) {
    // The texts are copied as they stand, unchecked.
    session_.addFavourite(entry);
}

void TMainGUIForm::amendmentToFavButtonClick() {
    const int row = favForm->selectedFavIndex();
    if (row < 0) return;
    // Changed colours are unsaved work like an added favourite.
    if (session_.amendFavourite(row)) favForm->selectFavItem(row);
}

void TMainGUIForm::favSaveMainMenuItemClick() { session_.writeFavFile(); }
