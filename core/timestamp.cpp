/*
 * Formats a local date and time as zero-padded digits; the default value with 42 milliseconds
 * gives 19700101_0000000042.
 */
#include "core/timestamp.h"

#include <cstdio>

namespace pigmix {

std::string timeStampText(const LocalDateTime& when) {
    char text[64];
    const int length =
        std::snprintf(text, sizeof text, "%.4d%.2d%.2d_%.2d%.2d%.2d%.4d", when.year, when.month,
                      when.day, when.hour, when.minute, when.second, when.millisecond);
    // A negative length means formatting failed and yields an empty string.
    return std::string(text, length > 0 ? static_cast<std::size_t>(length) : 0);
}

}  // namespace pigmix
