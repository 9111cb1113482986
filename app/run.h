#pragma once

#include <functional>

class TMainGUIForm;

namespace pigmix {

class Session;

// Called once the windows are up and the command line's files are open, before the event loop.
using AfterStart = std::function<void(Session&, TMainGUIForm*)>;

// The whole program: the command line, the single-instance check, the start-up and the event
// loop; returns the exit code. `afterStart` lets a test build drive the windows.
int runPigmix(int argc, char** argv, const AfterStart& afterStart = {});

}  // namespace pigmix
