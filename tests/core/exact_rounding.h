#pragma once

// Exact binary arithmetic (m * 2^e with a 256-bit m) and explicit round-to-nearest-even, used to
// check the HSV conversions independently of the floating-point types they are built on.

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace pigmix::exact {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

// Word 0 is the least significant.
struct Wide {
    u64 w[4] = {0, 0, 0, 0};

    static Wide of(u128 v) {
        Wide r;
        r.w[0] = static_cast<u64>(v);
        r.w[1] = static_cast<u64>(v >> 64);
        return r;
    }
    bool isZero() const { return !(w[0] | w[1] | w[2] | w[3]); }
    int bits() const {
        // The test for zero is needed because __builtin_clzll is undefined for 0. With w[1] = 1 as
        // the top word the result is 64 + 64 - 63 = 65.
        for (int i = 3; i >= 0; --i)
            if (w[i]) return i * 64 + 64 - __builtin_clzll(w[i]);
        return 0;
    }
    bool bit(int n) const { return n >= 0 && n < 256 && ((w[n / 64] >> (n % 64)) & 1); }
};

inline Wide shiftLeft(const Wide& a, int n) {
    if (a.bits() + n > 256) throw std::range_error("exact value too wide");
    Wide r;
    for (int i = 3; i >= 0; --i) {
        const int from = i - n / 64;
        if (from < 0) continue;
        u64 v = a.w[from] << (n % 64);
        // A shift by 64 is undefined in C++, so shifts by whole words skip the bits from the lower
        // word.
        if (n % 64 && from > 0) v |= a.w[from - 1] >> (64 - n % 64);
        r.w[i] = v;
    }
    return r;
}

inline Wide shiftRight(const Wide& a, int n) {
    Wide r;
    for (int i = 0; i < 4; ++i) {
        const int from = i + n / 64;
        if (from > 3) continue;
        u64 v = a.w[from] >> (n % 64);
        if (n % 64 && from < 3) v |= a.w[from + 1] << (64 - n % 64);
        r.w[i] = v;
    }
    return r;
}

inline int compare(const Wide& a, const Wide& b) {
    for (int i = 3; i >= 0; --i)
        if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
    return 0;
}

inline Wide add(const Wide& a, const Wide& b) {
    Wide r;
    u64 carry = 0;
    for (int i = 0; i < 4; ++i) {
        const u128 s = static_cast<u128>(a.w[i]) + b.w[i] + carry;
        r.w[i] = static_cast<u64>(s);
        carry = static_cast<u64>(s >> 64);
    }
    if (carry) throw std::range_error("exact value too wide");
    return r;
}

// a - b for a >= b.
inline Wide subtract(const Wide& a, const Wide& b) {
    Wide r;
    u64 borrow = 0;
    for (int i = 0; i < 4; ++i) {
        // A negative difference wraps in 128 bits and leaves the high word nonzero, which marks
        // the borrow.
        const u128 d = static_cast<u128>(a.w[i]) - b.w[i] - borrow;
        r.w[i] = static_cast<u64>(d);
        borrow = static_cast<u64>(d >> 64) ? 1 : 0;
    }
    return r;
}

inline Wide multiply(const Wide& a, const Wide& b) {
    if (a.bits() + b.bits() > 256) throw std::range_error("exact value too wide");
    Wide r;
    for (int i = 0; i < 4; ++i) {
        u64 carry = 0;
        // Product words past the fourth are left out; the width check above guarantees that they
        // are zero.
        for (int j = 0; i + j < 4; ++j) {
            const u128 t = static_cast<u128>(a.w[i]) * b.w[j] + r.w[i + j] + carry;
            r.w[i + j] = static_cast<u64>(t);
            carry = static_cast<u64>(t >> 64);
        }
    }
    return r;
}

inline Wide divideSmall(const Wide& a, u64 d, u64& remainder) {
    Wide q;
    u128 rem = 0;
    for (int i = 3; i >= 0; --i) {
        // rem stays below d, so each quotient word fits in 64 bits.
        const u128 cur = (rem << 64) | a.w[i];
        q.w[i] = static_cast<u64>(cur / d);
        rem = cur % d;
    }
    remainder = static_cast<u64>(rem);
    return q;
}

// Whether any of the bits below bit n is set.
inline bool anyBitBelow(const Wide& a, int n) {
    for (int i = 0; i < 4 && n > 0; ++i, n -= 64) {
        const u64 mask = n >= 64 ? ~u64{0} : (u64{1} << n) - 1;
        if (a.w[i] & mask) return true;
    }
    return false;
}

// (-1)^negative * magnitude * 2^exponent, held without loss.
struct Number {
    // The form is not unique: 2 is 2 * 2^0 from fromInt but 2^52 * 2^-51 from fromDouble, so equal
    // values can differ in their fields.
    bool negative = false;
    Wide magnitude;
    int exponent = 0;
};

inline Number fromInt(long long v) {
    Number n;
    n.negative = v < 0;
    n.magnitude = Wide::of(static_cast<u128>(v < 0 ? -v : v));
    return n;
}

inline Number fromDouble(double d) {
    int e = 0;
    const double m = std::frexp(std::fabs(d), &e);
    Number n;
    n.negative = d < 0;
    // For finite d, frexp yields 0 or m in [0.5, 1), so m * 2^53 is a whole number that keeps the
    // full significand.
    n.magnitude = Wide::of(static_cast<u128>(static_cast<u64>(std::ldexp(m, 53))));
    n.exponent = e - 53;
    return n;
}

// Only for values already rounded to 53 bits, inside the normal range of double.
inline double toDouble(const Number& n) {
    if (n.magnitude.bits() > 53) throw std::logic_error("not a double");
    const double d = std::ldexp(static_cast<double>(n.magnitude.w[0]), n.exponent);
    if (d != 0 && std::fabs(d) < 0x1p-1022) throw std::range_error("subnormal result");
    return n.negative ? -d : d;
}

// Round to `digits` significant bits, to nearest with ties to even. `inexact` says that the
// true value lies strictly above the magnitude given.
inline Number round(Number n, int digits, bool inexact = false) {
    const int length = n.magnitude.bits();
    if (length <= digits) {
        if (inexact) throw std::logic_error("rounding needs more bits");
        return n;
    }
    int drop = length - digits;
    Wide kept = shiftRight(n.magnitude, drop);
    // To 4 digits, 23 (binary 10111) is a tie whose kept part 11 is odd, so it becomes 12 * 2. 21
    // (10101) is a tie too, but keeps the even 10.
    const bool half = n.magnitude.bit(drop - 1);
    const bool aboveHalf = half && (inexact || anyBitBelow(n.magnitude, drop - 1));
    if (aboveHalf || (half && kept.bit(0))) {
        kept = add(kept, Wide::of(1));
        // The carry can add a digit: 31 to 4 digits goes from 15 up to 16, which is stored as 8
        // with drop 2, making 32.
        if (kept.bits() > digits) {
            kept = shiftRight(kept, 1);
            ++drop;
        }
    }
    n.magnitude = kept;
    n.exponent += drop;
    return n;
}

inline Number plus(const Number& a, const Number& b) {
    // A zero returns early because its exponent means nothing, yet could force a shift that
    // throws.
    if (a.magnitude.isZero()) return b;
    if (b.magnitude.isZero()) return a;
    // Aligning to the lower exponent needs only left shifts, which lose no bits.
    const int e = std::min(a.exponent, b.exponent);
    const Wide x = shiftLeft(a.magnitude, a.exponent - e);
    const Wide y = shiftLeft(b.magnitude, b.exponent - e);
    Number r;
    r.exponent = e;
    if (a.negative == b.negative) {
        r.negative = a.negative;
        r.magnitude = add(x, y);
    } else if (compare(x, y) >= 0) {
        r.negative = a.negative;
        r.magnitude = subtract(x, y);
    } else {
        r.negative = b.negative;
        r.magnitude = subtract(y, x);
    }
    return r;
}

inline Number minus(const Number& a, Number b) {
    b.negative = !b.negative;
    return plus(a, b);
}

inline Number times(const Number& a, const Number& b) {
    Number r;
    r.negative = a.negative != b.negative;
    r.magnitude = multiply(a.magnitude, b.magnitude);
    r.exponent = a.exponent + b.exponent;
    return r;
}

// a / d rounded to `digits` bits.
inline Number quotient(const Number& a, long long d, int digits) {
    if (a.magnitude.isZero()) return a;
    // A 200-bit dividend leaves at least 136 quotient bits for any 64-bit divisor, well over the
    // 64 digits asked for in the tests. The magnitude of a must not exceed 200 bits itself.
    const int shift = 200 - a.magnitude.bits();
    u64 remainder = 0;
    Number q;
    q.negative = a.negative != (d < 0);
    q.magnitude =
        divideSmall(shiftLeft(a.magnitude, shift), static_cast<u64>(d < 0 ? -d : d), remainder);
    q.exponent = a.exponent - shift;
    // A remainder means the true quotient lies above the cut one, so an apparent tie must round
    // up.
    return round(q, digits, remainder != 0);
}

// floor of a value that is at least 0.
inline long long floorOf(const Number& n) {
    const Wide whole =
        n.exponent >= 0 ? shiftLeft(n.magnitude, n.exponent) : shiftRight(n.magnitude, -n.exponent);
    return static_cast<long long>(whole.w[0]);
}

}  // namespace pigmix::exact
