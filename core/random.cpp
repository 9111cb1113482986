/*
 * Steps a 32-bit seed to produce a repeatable number sequence and draws colours from it, so the
 * same seed and limits give the same colours.
 */
#include "core/random.h"

namespace pigmix {

RandomSource::RandomSource(std::uint32_t seed) : seed_(seed) {}

std::uint32_t RandomSource::seed() const { return seed_; }

void RandomSource::setSeed(std::uint32_t seed) { seed_ = seed; }

std::uint32_t RandomSource::Random(std::uint32_t n) {
    seed_ = seed_ * 134775813u + 1u;  // wraps modulo 2^32
    // Keeps the upper half of the 64-bit product, which scales the seed to the range: a stepped
    // seed of 2^31 with n = 6 gives 3, and n = 0 gives 0.
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(seed_) * n) >> 32);
}

std::uint32_t seedFromUtcTimeOfDay(int hour, int minute, int second, int millisecond) {
    return static_cast<std::uint32_t>(((hour * 60 + minute) * 60 + second) * 1000 + millisecond);
}

namespace {

int drawChannel(RandomSource& source, int low, int high) {
    // The + 1 makes `high` reachable; equal bounds return that value but still advance the seed.
    return low + static_cast<int>(source.Random(static_cast<std::uint32_t>(high - low + 1)));
}

}  // namespace

ColorValue randomColor(RandomSource& source, const ChannelLimits& limits) {
    if (!limits.enabled) return source.Random(16777216u);
    // The order of the three draws is part of the sequence users can reproduce.
    const int red = drawChannel(source, limits.minRed, limits.maxRed);
    const int green = drawChannel(source, limits.minGreen, limits.maxGreen);
    const int blue = drawChannel(source, limits.minBlue, limits.maxBlue);
    return makeColor(red, green, blue);
}

}  // namespace pigmix
