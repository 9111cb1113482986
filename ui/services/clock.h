#pragma once

#include <QDateTime>

#include "core/timestamp.h"

namespace pigmix {

// The one source of time for seeding, time-stamp names and date texts; tests pin it.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
};

LocalDateTime toLocalDateTime(const QDateTime& when);

}  // namespace pigmix
