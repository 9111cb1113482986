// Registering favourites from the main window: the panel's pair, a temporary-list entry, and
// amending the selected favourite.
#include <QTreeView>

#include "core/timestamp.h"
#include "ui/services/clock.h"
#include "ui/config/config.h"
#include "ui/fav/fav.h"
#include "ui/fav/fav_list_model.h"
#include "ui/forms.h"
#include "ui/main_gui/main_gui.h"
#include "ui/main_gui/temp_list_model.h"

using pigmix::forms;

namespace {

// The name of a new favourite: the moment it is added.
std::string timeStampNow() {
    return pigmix::timeStampText(pigmix::toLocalDateTime(pigmix::clockNow(forms().clock)));
}

void addFavourite(pigmix::ColorPair colors) {
    TfavForm* fav = forms().favForm;
    if (!fav) return;
    fav->appendFavItem({std::move(colors), timeStampNow()});
    fav->markFavListModified();
    const TconfigForm* config = forms().configForm;
    if (config && config->settings().showFavFormAddItem) {
        fav->show();
        fav->raise();
    }
}

}  // namespace

void TMainGUIForm::registToFavButtonClick() { addFavourite(panelPair()); }

void TMainGUIForm::AddFavPopupItemClick() {
    const int row = selectedTempIndex();
    if (row >= 0) addTempItemToFav(tempList_->entry(row));
}

void TMainGUIForm::addTempItemToFav(const pigmix::ColorPair& entry) {
    // The texts are copied as they stand, unchecked.
    addFavourite(entry);
}

void TMainGUIForm::amendmentToFavButtonClick() {
    TfavForm* fav = forms().favForm;
    if (!fav) return;
    const int row = fav->selectedFavIndex();
    if (row < 0) return;
    pigmix::FavItem item = fav->favList()->item(row);
    pigmix::ColorPair colors = panelPair();
    if (item.colors == colors) return;
    item.colors = std::move(colors);
    fav->favList()->replace(row, std::move(item));
    fav->selectFavItem(row);
    // Changed colours are unsaved work like an added favourite.
    fav->markFavListModified();
}

void TMainGUIForm::favSaveMainMenuItemClick() {
    if (TfavForm* fav = forms().favForm) fav->writeFavFile();
}
