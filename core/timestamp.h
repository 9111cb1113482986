#pragma once

#include <string>

namespace pigmix {

// A local date and time as the clock hands it in; the clock itself lives with the caller.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// "YYYYMMDD_HHMMSS0mmm": 19 characters, the default name of new favourites and of the exit save.
std::string timeStampText(const LocalDateTime& when);

}  // namespace pigmix
