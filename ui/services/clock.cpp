/*
 * Converts a moment to local time first, then splits it into fields down to milliseconds.
 */
#include "ui/services/clock.h"

namespace pigmix {

LocalDateTime toLocalDateTime(const QDateTime& when) {
    const QDateTime local = when.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()};
}

}  // namespace pigmix
