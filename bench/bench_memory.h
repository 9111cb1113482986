#pragma once

// Memory figures of the running benchmark, from the kernel's own accounting.

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pigmix::bench {

// A "VmRSS:" / "VmHWM:" line of /proc/self/status, in MiB.
inline double procStatusMegabytes(const char* field) {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    double kilobytes = 0;
    const std::size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, length) == 0) kilobytes = std::atof(line + length);
    std::fclose(status);
    return kilobytes / 1024.0;
}

inline double residentMegabytes() { return procStatusMegabytes("VmRSS:"); }
inline double peakResidentMegabytes() { return procStatusMegabytes("VmHWM:"); }

// Resets the high-water mark to the current size, so that a job reports its own peak rather
// than the largest of all jobs so far; returns the current size.
inline double resetPeakResident() {
    if (std::FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", clear);
        std::fclose(clear);
    }
    return residentMegabytes();
}

}  // namespace pigmix::bench
