#pragma once

#include <memory>

class TMainGUIForm;

namespace pigmix {

class Session;

// The program's windows over one session, and the start-up sequence. The main window holds the
// other four; see ui/README.md for who owns what.
class WindowSet {
  public:
    // Builds the windows (widgets only: nothing is read, shown or asked yet).
    explicit WindowSet(Session& session);
    ~WindowSet();

    WindowSet(const WindowSet&) = delete;
    WindowSet& operator=(const WindowSet&) = delete;

    // The program's start, in the order it needs:
    //   1. the main window is shown, which seeds the random source;
    //   2. fav.csv is read, its error reported first;
    //   3. the settings file is read and rewritten, its error reported next;
    //   4. the windows are given their start settings (settings dialog, panel text, browser
    //      menus, favourites tool bar, the working windows shown at start-up);
    //   5. the two working windows dock against the main window;
    //   6. work a journal left by an instance that did not close is offered back, and the
    //      journal of unsaved work starts (when the session has a journal file).
    void start();

    TMainGUIForm* mainWindow() const { return main_.get(); }

  private:
    Session& session_;
    std::unique_ptr<TMainGUIForm> main_;
};

}  // namespace pigmix
