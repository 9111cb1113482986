#include "ui/window_set.h"

#include "ui/main_gui/main_gui.h"
#include "ui/services/guard.h"
#include "ui/session/session.h"

namespace pigmix {

WindowSet::WindowSet(Session& session)
    : session_(session), main_(std::make_unique<TMainGUIForm>(session)) {}

WindowSet::~WindowSet() = default;

void WindowSet::start() {
    main_->show();
    // An unreadable fav.csv is reported and the start goes on; the file is then not
    // overwritten at exit without the user's word.
    guarded([this] { session_.readFavFileAtStart(main_.get()); });
    // The values read stay in effect even when rewriting the file fails.
    guarded([this] { session_.loadSettings(main_.get()); });
    main_->applyStartSettings();
    main_->dockWorkingWindows();
    // Over fav.csv as just read, so that favourites given back are as they stood.
    guarded([this] { session_.startJournal(main_.get()); });
}

}  // namespace pigmix
