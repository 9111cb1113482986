// Stands in for a browser in the window tests: writes the folder it was started in and each
// of its arguments, one per line, into the file that PIGMIX_RECORD_ARGS_TO names. The record
// is written beside the target and renamed over it, so a test waiting for the file never reads
// half of it.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    const char* target = std::getenv("PIGMIX_RECORD_ARGS_TO");
    if (!target || !*target) return 2;
    const std::string part = std::string(target) + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        char folder[PATH_MAX] = {};
        if (!getcwd(folder, sizeof folder)) folder[0] = '\0';
        out << folder << '\n';
        for (int i = 1; i < argc; ++i) out << argv[i] << '\n';
        if (!out) return 1;
    }
    return std::rename(part.c_str(), target) == 0 ? 0 : 1;
}
