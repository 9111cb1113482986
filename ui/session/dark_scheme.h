#pragma once

#include <QString>
#include <optional>

#include "core/contrast.h"

class QWidget;

namespace pigmix {

class Session;

// 暗い配色: the pair becomes its dark counterpart (darkCounterpart), one step of the history.
class DarkScheme {
  public:
    explicit DarkScheme(Session& session);

    // The ratio the counterpart keeps: the settings' minimum ratio while it is on, else the
    // highest of 7, 4.5 and 3 that the pair reaches now; none when it reaches none of them
    // (the counterpart is then taken as it comes).
    std::optional<double> ratio() const;

    // False, with a message over `parent` and nothing changed, when there is no counterpart.
    bool apply(QWidget* parent);

    static QString noCounterpartMessage(ColorValuePair light, double ratio);

  private:
    Session& session_;
};

}  // namespace pigmix
