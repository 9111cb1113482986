// pigmix with the crash test's scripted edits (scripted_run.h): a test build only, so that the
// released program reads no such hook.
#include "app/run.h"
#include "tests/helpers/scripted_run.h"
#include "ui/main_gui/main_gui.h"

int main(int argc, char** argv) {
    return pigmix::runPigmix(argc, argv, [](pigmix::Session& session, TMainGUIForm* main) {
        auto* scripted = new pigmix::ScriptedRun(session, main);
        scripted->begin();
    });
}
