#pragma once

#include <cstdint>

#include "core/color.h"

namespace pigmix {

struct ChannelLimits {
    bool enabled = true;
    int minRed = 0, maxRed = 255, minGreen = 0, maxGreen = 255, minBlue = 0, maxBlue = 255;
    bool operator==(const ChannelLimits&) const = default;
};

// The program-wide linear congruential source; its whole state is the 32-bit seed.
class RandomSource {
  public:
    explicit RandomSource(std::uint32_t seed = 0);
    std::uint32_t seed() const;
    void setSeed(std::uint32_t seed);
    // 0 ... n-1; advances the seed once.
    std::uint32_t Random(std::uint32_t n);

  private:
    std::uint32_t seed_;
};

// Milliseconds since midnight UTC.
std::uint32_t seedFromUtcTimeOfDay(int hour, int minute, int second, int millisecond);

// One draw when the limits are disabled, three (red, green, blue) when enabled.
ColorValue randomColor(RandomSource& source, const ChannelLimits& limits);

}  // namespace pigmix
