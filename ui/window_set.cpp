#include "ui/window_set.h"

#include "ui/about/about.h"
#include "ui/colform/colform.h"
#include "ui/config/config.h"
#include "ui/fav/fav.h"
#include "ui/forms.h"
#include "ui/main_gui/main_gui.h"

namespace pigmix {

WindowSet::WindowSet() {
    Forms& f = forms();
    // The main window exists and is visible before any other window: the others call back into
    // it while they are being created (panel text, panel colours, browser menus).
    f.mainGUIForm = new TMainGUIForm;
    f.mainGUIForm->show();
    // The dialogs and the two working windows belong to the main window, so they stay above it
    // and leave the desktop together with it.
    f.configForm = new TconfigForm(f.mainGUIForm);
    f.favForm = new TfavForm(f.mainGUIForm);
    f.colorForm = new TcolorForm(f.mainGUIForm);
    f.aboutForm = new TaboutForm(f.mainGUIForm);
    f.mainGUIForm->dockWorkingWindows();
}

WindowSet::~WindowSet() {
    Forms& f = forms();
    auto destroy = [](auto*& window) {
        auto* doomed = window;
        window = nullptr;
        delete doomed;
    };
    destroy(f.aboutForm);
    destroy(f.colorForm);
    destroy(f.favForm);
    destroy(f.configForm);
    destroy(f.mainGUIForm);
}

}  // namespace pigmix
