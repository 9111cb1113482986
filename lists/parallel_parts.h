#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

namespace pigmix {

// How many parts `count` items are worth cutting into for threads: `asked` (0: as many as the
// machine has, at most 8), but no part under `perPart` items.
inline unsigned partsFor(std::size_t count, std::size_t perPart, unsigned asked = 0) {
    unsigned parts = asked;
    if (parts == 0) parts = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    const std::size_t useful = std::max<std::size_t>(1, count / std::max<std::size_t>(1, perPart));
    return static_cast<unsigned>(std::min<std::size_t>(parts, useful));
}

// Runs f(part) for part 0 … parts - 1, each on a thread of its own but the last, which runs on
// the caller's. f must not throw.
template <class F>
void runInParts(unsigned parts, F&& f) {
    std::vector<std::thread> threads;
    threads.reserve(parts);
    for (unsigned part = 0; part + 1 < parts; ++part) threads.emplace_back(f, part);
    if (parts > 0) f(parts - 1);
    for (std::thread& t : threads) t.join();
}

// The items [from, to) of part `part` of `parts` equal parts of `count`.
struct PartRange {
    std::size_t from, to;
};
inline PartRange partRange(std::size_t count, unsigned part, unsigned parts) {
    return {count * part / parts, count * (part + 1) / parts};
}

}  // namespace pigmix
