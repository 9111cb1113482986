// Stands in for a slow disk when preloaded (LD_PRELOAD): fsync and fdatasync take
// PIGMIX_SLOW_SYNC_MS milliseconds longer (3000 unless set), and while the file named by
// PIGMIX_SLOW_SYNC_GATE exists they wait for it to go.
#include <dlfcn.h>
#include <sys/stat.h>
#include <time.h>

#include <cstdlib>

extern "C" {

// Found with dlsym by a test that needs the slow disk, so that it can tell it is there.
__attribute__((visibility("default"))) int pigmix_slow_sync_active = 1;

namespace {

void pause(long ms) {
    timespec t{ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&t, &t) != 0) {
    }
}

void slowly() {
    const char* ms = std::getenv("PIGMIX_SLOW_SYNC_MS");
    pause(ms ? std::atol(ms) : 3000);
    if (const char* gate = std::getenv("PIGMIX_SLOW_SYNC_GATE")) {
        struct stat st {};
        while (::stat(gate, &st) == 0) pause(5);
    }
}

using Sync = int (*)(int);

}  // namespace

__attribute__((visibility("default"))) int fsync(int fd) {
    static const auto real = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fsync"));
    slowly();
    return real(fd);
}

__attribute__((visibility("default"))) int fdatasync(int fd) {
    static const auto real = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fdatasync"));
    slowly();
    return real(fd);
}
}
