#pragma once

namespace pigmix {

// The program's five windows, created in their start-up order into forms() and destroyed in the
// reverse order. forms() must already hold the prompts, the clock, the random source, the
// program folder and the settings path.
class WindowSet {
  public:
    // Main window (shown at once, which seeds the random source), settings dialog, favourites
    // window (reads fav.csv and the settings), colour detail window, about dialog.
    WindowSet();
    ~WindowSet();

    WindowSet(const WindowSet&) = delete;
    WindowSet& operator=(const WindowSet&) = delete;
};

}  // namespace pigmix
