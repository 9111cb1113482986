/*
 * Checks rgbToHsv and hsvToRgb against small tables of known colours and against a second
 * implementation of the rules built on exact numbers. The reference functions repeat the rounding
 * step by step, so the sweeps compare with equality and no tolerance. They cover all 16,777,216
 * RGB colours, 361 * 101 * 101 whole-number HSV inputs and 300,000 drawn ones. The two full sweeps
 * move exact work that depends on few inputs into tables or outer loops.
 */
#include "core/hsv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>
#include <vector>

#include "tests/core/exact_rounding.h"

namespace pigmix {

// GoogleTest finds this by argument-dependent lookup, so it must stay outside the unnamed
// namespace below.
void PrintTo(const Rgb& rgb, std::ostream* os) {
    *os << "(" << rgb.red << "," << rgb.green << "," << rgb.blue << ")";
}

namespace {

using exact::Number;

// The conversion rules restated on exact numbers: every extended step rounds to 64 bits, every
// value held as double to 53.
Number ext(const Number& n) { return exact::round(n, 64); }
double dbl(const Number& n) { return exact::toDouble(exact::round(n, 53)); }
// Rounds like dbl but stays a Number, so the next step can go on exactly. Values often arrive
// already rounded to 64 bits, and rounding twice can differ from rounding once to 53.
Number heldDouble(const Number& n) { return exact::round(n, 53); }

double referenceValue(int max) { return dbl(exact::quotient(exact::fromInt(max), 255, 64)); }

double referenceSaturation(int delta, int max) {
    // Black has max 0, so delta 0 must not reach the division. The ratio drops to 53 bits before
    // it is scaled by 100.
    const Number s =
        delta > 0 ? heldDouble(exact::quotient(exact::fromInt(delta), max, 64)) : exact::fromInt(0);
    return dbl(ext(exact::times(s, exact::fromInt(100))));
}

double referenceHue(int difference, int delta, int offset) {
    // Unlike the saturation ratio, this quotient keeps 64 bits until the offset is added. For
    // (255,0,1) it is -60 / 255, and with offset 360 the hue is about 359.7647.
    const Number part = exact::quotient(exact::fromInt(difference * 60), delta, 64);
    return dbl(ext(exact::plus(part, exact::fromInt(offset))));
}

double percentOfValue(int max) {
    return dbl(ext(exact::times(exact::fromDouble(referenceValue(max)), exact::fromInt(100))));
}

// The steps of the exact rules that depend on one input only, or on hue and saturation.
struct HueSteps {
    long long sector;
    Number f;
};

HueSteps referenceHueSteps(double hue) {
    if (hue >= 360) hue = 0;
    // The sector is the floor of the already rounded quotient, and f is the rest, in [0, 1). Hue
    // 200 gives 3.333, so sector 3 and f 0.333.
    const Number h = heldDouble(exact::quotient(exact::fromDouble(hue), 60, 64));
    const long long sector = exact::floorOf(h);
    return {sector, heldDouble(ext(exact::minus(h, exact::fromInt(sector))))};
}

Number referencePercent(double percent) {
    return heldDouble(exact::quotient(exact::fromDouble(percent), 100, 64));
}

struct Factors {
    Number p, q, t;  // p, q and t before they are scaled by v
};

// p = 1 - s, q = 1 - s * f and t = 1 - s * (1 - f), rounded to 64 bits after each operation. Hue
// 200 with s = 0.5 gives about 0.5, 0.833 and 0.667.
Factors referenceFactors(const HueSteps& hue, const Number& s) {
    const Number one = exact::fromInt(1);
    return {ext(exact::minus(one, s)), ext(exact::minus(one, ext(exact::times(s, hue.f)))),
            ext(exact::minus(one, ext(exact::times(ext(exact::minus(one, hue.f)), s))))};
}

// Truncates instead of rounding to nearest. The product itself needs no rounding step: x has at
// most 53 bits and 255 has 8, which fits in 64.
int referenceChannel(const Number& x) {
    return static_cast<int>(exact::floorOf(exact::times(x, exact::fromInt(255))));
}

Rgb referenceRgb(long long sector, const Factors& factors, const Number& v) {
    const int V = referenceChannel(v);
    const int P = referenceChannel(heldDouble(ext(exact::times(factors.p, v))));
    const int Q = referenceChannel(heldDouble(ext(exact::times(factors.q, v))));
    const int T = referenceChannel(heldDouble(ext(exact::times(factors.t, v))));
    // The sector decides which channel gets V. Hue 200, saturation 50, value 75 falls in sector 3
    // with P 95, Q 159 and V 191.
    switch (sector) {
        case 0:
            return {V, T, P};
        case 1:
            return {Q, V, P};
        case 2:
            return {P, V, T};
        case 3:
            return {P, Q, V};
        case 4:
            return {T, P, V};
        default:
            return {V, P, Q};
    }
}

Rgb referenceHsvToRgb(double hue, double saturation, double value) {
    const Number s = referencePercent(saturation), v = referencePercent(value);
    // Without saturation the hue is not read; p, q and t would all be 1 and give the same grey.
    if (s.magnitude.isZero()) {
        const int grey = referenceChannel(v);
        return {grey, grey, grey};
    }
    const HueSteps steps = referenceHueSteps(hue);
    return referenceRgb(steps.sector, referenceFactors(steps, s), v);
}

TEST(RgbToHsv, KnownColours) {
    const struct {
        int r, g, b;
        std::optional<int> hue;
        int saturation, value;
    } cases[] = {
        {255, 0, 0, 0, 100, 100},
        {0, 255, 0, 120, 100, 100},
        {0, 0, 255, 240, 100, 100},
        {255, 255, 0, 60, 100, 100},
        {0, 255, 255, 180, 100, 100},
        {255, 0, 255, 300, 100, 100},
        {128, 128, 128, {}, 0, 50},
        {0, 0, 0, {}, 0, 0},
        {255, 255, 255, {}, 0, 100},
        {255, 0, 1, 360, 100, 100},
        {58, 127, 192, 209, 70, 75},
        // Saturation rounds from the double, not from the exact fraction 23/40 or 109/200.
        {40, 17, 17, 0, 57, 16},
        {200, 91, 91, 0, 55, 78},
    };
    for (const auto& c : cases) {
        const Hsv hsv = rgbToHsv(c.r, c.g, c.b);
        SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b);
        ASSERT_EQ(hsv.hue.has_value(), c.hue.has_value());
        if (c.hue) {
            EXPECT_EQ(std::nearbyint(*hsv.hue), *c.hue);
        }
        EXPECT_EQ(std::nearbyint(hsv.saturation), c.saturation);
        EXPECT_EQ(std::nearbyint(hsv.value), c.value);
    }
    // These two sit beside a tie. Exactly 57.5 and 54.5 would go to the even 58 and 54, but the
    // table expects 57 and 55, so the side each double falls on matters.
    EXPECT_LT(rgbToHsv(40, 17, 17).saturation, 57.5);
    EXPECT_GT(rgbToHsv(200, 91, 91).saturation, 54.5);
    EXPECT_NEAR(*rgbToHsv(255, 0, 1).hue, 359.7647, 1e-4);
}

// Channels are cut, not rounded: value 50 is 127.5 and gives 127, and hue 359 leaves blue at 255 /
// 60 = 4.25, so 4.
TEST(HsvToRgb, KnownColours) {
    const struct {
        double h, s, v;
        Rgb rgb;
    } cases[] = {
        {0, 0, 60, {152, 152, 152}},  // 0.6 as a double lies just below 0.6
        {120, 100, 60, {0, 152, 0}},   {0, 0, 50, {127, 127, 127}},   {0, 0, 100, {255, 255, 255}},
        {0, 100, 100, {255, 0, 0}},    {360, 100, 100, {255, 0, 0}},  {359, 100, 100, {255, 0, 4}},
        {30, 100, 100, {255, 127, 0}}, {200, 50, 75, {95, 159, 191}}, {0, 0, 0, {0, 0, 0}},
        {240, 100, 100, {0, 0, 255}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hsvToRgb(c.h, c.s, c.v), c.rgb) << c.h << " " << c.s << " " << c.v;
}

// Saturation and value are expected to clamp to 0..100, while a hue out of range or NaN counts as
// 0 and does not wrap: -30 taken as 330 would give (255,0,127), not pure red.
TEST(HsvToRgb, InputsOutsideTheirRangesStayInside) {
    const struct {
        double h, s, v;
        Rgb rgb;
    } cases[] = {
        {720, 100, 100, {255, 0, 0}}, {-30, 100, 100, {255, 0, 0}},    {NAN, 100, 100, {255, 0, 0}},
        {120, 150, 100, {0, 255, 0}}, {120, -5, 100, {255, 255, 255}}, {120, 100, 130, {0, 255, 0}},
        {120, 100, -1, {0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hsvToRgb(c.h, c.s, c.v), c.rgb) << c.h << " " << c.s << " " << c.v;
}

// Every colour against the exact rules; V, S and H each depend on only a few of its numbers.
TEST(RgbToHsv, EveryColourMatchesTheExactRules) {
    // Filling tables first means the exact rules run once for each distinct input: 256 values,
    // 32,896 saturations and 262,140 hues.
    std::vector<double> value(256), saturation(256 * 256);
    for (int max = 0; max < 256; ++max) {
        value[max] = percentOfValue(max);
        for (int delta = 0; delta <= max; ++delta)
            saturation[delta * 256 + max] = referenceSaturation(delta, max);
    }
    // hue[(offset index) * 256 * 511 + delta * 511 + difference + 255]
    const int offsets[] = {0, 120, 240, 360};
    std::vector<double> hue(4 * 256 * 511);
    for (int o = 0; o < 4; ++o)
        for (int delta = 1; delta < 256; ++delta)
            for (int d = -delta; d <= delta; ++d)
                hue[(o * 256 + delta) * 511 + d + 255] = referenceHue(d, delta, offsets[o]);

    long mismatches = 0;
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g)
            for (int b = 0; b < 256; ++b) {
                const Hsv hsv = rgbToHsv(r, g, b);
                const int max = std::max({r, g, b}), delta = max - std::min({r, g, b});
                bool ok = hsv.value == value[max] &&
                          hsv.saturation == saturation[delta * 256 + max] &&
                          hsv.hue.has_value() == (delta > 0);
                if (ok && delta > 0) {
                    int o = 0, d = 0;
                    // When two channels share the maximum, either branch gives the same hue, so
                    // the order of these tests is free. For (255,255,0) green gives 120 - 60 and
                    // red would give 0 + 60.
                    if (max == g) {
                        o = 1, d = b - r;
                    } else if (max == b) {
                        o = 2, d = r - g;
                    } else {
                        // Red as maximum with g < b makes d negative, and offset 360 keeps the hue
                        // from falling below 0.
                        o = g < b ? 3 : 0, d = g - b;
                    }
                    ok = *hsv.hue == hue[(o * 256 + delta) * 511 + d + 255];
                }
                // Counts all mismatches but prints only the first five.
                if (!ok && ++mismatches <= 5)
                    ADD_FAILURE() << "rgbToHsv(" << r << "," << g << "," << b << ")";
            }
    EXPECT_EQ(mismatches, 0);
}

TEST(HsvToRgb, WholeNumberInputsMatchTheExactRules) {
    std::vector<Number> percent;
    for (int i = 0; i <= 100; ++i) percent.push_back(referencePercent(i));
    long mismatches = 0;
    for (int h = 0; h <= 360; ++h) {
        // Hue steps and factors do not depend on value, so they are worked out outside the inner
        // loop.
        const HueSteps steps = referenceHueSteps(h);
        for (int s = 0; s <= 100; ++s) {
            const Factors factors = referenceFactors(steps, percent[s]);
            for (int v = 0; v <= 100; ++v) {
                Rgb expected;
                if (s == 0) {
                    const int grey = referenceChannel(percent[v]);
                    expected = {grey, grey, grey};
                } else {
                    expected = referenceRgb(steps.sector, factors, percent[v]);
                }
                if (hsvToRgb(h, s, v) != expected && ++mismatches <= 5)
                    ADD_FAILURE() << "hsvToRgb(" << h << "," << s << "," << v << ")";
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// The gradient bars pass fractions; draw them across the whole range and near sector edges.
TEST(HsvToRgb, FractionalInputsMatchTheExactRules) {
    std::mt19937_64 random(20040305);
    std::uniform_real_distribution<double> hueOf(0, 360), percentOf(0, 100);
    long mismatches = 0;
    for (int i = 0; i < 300000; ++i) {
        double h = hueOf(random), s = percentOf(random), v = percentOf(random);
        // Here i % 6 is 1 or 4, so h becomes the double just under 120 for odd i or just above 300
        // for even i. The replaced draw was still taken, so the sequence does not shift.
        if (i % 3 == 1) h = std::nextafter(60.0 * (1 + i % 6), i % 2 ? 0.0 : 360.0);
        if (i % 5 == 2) s = std::nextafter(100.0, 0.0);
        const Rgb got = hsvToRgb(h, s, v);
        if (got != referenceHsvToRgb(h, s, v) && ++mismatches <= 5)
            ADD_FAILURE() << std::hexfloat << "hsvToRgb(" << h << "," << s << "," << v << ")";
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace pigmix
