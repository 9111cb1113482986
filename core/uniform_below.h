#pragma once

#include <cstdint>

#include "core/random.h"

namespace pigmix {

// Uniform in 0 ... n-1 from the shared source, also beyond 32 bits (n <= 2^48): two draws
// of 26 bits each, retried in the rare case that they land in the uneven top part. Up to 2^32
// it is one Random(n).
inline std::uint64_t uniformBelow(RandomSource& source, std::uint64_t n) {
    if (n <= 0xFFFFFFFFu) return source.Random(static_cast<std::uint32_t>(n));
    const std::uint64_t span = std::uint64_t{1} << 52;
    const std::uint64_t limit = span - span % n;
    for (;;) {
        const std::uint64_t high = source.Random(1u << 26);
        const std::uint64_t v = high << 26 | source.Random(1u << 26);
        if (v < limit) return v % n;
    }
}

}  // namespace pigmix
