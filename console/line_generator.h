#pragma once

// pigline's generator and line formatter, header-only so the output benchmark measures the very
// code the program runs while pigline itself still links nothing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pigmix::pigline {

// 64-bit linear congruential generator; a draw is the high half with its top bit cleared.
class LineRand {
  public:
    static constexpr std::uint64_t kMultiplier = 0x0000015A00004E35ull;

    // The seed goes through one step of the runtime's 32-bit generator first.
    explicit LineRand(std::uint32_t seconds) : state_(seconds * 22695477u + 1u) {}

    std::uint32_t next() {
        state_ = state_ * kMultiplier + 1;
        return static_cast<std::uint32_t>(state_ >> 32) & 0x7FFFFFFFu;
    }

    // Two consecutive draws from one state, so the two multiplications do not wait on each other.
    void nextTwo(std::uint32_t& first, std::uint32_t& second) {
        const std::uint64_t s1 = state_ * kMultiplier + 1;
        const std::uint64_t s2 = state_ * kTwoStepMultiplier + kTwoStepIncrement;
        state_ = s2;
        first = static_cast<std::uint32_t>(s1 >> 32) & 0x7FFFFFFFu;
        second = static_cast<std::uint32_t>(s2 >> 32) & 0x7FFFFFFFu;
    }

  private:
    static constexpr std::uint64_t kTwoStepMultiplier = kMultiplier * kMultiplier;
    static constexpr std::uint64_t kTwoStepIncrement = kMultiplier + 1;

    std::uint64_t state_;
};

// "\"#rrggbb\",\"#rrggbb\"\r\n"
inline constexpr std::size_t kLineLength = 21;
inline constexpr char kLineTemplate[kLineLength + 1] = "\"#000000\",\"#000000\"\r\n";
inline constexpr std::size_t kFirstDigits = 2;
inline constexpr std::size_t kSecondDigits = 12;
// About 1 MiB of whole lines per write.
inline constexpr std::size_t kBlockLines = (std::size_t{1} << 20) / kLineLength;

inline constexpr std::array<char, 512> kHexPairs = [] {
    std::array<char, 512> pairs{};
    constexpr char digits[] = "0123456789abcdef";
    for (int i = 0; i < 256; ++i) {
        pairs[2 * i] = digits[i >> 4];
        pairs[2 * i + 1] = digits[i & 15];
    }
    return pairs;
}();

// Six lower-case digits of the low 24 bits, most significant first.
inline void putColor(char* out, std::uint32_t value) {
    std::memcpy(out, &kHexPairs[2 * ((value >> 16) & 0xFF)], 2);
    std::memcpy(out + 2, &kHexPairs[2 * ((value >> 8) & 0xFF)], 2);
    std::memcpy(out + 4, &kHexPairs[2 * (value & 0xFF)], 2);
}

// A buffer of whole lines. The quotes, commas and line ends are laid down once; each fill only
// rewrites the twelve digits of every line.
class LineBlock {
  public:
    explicit LineBlock(std::size_t lines) : lines_(lines), bytes_(lines * kLineLength) {
        for (std::size_t i = 0; i < lines; ++i)
            std::memcpy(&bytes_[i * kLineLength], kLineTemplate, kLineLength);
    }

    std::size_t capacity() const { return lines_; }
    const char* data() const { return bytes_.data(); }

    // Writes the next `count` (at most capacity()) lines and returns their size in bytes. The
    // first draw of a pair goes into the second field.
    std::size_t fill(LineRand& rand, std::size_t count) {
        char* line = bytes_.data();
        for (std::size_t i = 0; i < count; ++i, line += kLineLength) {
            std::uint32_t first, second;
            rand.nextTwo(first, second);
            putColor(line + kFirstDigits, second);
            putColor(line + kSecondDigits, first);
        }
        return count * kLineLength;
    }

  private:
    std::size_t lines_;
    std::vector<char> bytes_;
};

}  // namespace pigmix::pigline
