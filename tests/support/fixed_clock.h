#pragma once

#include <QDateTime>
#include <utility>

#include "ui/services/clock.h"

namespace pigmix {

// A clock that always answers the same moment.
class FixedClock : public Clock {
  public:
    explicit FixedClock(QDateTime at) : at_(std::move(at)) {}
    QDateTime now() const override { return at_; }
    void set(QDateTime at) { at_ = std::move(at); }

  private:
    QDateTime at_;
};

}  // namespace pigmix
