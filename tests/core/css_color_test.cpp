#include "core/css_color.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/css_color_refusal.h"

namespace pigmix {
namespace {

// ---- CSS Color 4's sample conversion code, transcribed -----------------------------------
// (conversions.js: the published matrices; XYZ is the hub, as the sample code has it.)

using Vec = std::array<double, 3>;
using Matrix = std::array<Vec, 3>;

Vec mul(const Matrix& m, const Vec& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
            m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

double linSrgb(double val) {
    const double sign = val < 0 ? -1 : 1, abs = std::abs(val);
    if (abs < 0.04045) return val / 12.92;
    return sign * std::pow((abs + 0.055) / 1.055, 2.4);
}

double gamSrgb(double val) {
    const double sign = val < 0 ? -1 : 1, abs = std::abs(val);
    if (abs > 0.0031308) return sign * (1.055 * std::pow(abs, 1 / 2.4) - 0.055);
    return 12.92 * val;
}

Vec linSrgbToXyz(const Vec& rgb) {
    const Matrix m{{{0.41239079926595934, 0.357584339383878, 0.1804807884018343},
                    {0.21263900587151027, 0.715168678767756, 0.07219231536073371},
                    {0.01933081871559182, 0.11919477979462598, 0.9505321522496607}}};
    return mul(m, rgb);
}

Vec xyzToLinSrgb(const Vec& xyz) {
    const Matrix m{{{3.2409699419045226, -1.537383177570094, -0.4986107602930034},
                    {-0.9692436362808796, 1.8759675015077202, 0.04155505740717559},
                    {0.05563007969699366, -0.20397695888897652, 1.0569715142428786}}};
    return mul(m, xyz);
}

Vec d50ToD65(const Vec& xyz) {
    const Matrix m{{{0.9554734527042182, -0.023098536874261423, 0.0632593086610217},
                    {-0.028369706963208136, 1.0099954580058226, 0.021041398966943008},
                    {0.012314001688319899, -0.020507696433477912, 1.3303659366080753}}};
    return mul(m, xyz);
}

Vec labToXyz(const Vec& lab) {
    const double kappa = 24389.0 / 27.0, epsilon = 216.0 / 24389.0;
    const Vec white{0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};
    Vec f;
    f[1] = (lab[0] + 16) / 116;
    f[0] = lab[1] / 500 + f[1];
    f[2] = f[1] - lab[2] / 200;
    const Vec xyz{std::pow(f[0], 3) > epsilon ? std::pow(f[0], 3) : (116 * f[0] - 16) / kappa,
                  lab[0] > kappa * epsilon ? std::pow((lab[0] + 16) / 116, 3) : lab[0] / kappa,
                  std::pow(f[2], 3) > epsilon ? std::pow(f[2], 3) : (116 * f[2] - 16) / kappa};
    return {xyz[0] * white[0], xyz[1] * white[1], xyz[2] * white[2]};
}

Vec xyzToOklab(const Vec& xyz) {
    const Matrix toLms{{{0.8190224432164319, 0.3619062562801221, -0.12887378261216414},
                        {0.0329836671980271, 0.9292868468965546, 0.03614466816999844},
                        {0.048177199566046255, 0.26423952494422764, 0.6335478258136937}}};
    const Matrix toLab{{{0.2104542553, 0.7936177850, -0.0040720468},
                        {1.9779984951, -2.4285922050, 0.4505937099},
                        {0.0259040371, 0.7827717662, -0.8086757660}}};
    const Vec lms = mul(toLms, xyz);
    return mul(toLab, {std::cbrt(lms[0]), std::cbrt(lms[1]), std::cbrt(lms[2])});
}

Vec oklabToXyz(const Vec& oklab) {
    const Matrix toXyz{{{1.2268798733741557, -0.5578149965554813, 0.28139105017721583},
                        {-0.04057576262431372, 1.1122868293970594, -0.07171106666151701},
                        {-0.07637294974672142, -0.4214933239627914, 1.5869240244272418}}};
    const Matrix toLms{{{0.99999999845051981432, 0.39633779217376785678, 0.21580375806075880339},
                        {1.0000000088817607767, -0.1055613423236563494, -0.063854174771705903402},
                        {1.0000000546724109177, -0.089484182094965759684, -1.2914855378640917399}}};
    const Vec lms = mul(toLms, oklab);
    return mul(toXyz,
               {lms[0] * lms[0] * lms[0], lms[1] * lms[1] * lms[1], lms[2] * lms[2] * lms[2]});
}

Vec oklchToOklabSample(const Vec& lch) {
    const double h = lch[2] * M_PI / 180;
    return {lch[0], lch[1] * std::cos(h), lch[1] * std::sin(h)};
}

Vec gam(const Vec& lin) { return {gamSrgb(lin[0]), gamSrgb(lin[1]), gamSrgb(lin[2])}; }

Vec oklchToSrgbSample(const Vec& lch) {
    return gam(xyzToLinSrgb(oklabToXyz(oklchToOklabSample(lch))));
}

Vec srgbToOklabSample(const Vec& srgb) {
    return xyzToOklab(linSrgbToXyz({linSrgb(srgb[0]), linSrgb(srgb[1]), linSrgb(srgb[2])}));
}

// The shown-ratio rule as written.
bool shownAtLeast(double ratio, double minRatio) {
    return std::floor(ratio * 100 + 1e-9) / 100 >= minRatio;
}

int channel8(double v) { return static_cast<int>(std::floor(std::clamp(v, 0.0, 1.0) * 255 + 0.5)); }

std::array<int, 3> rgbOf(ColorValue c) { return {redOf(c), greenOf(c), blueOf(c)}; }

// Within one step of 8 bits in every channel: the sample code's XYZ route and the program's
// direct linear-sRGB matrices round the odd value the other way.
::testing::AssertionResult nearColor(ColorValue got, std::array<int, 3> want, int tolerance = 1) {
    const std::array<int, 3> g = rgbOf(got);
    for (int i = 0; i < 3; ++i) {
        if (std::abs(g[i] - want[i]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "got " << g[0] << "," << g[1] << "," << g[2] << " want " << want[0] << ","
                   << want[1] << "," << want[2];
        }
    }
    return ::testing::AssertionSuccess();
}

// CSS Color 4's gamut-mapping pseudo-code, step by step, over the sample code's conversions.
std::array<int, 3> publishedGamutMap(Vec originOklch) {
    if (originOklch[0] >= 1) return {255, 255, 255};
    if (originOklch[0] <= 0) return {0, 0, 0};
    const auto inGamut = [](const Vec& lch) {
        const Vec s = oklchToSrgbSample(lch);
        return s[0] >= 0 && s[0] <= 1 && s[1] >= 0 && s[1] <= 1 && s[2] >= 0 && s[2] <= 1;
    };
    const auto clip = [](const Vec& lch) {
        Vec s = oklchToSrgbSample(lch);
        for (double& v : s) v = std::clamp(v, 0.0, 1.0);
        return s;
    };
    const auto delta = [](const Vec& srgb, const Vec& lch) {
        const Vec p = srgbToOklabSample(srgb), q = oklchToOklabSample(lch);
        return std::sqrt(std::pow(p[0] - q[0], 2) + std::pow(p[1] - q[1], 2) +
                         std::pow(p[2] - q[2], 2));
    };
    const auto to8 = [](const Vec& s) {
        return std::array<int, 3>{channel8(s[0]), channel8(s[1]), channel8(s[2])};
    };
    if (inGamut(originOklch)) return to8(oklchToSrgbSample(originOklch));
    const double jnd = 0.02, epsilon = 0.0001;
    Vec current = originOklch;
    Vec clipped = clip(current);
    double e = delta(clipped, current);
    if (e < jnd) return to8(clipped);
    double min = 0, max = originOklch[1];
    bool minInGamut = true;
    while (max - min > epsilon) {
        const double chroma = (min + max) / 2;
        current[1] = chroma;
        if (minInGamut && inGamut(current)) {
            min = chroma;
        } else {
            clipped = clip(current);
            e = delta(clipped, current);
            if (e < jnd) {
                if (jnd - e < epsilon) return to8(clipped);
                minInGamut = false;
                min = chroma;
            } else {
                max = chroma;
            }
        }
    }
    return to8(clipped);
}

// ---- OKLab and OKLCH ------------------------------------------------------------------------

TEST(CssColorOklab, InverseMeetsOttossonsPublishedTable) {
    // XYZ (D65) and OKLab pairs from Ottosson's post, to three decimals. The inverse is checked
    // from OKLab back to XYZ through CSS Color 4's sRGB matrix.
    const struct {
        Vec xyz, lab;
    } table[] = {
        {{0.950, 1.000, 1.089}, {1.000, 0.000, 0.000}},
        {{1.000, 0.000, 0.000}, {0.450, 1.236, -0.019}},
        {{0.000, 1.000, 0.000}, {0.922, -0.671, 0.263}},
        {{0.000, 0.000, 1.000}, {0.153, -1.415, -0.449}},
    };
    for (const auto& row : table) {
        const Srgb s = oklabToSrgb({row.lab[0], row.lab[1], row.lab[2]});
        const Vec xyz = linSrgbToXyz({linSrgb(s.r), linSrgb(s.g), linSrgb(s.b)});
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(xyz[i], row.xyz[i], 0.004) << row.lab[1];
    }
}

TEST(CssColorOklab, ToOklchMatchesCssColor4Examples) {
    // CSS Color 4 gives these sRGB colours in OKLCH (HSL section) to the digits shown.
    const struct {
        const char* css;
        double L, C, h;
    } examples[] = {
        {"blue", 0.452, 0.313, 264.1},
        {"yellow", 0.968, 0.211, 109.8},
        {"hsl(220deg 100% 50%)", 0.533, 0.26, 262.6},
        {"hsl(250deg 100% 50%)", 0.462, 0.306, 268.9},
        {"hsl(50deg 100% 50%)", 0.882, 0.181, 94.24},
        {"hsl(80deg 100% 50%)", 0.91, 0.245, 129.9},
    };
    for (const auto& e : examples) {
        const std::optional<ColorValue> c = parseCssColor(e.css);
        ASSERT_TRUE(c) << e.css;
        const Oklch lch = toOklch(*c);
        EXPECT_NEAR(lch.L, e.L, 0.0015) << e.css;
        EXPECT_NEAR(lch.C, e.C, 0.0015) << e.css;
        EXPECT_NEAR(lch.h, e.h, 0.3) << e.css;
    }
    // The sample code's route through XYZ agrees with the direct matrices on every 8-bit colour
    // sampled, and the polar form is the plain one.
    for (ColorValue c = 0; c <= 0xFFFFFF; c += 7919) {
        const Vec ref =
            srgbToOklabSample({redOf(c) / 255.0, greenOf(c) / 255.0, blueOf(c) / 255.0});
        const Oklch lch = toOklch(c);
        EXPECT_NEAR(lch.L, ref[0], 2e-4);
        EXPECT_NEAR(lch.C, std::hypot(ref[1], ref[2]), 2e-4);
        ASSERT_GE(lch.h, 0.0);
        ASSERT_LT(lch.h, 360.0);
        const Oklab back = oklchToOklab(lch);
        const Oklab direct = toOklab(c);
        EXPECT_NEAR(back.a, direct.a, 1e-12);
        EXPECT_NEAR(back.b, direct.b, 1e-12);
    }
}

TEST(CssColorOklab, PowerlessHueIsZero) {
    // Below 1e-9 of chroma the hue means nothing and reads 0.
    const Oklch grey = toOklch(makeColor(0, 0, 0));
    EXPECT_EQ(grey.h, 0.0);
    EXPECT_LT(grey.C, 1e-9);
    const Oklab a = oklchToOklab({0.5, 0, 123});
    EXPECT_EQ(a.a, 0.0);
    EXPECT_EQ(a.b, 0.0);
    const Oklab red = oklchToOklab({0.6, 0.2, 90});
    EXPECT_NEAR(red.a, 0, 1e-15);
    EXPECT_NEAR(red.b, 0.2, 1e-15);
}

TEST(CssColorOklab, OklabToSrgbInvertsToOklab) {
    // Every colour of a sweep over the cube comes back to the same 8 bits, and to its own value
    // within rounding of the matrices; colours outside the gamut come back beyond 0 ... 1.
    for (ColorValue c = 0; c <= 0xFFFFFF; c += 997) {
        const Srgb s = oklabToSrgb(toOklab(c));
        EXPECT_NEAR(s.r, redOf(c) / 255.0, 1e-5);
        EXPECT_NEAR(s.g, greenOf(c) / 255.0, 1e-5);
        EXPECT_NEAR(s.b, blueOf(c) / 255.0, 1e-5);
        ASSERT_EQ(toColorValue(s), c) << std::hex << c;
    }
    const Srgb beyond = oklabToSrgb({0.7, 0.3, 0.0});
    EXPECT_GT(beyond.r, 1.0);
    EXPECT_LT(beyond.g, 0.0);
    const Vec ref = oklchToSrgbSample({0.7, 0.3, 0.0});
    EXPECT_NEAR(beyond.r, ref[0], 1e-4);
    EXPECT_NEAR(beyond.g, ref[1], 1e-4);
    EXPECT_NEAR(beyond.b, ref[2], 1e-4);
}

TEST(CssColorOklab, ToColorValueClampsAndRoundsHalfUp) {
    const struct {
        Srgb in;
        ColorValue out;
    } cases[] = {
        {{0, 0, 0}, 0x000000},
        {{1, 1, 1}, 0xFFFFFF},
        {{0.5, 0.5, 0.5}, 0x808080},  // 127.5 rounds up
        {{0.5 / 255, 1.5 / 255, 2.4999 / 255}, makeColor(1, 2, 2)},
        {{-0.2, 1.7, 254.49 / 255}, makeColor(0, 255, 254)},
        {{NAN, INFINITY, -INFINITY}, makeColor(0, 255, 0)},
    };
    for (const auto& c : cases) EXPECT_EQ(toColorValue(c.in), c.out) << c.in.r;
}

// ---- Gamut mapping --------------------------------------------------------------------------

TEST(CssColorFit, KeepsColoursInsideTheGamutAndClampsLightness) {
    EXPECT_EQ(fitToSrgb({1.0, 0.3, 40}), 0xFFFFFFu);
    EXPECT_EQ(fitToSrgb({1.2, 0.0, 0}), 0xFFFFFFu);
    EXPECT_EQ(fitToSrgb({0.0, 0.3, 40}), 0x000000u);
    EXPECT_EQ(fitToSrgb({-0.1, 0.1, 40}), 0x000000u);
    for (ColorValue c = 0; c <= 0xFFFFFF; c += 4099) EXPECT_EQ(fitToSrgb(toOklch(c)), c);
    // CSS Color 4's OKLCH examples lie inside sRGB and land where the sample code puts them.
    const Vec examples[] = {{0.40101, 0.12332, 21.555},
                            {0.59686, 0.15619, 49.7694},
                            {0.65125, 0.13138, 104.097},
                            {0.66016, 0.15546, 134.231},
                            {0.72322, 0.12403, 247.996}};
    for (const Vec& e : examples) {
        const Vec s = oklchToSrgbSample(e);
        EXPECT_TRUE(nearColor(fitToSrgb({e[0], e[1], e[2]}),
                              {channel8(s[0]), channel8(s[1]), channel8(s[2])}, 0))
            << e[0];
    }
}

TEST(CssColorFit, OutOfGamutColoursFollowThePublishedAlgorithm) {
    // The published pseudo-code over the sample code's conversions, for a grid through the
    // whole range of chroma the OKLCH page offers.
    int outside = 0;
    for (double L = 0.05; L < 1; L += 0.075) {
        for (double C = 0.05; C <= 0.37; C += 0.04) {
            for (double h = 0; h < 360; h += 17.5) {
                const Vec s = oklchToSrgbSample({L, C, h});
                if (s[0] >= 0 && s[0] <= 1 && s[1] >= 0 && s[1] <= 1 && s[2] >= 0 && s[2] <= 1) {
                    continue;
                }
                ++outside;
                EXPECT_TRUE(nearColor(fitToSrgb({L, C, h}), publishedGamutMap({L, C, h})))
                    << L << " " << C << " " << h;
            }
        }
    }
    EXPECT_GT(outside, 1000);
}

TEST(CssColorFit, OutOfGamutColoursMatchAnIndependentImplementation) {
    // colorjs.io 0.5.2 (by CSS Color 4's editors), toGamut with method "css" into sRGB, then
    // floor(v * 255 + 0.5); culori 4 agrees within one step.
    const struct {
        double L, C, h;
        std::array<int, 3> rgb;
    } table[] = {
        {0.15, 0.12, 0, {34, 0, 10}},       {0.15, 0.12, 45, {32, 0, 0}},
        {0.15, 0.12, 90, {19, 9, 0}},       {0.15, 0.12, 135, {0, 16, 0}},
        {0.15, 0.12, 180, {0, 17, 12}},     {0.15, 0.12, 225, {0, 14, 27}},
        {0.15, 0.12, 270, {5, 0, 60}},      {0.15, 0.12, 315, {25, 0, 38}},
        {0.15, 0.25, 0, {34, 0, 10}},       {0.15, 0.25, 45, {32, 0, 0}},
        {0.15, 0.25, 90, {19, 9, 0}},       {0.15, 0.25, 135, {0, 16, 0}},
        {0.15, 0.25, 180, {0, 17, 12}},     {0.15, 0.25, 225, {0, 14, 27}},
        {0.15, 0.25, 270, {5, 0, 60}},      {0.15, 0.25, 315, {25, 0, 38}},
        {0.15, 0.37, 0, {34, 0, 10}},       {0.15, 0.37, 45, {32, 0, 0}},
        {0.15, 0.37, 90, {19, 9, 0}},       {0.15, 0.37, 135, {0, 16, 0}},
        {0.15, 0.37, 180, {0, 17, 12}},     {0.15, 0.37, 225, {0, 14, 27}},
        {0.15, 0.37, 270, {5, 0, 60}},      {0.15, 0.37, 315, {25, 0, 38}},
        {0.35, 0.12, 45, {105, 29, 0}},     {0.35, 0.12, 90, {77, 55, 0}},
        {0.35, 0.12, 135, {26, 71, 0}},     {0.35, 0.12, 180, {0, 72, 60}},
        {0.35, 0.12, 225, {0, 67, 93}},     {0.35, 0.25, 0, {116, 0, 55}},
        {0.35, 0.25, 45, {108, 25, 0}},     {0.35, 0.25, 90, {77, 55, 0}},
        {0.35, 0.25, 135, {22, 71, 0}},     {0.35, 0.25, 180, {0, 72, 60}},
        {0.35, 0.25, 225, {0, 67, 93}},     {0.35, 0.25, 270, {31, 0, 185}},
        {0.35, 0.25, 315, {94, 0, 125}},    {0.35, 0.37, 0, {116, 0, 55}},
        {0.35, 0.37, 45, {108, 25, 0}},     {0.35, 0.37, 90, {77, 55, 0}},
        {0.35, 0.37, 135, {22, 71, 0}},     {0.35, 0.37, 180, {0, 72, 60}},
        {0.35, 0.37, 225, {0, 67, 93}},     {0.35, 0.37, 270, {32, 0, 186}},
        {0.35, 0.37, 315, {94, 0, 125}},    {0.55, 0.12, 90, {141, 109, 0}},
        {0.55, 0.12, 180, {0, 135, 116}},   {0.55, 0.12, 225, {0, 127, 166}},
        {0.55, 0.25, 0, {212, 0, 108}},     {0.55, 0.25, 45, {194, 64, 0}},
        {0.55, 0.25, 90, {143, 108, 0}},    {0.55, 0.25, 135, {57, 135, 0}},
        {0.55, 0.25, 180, {0, 135, 116}},   {0.55, 0.25, 225, {0, 127, 168}},
        {0.55, 0.25, 270, {64, 85, 255}},   {0.55, 0.37, 0, {212, 0, 108}},
        {0.55, 0.37, 45, {194, 64, 0}},     {0.55, 0.37, 90, {143, 108, 0}},
        {0.55, 0.37, 135, {57, 135, 0}},    {0.55, 0.37, 180, {0, 135, 116}},
        {0.55, 0.37, 225, {0, 127, 168}},   {0.55, 0.37, 270, {62, 78, 255}},
        {0.55, 0.37, 315, {173, 0, 226}},   {0.75, 0.25, 0, {255, 113, 169}},
        {0.75, 0.25, 45, {255, 128, 56}},   {0.75, 0.25, 90, {216, 167, 0}},
        {0.75, 0.25, 135, {95, 205, 0}},    {0.75, 0.25, 180, {0, 205, 178}},
        {0.75, 0.25, 225, {0, 193, 251}},   {0.75, 0.25, 270, {137, 167, 255}},
        {0.75, 0.25, 315, {225, 121, 255}}, {0.75, 0.37, 0, {255, 113, 169}},
        {0.75, 0.37, 45, {255, 128, 56}},   {0.75, 0.37, 90, {216, 167, 0}},
        {0.75, 0.37, 135, {95, 205, 0}},    {0.75, 0.37, 180, {0, 205, 178}},
        {0.75, 0.37, 225, {0, 193, 251}},   {0.75, 0.37, 270, {137, 167, 255}},
        {0.75, 0.37, 315, {225, 121, 255}}, {0.95, 0.12, 0, {255, 225, 237}},
        {0.95, 0.12, 45, {255, 229, 211}},  {0.95, 0.12, 90, {255, 235, 144}},
        {0.95, 0.12, 135, {204, 255, 175}}, {0.95, 0.12, 180, {153, 255, 241}},
        {0.95, 0.12, 225, {196, 248, 255}}, {0.95, 0.12, 270, {227, 238, 255}},
        {0.95, 0.12, 315, {255, 226, 255}}, {0.95, 0.25, 0, {255, 225, 237}},
        {0.95, 0.25, 45, {255, 229, 211}},  {0.95, 0.25, 90, {255, 235, 144}},
        {0.95, 0.25, 135, {191, 255, 150}}, {0.95, 0.25, 180, {153, 255, 241}},
        {0.95, 0.25, 225, {196, 248, 255}}, {0.95, 0.25, 270, {227, 238, 255}},
        {0.95, 0.25, 315, {255, 226, 255}}, {0.95, 0.37, 0, {255, 225, 237}},
        {0.95, 0.37, 45, {255, 229, 211}},  {0.95, 0.37, 90, {255, 235, 144}},
        {0.95, 0.37, 135, {191, 255, 150}}, {0.95, 0.37, 180, {153, 255, 241}},
        {0.95, 0.37, 225, {196, 248, 255}}, {0.95, 0.37, 270, {227, 238, 255}},
        {0.95, 0.37, 315, {255, 226, 255}},
    };
    for (const auto& row : table) {
        EXPECT_TRUE(nearColor(fitToSrgb({row.L, row.C, row.h}), row.rgb))
            << row.L << " " << row.C << " " << row.h;
    }
}

TEST(CssColorFit, EndsOnAbsurdInput) {
    // Values no page offers must still end, and give a colour.
    EXPECT_EQ(fitToSrgb({0.5, NAN, 10}), 0u);
    (void)fitToSrgb({0.5, INFINITY, 10});
    (void)fitToSrgb({0.5, 1e300, 10});
    (void)fitToSrgb({0.5, 0.3, NAN});
    EXPECT_EQ(fitToSrgb({0.5, -0.2, 10}), fitToSrgb({0.5, -0.2, 10}));
    EXPECT_TRUE(parseCssColor("oklch(50% 1e400 0)"));
    EXPECT_TRUE(parseCssColor("lab(50 1e400 0)"));
}

// ---- Reading CSS text -----------------------------------------------------------------------

TEST(CssColorParse, ReadsTheNotationsAsCssColor4Defines) {
    // Expected values by CSS Color 4's rules; each was also read back from Chromium 156.
    const struct {
        const char* text;
        ColorValue want;
    } cases[] = {
        // hex
        {"#00ff00", makeColor(0, 255, 0)},
        {"#00FF00", makeColor(0, 255, 0)},
        {"#123", makeColor(0x11, 0x22, 0x33)},
        {"  #ABC  ", makeColor(170, 187, 204)},
        {"#abcf", makeColor(170, 187, 204)},
        {"#aabbccff", makeColor(170, 187, 204)},
        {"#00ff00\t\n", makeColor(0, 255, 0)},
        // rgb(), legacy and modern, clamped, rounded half up
        {"rgb(0 255 0)", makeColor(0, 255, 0)},
        {"rgb(10, 20, 30)", makeColor(10, 20, 30)},
        {"rgb(10, 20, 30, 1)", makeColor(10, 20, 30)},
        {"rgba(1,2,3)", makeColor(1, 2, 3)},
        {"rgb(10 20 30 / 2)", makeColor(10, 20, 30)},
        {"rgba(10 20 30 / 100%)", makeColor(10, 20, 30)},
        {"RGB(1 2 3)", makeColor(1, 2, 3)},
        {"rgb(10% 20 30%)", makeColor(26, 20, 77)},
        {"rgb(10%, 20%, 30%)", makeColor(26, 51, 77)},
        {"rgb(+1 -2 .5)", makeColor(1, 0, 1)},
        {"rgb(1-2 3)", makeColor(1, 0, 3)},
        {"rgb(1.5.5 3)", makeColor(2, 1, 3)},
        {"rgb(0.5 0 0)", makeColor(1, 0, 0)},
        {"rgb(254.5 0 0)", makeColor(255, 0, 0)},
        {"rgb(50.2% 0 0)", makeColor(128, 0, 0)},
        {"rgb(1e2 1E1 0)", makeColor(100, 10, 0)},
        {"rgb(300 -5 20)", makeColor(255, 0, 20)},
        {"rgb(1e400 0 0)", makeColor(255, 0, 0)},
        {"rgb(-1e400 0 0)", makeColor(0, 0, 0)},
        {"rgb(1 /*c*/ 2 3)", makeColor(1, 2, 3)},
        {"/*x*/red", makeColor(255, 0, 0)},
        {"red/*x", makeColor(255, 0, 0)},
        {"rgb(1 2 3", makeColor(1, 2, 3)},  // CSS closes what the text leaves open
        {"rgb(100% 0% 0% / 1.0)", makeColor(255, 0, 0)},
        // hsl()
        {"hsl(0deg 100% 50%)", makeColor(255, 0, 0)},
        {"hsl(120deg 100% 50%)", makeColor(0, 255, 0)},
        {"hsl(120deg 100% 25%)", makeColor(0, 128, 0)},
        {"hsl(120deg 100% 75%)", makeColor(128, 255, 128)},
        {"hsl(120deg 75% 85%)", makeColor(188, 245, 188)},
        {"hsl(120deg, 50%, 50%)", makeColor(64, 191, 64)},
        {"hsla(120, 50%, 50%)", makeColor(64, 191, 64)},
        {"hsl(120 50 50)", makeColor(64, 191, 64)},
        {"hsl(120DEG 50% 50%)", makeColor(64, 191, 64)},
        {"hsl(0.5turn 100% 50%)", makeColor(0, 255, 255)},
        {"hsl(200grad 100% 50%)", makeColor(0, 255, 255)},
        {"hsl(3.14159rad 100% 50%)", makeColor(0, 255, 255)},
        {"hsl(1e2 100% 50%)", makeColor(85, 255, 0)},
        {"hsl(540 100% 50%)", makeColor(0, 255, 255)},
        {"hsl(-540 0 0)", makeColor(0, 0, 0)},
        {"hsl(1e400 100% 50%)", makeColor(255, 0, 0)},
        {"hsl(0 -50% 50%)", makeColor(128, 128, 128)},
        {"hsl(0 150% 50%)", makeColor(255, 0, 0)},
        {"hsl(0 100% 150%)", makeColor(255, 255, 255)},
        {"hsl(0 100% -10%)", makeColor(0, 0, 0)},
        {"hsl(150 77.78% 55%)", makeColor(51, 230, 140)},
        // hwb()
        {"hwb(150 20% 10%)", makeColor(51, 230, 140)},
        {"rgb(20% 90% 55%)", makeColor(51, 230, 140)},
        {"hwb(45 40% 80%)", makeColor(85, 85, 85)},
        {"hwb(120 0 0)", makeColor(0, 255, 0)},
        {"hwb(0 -10% 20%)", makeColor(204, 0, 0)},
        {"hwb(0 50% -20%)", makeColor(255, 128, 128)},
        {"hwb(0 150% 20%)", makeColor(225, 225, 225)},
        // lab(), lch(): CSS Color 4 gives sRGB blue and yellow in Lab
        {"lab(29.567% 68.298 -112.0294)", makeColor(0, 0, 255)},
        {"lab(97.607% -15.753 93.388)", makeColor(255, 255, 0)},
        {"lab(120 0 0)", makeColor(255, 255, 255)},
        {"lab(-5 0 0)", makeColor(0, 0, 0)},
        {"lab(50% 50% -50%)", makeColor(176, 67, 228)},
        {"lch(50% 50% 30)", makeColor(219, 50, 60)},
        {"lch(50 -10 30)", makeColor(119, 119, 119)},
        // oklab(), oklch()
        {"oklab(1.5 0 0)", makeColor(255, 255, 255)},
        {"oklch(50% -0.1 30)", makeColor(99, 99, 99)},
        {"oklch(70% 0.15 150)", makeColor(76, 184, 106)},
        {"oklch(50% 50% 30)", makeColor(186, 13, 1)},
        // named colours, any ASCII case
        {"RED", makeColor(255, 0, 0)},
        {"ReBeccaPurple", makeColor(0x66, 0x33, 0x99)},
        {"aliceblue", makeColor(0xF0, 0xF8, 0xFF)},
        {"yellowgreen", makeColor(0x9A, 0xCD, 0x32)},
        {"grey", makeColor(128, 128, 128)},
        {"lightgoldenrodyellow", makeColor(0xFA, 0xFA, 0xD2)},
    };
    for (const auto& c : cases) {
        const std::optional<ColorValue> got = parseCssColor(c.text);
        ASSERT_TRUE(got) << c.text;
        EXPECT_EQ(*got, c.want) << c.text << " gave " << std::hex << *got;
        EXPECT_EQ(cssColorRefusal(c.text), CssColorRefusal::Read) << c.text;
    }
}

TEST(CssColorParse, CssColor4SamplesOfLabAndOklabAreTheSameColours) {
    // The examples of lab(), lch(), oklab() and oklch() write the same five colours each way.
    const char* samples[5][4] = {
        {"lab(29.2345% 39.3825 20.0664)", "lch(29.2345% 44.2 27)", "oklab(40.101% 0.1147 0.0453)",
         "oklch(40.101% 0.12332 21.555)"},
        {"lab(52.2345 40.1645 59.9971)", "lch(52.2345% 72.2 56.2)", "oklab(59.686% 0.1009 0.1192)",
         "oklch(59.686% 0.15619 49.7694)"},
        {"lab(60.2345 -5.3654 58.956)", "lch(60.2345 59.2 95.2)", "oklab(0.65125 -0.0320 0.1274)",
         "oklch(0.65125 0.13138 104.097)"},
        {"lab(62.2345% -34.9638 47.7721)", "lch(62.2345% 59.2 126.2)",
         "oklab(66.016% -0.1084 0.1114)", "oklch(0.66016 0.15546 134.231)"},
        {"lab(67.5345 -8.6911 -41.6019)", "lch(67.5345% 42.5 258.2)",
         "oklab(72.322% -0.0465 -0.1150)", "oklch(72.322% 0.12403 247.996)"},
    };
    for (const auto& row : samples) {
        const std::optional<ColorValue> first = parseCssColor(row[0]);
        ASSERT_TRUE(first) << row[0];
        for (const char* text : row) {
            const std::optional<ColorValue> c = parseCssColor(text);
            ASSERT_TRUE(c) << text;
            EXPECT_TRUE(nearColor(*c, rgbOf(*first))) << text;
        }
    }
}

TEST(CssColorParse, LabAndOklchAgreeWithTheSampleCode) {
    // In-gamut colours read from lab() and oklch() land where CSS Color 4's sample code puts
    // them (Lab to XYZ D50, Bradford to D65, then sRGB; OKLab to XYZ, then sRGB).
    int checked = 0;
    for (double L = 5; L <= 95; L += 7.5) {
        for (double a = -80; a <= 80; a += 16) {
            for (double b = -80; b <= 80; b += 16) {
                const Vec s = gam(xyzToLinSrgb(d50ToD65(labToXyz({L, a, b}))));
                if (s[0] < 0 || s[0] > 1 || s[1] < 0 || s[1] > 1 || s[2] < 0 || s[2] > 1) continue;
                char text[80];
                std::snprintf(text, sizeof text, "lab(%g %g %g)", L, a, b);
                const std::optional<ColorValue> c = parseCssColor(text);
                ASSERT_TRUE(c) << text;
                EXPECT_TRUE(nearColor(*c, {channel8(s[0]), channel8(s[1]), channel8(s[2])}))
                    << text;
                std::snprintf(text, sizeof text, "lch(%g%% %g %gdeg)", L, std::hypot(a, b),
                              std::atan2(b, a) * 180 / M_PI);
                ASSERT_TRUE(parseCssColor(text)) << text;
                EXPECT_TRUE(nearColor(*parseCssColor(text), rgbOf(*c))) << text;
                ++checked;
            }
        }
    }
    for (double L = 0.1; L < 1; L += 0.08) {
        for (double C = 0; C <= 0.2; C += 0.025) {
            for (double h = 0; h < 360; h += 30) {
                const Vec s = oklchToSrgbSample({L, C, h});
                if (s[0] < 0 || s[0] > 1 || s[1] < 0 || s[1] > 1 || s[2] < 0 || s[2] > 1) continue;
                char text[80];
                std::snprintf(text, sizeof text, "oklch(%g %g %g)", L, C, h);
                const std::optional<ColorValue> c = parseCssColor(text);
                ASSERT_TRUE(c) << text;
                EXPECT_TRUE(nearColor(*c, {channel8(s[0]), channel8(s[1]), channel8(s[2])}))
                    << text;
                const Vec ok = oklchToOklabSample({L, C, h});
                std::snprintf(text, sizeof text, "oklab(%g%% %g %g)", L * 100, ok[1], ok[2]);
                ASSERT_TRUE(parseCssColor(text)) << text;
                EXPECT_TRUE(nearColor(*parseCssColor(text), rgbOf(*c))) << text;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 1000);
}

TEST(CssColorParse, RefusesWhatIsNoOpaqueColourAndSaysWhy) {
    const struct {
        const char* text;
        CssColorRefusal why;
    } cases[] = {
        {"", CssColorRefusal::NotAColor},
        {"   ", CssColorRefusal::NotAColor},
        {"#12", CssColorRefusal::NotAColor},
        {"#12345", CssColorRefusal::NotAColor},
        {"#1234567", CssColorRefusal::NotAColor},
        {"#ggg", CssColorRefusal::NotAColor},
        {"# 123", CssColorRefusal::NotAColor},
        {"123456", CssColorRefusal::NotAColor},
        {"#123 #456", CssColorRefusal::NotAColor},
        {"rebecca purple", CssColorRefusal::NotAColor},
        {"\xC2\xA0red", CssColorRefusal::NotAColor},  // no-break space is no CSS white space
        {"rgb(10%, 20, 30)", CssColorRefusal::NotAColor},
        {"rgb(10, 20, 30 / 1)", CssColorRefusal::NotAColor},
        {"hsl(120, 50, 50)", CssColorRefusal::NotAColor},
        {"rgb(1. 2 3)", CssColorRefusal::NotAColor},
        {"rgb (1 2 3)", CssColorRefusal::NotAColor},
        {"rgb(1 2 3)x", CssColorRefusal::NotAColor},
        {"rgb(1,2 3)", CssColorRefusal::NotAColor},
        {"rgb(1 2, 3)", CssColorRefusal::NotAColor},
        {"rgb(1 2 3 4)", CssColorRefusal::NotAColor},
        {"rgb(1 2)", CssColorRefusal::NotAColor},
        {"rgb(1 2 3 /)", CssColorRefusal::NotAColor},
        {"rgb(1e 2 3)", CssColorRefusal::NotAColor},
        {"rgb(1deg 2 3)", CssColorRefusal::NotAColor},
        {"hsl(50% 50% 50%)", CssColorRefusal::NotAColor},
        {"hsl(1foo 50% 50%)", CssColorRefusal::NotAColor},
        {"hwb(0, 10%, 20%)", CssColorRefusal::NotAColor},
        {"lab(50, 10, 10)", CssColorRefusal::NotAColor},
        {"oklch(50%, 0.1, 10)", CssColorRefusal::NotAColor},
        {"rgb(1, 2, none)", CssColorRefusal::NotAColor},
        {"rgb(1 2 3))", CssColorRefusal::NotAColor},
        {"foo(1 2 3)", CssColorRefusal::NotAColor},
        {"bluish", CssColorRefusal::NotAColor},
        // Colours, but not opaque.
        {"transparent", CssColorRefusal::Translucent},
        {"#abce", CssColorRefusal::Translucent},
        {"#aabbccfe", CssColorRefusal::Translucent},
        {"rgb(255 0 0 / 0.9999)", CssColorRefusal::Translucent},
        {"rgb(1 2 3 / 50%)", CssColorRefusal::Translucent},
        {"rgb(1 2 3 / -1)", CssColorRefusal::Translucent},
        {"rgba(1, 2, 3, 0.5)", CssColorRefusal::Translucent},
        {"oklch(70% 0.1 30 / .5)", CssColorRefusal::Translucent},
        // Keywords that name no fixed colour.
        {"currentcolor", CssColorRefusal::NotFixedColor},
        {"currentColor", CssColorRefusal::NotFixedColor},
        {"Canvas", CssColorRefusal::NotFixedColor},
        {"ThreeDFace", CssColorRefusal::NotFixedColor},
        {"AccentColorText", CssColorRefusal::NotFixedColor},
        // Valid CSS that this reader leaves alone.
        {"rgb(none 0 0)", CssColorRefusal::NoneComponent},
        {"hsl(none 50% 50%)", CssColorRefusal::NoneComponent},
        {"rgb(1 2 3 / none)", CssColorRefusal::NoneComponent},
        {"color(srgb 1 0 0)", CssColorRefusal::Unsupported},
        {"color-mix(in srgb, red, blue)", CssColorRefusal::Unsupported},
        {"light-dark(white, black)", CssColorRefusal::Unsupported},
        {"rgb(from red r g b)", CssColorRefusal::Unsupported},
        {"oklch(from #123 l c h)", CssColorRefusal::Unsupported},
        {"rgb(calc(10) 2 3)", CssColorRefusal::Unsupported},
        {"rgb(var(--x))", CssColorRefusal::Unsupported},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(parseCssColor(c.text)) << c.text;
        EXPECT_EQ(cssColorRefusal(c.text), c.why) << c.text;
    }
}

TEST(CssColorParse, RgbNumbersRoundHalfUpExactly) {
    // n / 255 times 255 must not lose the half: every half step of the legacy and modern forms.
    for (int k = 0; k < 255; ++k) {
        char text[40];
        std::snprintf(text, sizeof text, "rgb(%d.5 %d %d)", k, k, 255 - k);
        ASSERT_EQ(parseCssColor(text), makeColor(k + 1, k, 255 - k)) << text;
        std::snprintf(text, sizeof text, "rgb(%d, %d, %d)", k, 255 - k, k);
        ASSERT_EQ(parseCssColor(text), makeColor(k, 255 - k, k)) << text;
    }
}

// ---- Dark counterpart -----------------------------------------------------------------------

TEST(CssColorDark, FlipsLightnessAndKeepsChromaAndHue) {
    const std::optional<ColorValuePair> bw = darkCounterpart({0xFFFFFF, 0x000000}, 4.5);
    ASSERT_TRUE(bw);
    EXPECT_EQ(bw->background, 0x000000u);
    EXPECT_EQ(bw->text, 0xFFFFFFu);
    // A muted slate background and a dark teal text: both mirror inside sRGB, so lightness is
    // mirrored and chroma and hue are held to the rounding of 8 bits.
    const ColorValue slate = makeColor(0x8F, 0xA3, 0xB8), teal = makeColor(0x2D, 0x5F, 0x5A);
    const std::optional<ColorValuePair> dark = darkCounterpart({slate, teal}, 1);
    ASSERT_TRUE(dark);
    for (auto [from, to] : {std::pair{slate, dark->background}, std::pair{teal, dark->text}}) {
        const Oklch before = toOklch(from), after = toOklch(to);
        EXPECT_NEAR(after.L, 1 - before.L, 0.005);
        EXPECT_NEAR(after.C, before.C, 0.005);
        EXPECT_NEAR(after.h, before.h, 3);
    }
    // A pale background mirrors to a near black that sRGB holds with less chroma: fitted.
    const ColorValue paleYellow = makeColor(0xFF, 0xF8, 0xE1);
    const Oklch pale = toOklch(paleYellow);
    EXPECT_EQ(darkCounterpart({paleYellow, teal}, 1)->background,
              fitToSrgb({1 - pale.L, pale.C, pale.h}));
}

TEST(CssColorDark, MendsTheTextWhenTheMirroredPairFallsShort) {
    // Mid greys mirror onto mid greys: the mirrored pair of a 4.5 pair no longer passes, and
    // the text becomes the nearest colour that does.
    int mended = 0;
    for (ColorValue bg : {0x767676u, 0x5A5A5Au, 0x2E7D32u, 0xC62828u, 0x1565C0u}) {
        for (ColorValue text : {0xFFFFFFu, 0xF0F0F0u, 0x000000u, 0xFFEB3Bu}) {
            const ColorValuePair light{bg, text};
            const Oklch b = toOklch(bg), t = toOklch(text);
            const ColorValue darkBg = fitToSrgb({1 - b.L, b.C, b.h});
            const ColorValue darkText = fitToSrgb({1 - t.L, t.C, t.h});
            const std::optional<ColorValuePair> dark = darkCounterpart(light, 4.5);
            ASSERT_TRUE(dark);
            EXPECT_EQ(dark->background, darkBg);
            EXPECT_TRUE(meetsAA(contrastRatio(dark->background, dark->text), TextSize::Normal));
            if (shownAtLeast(contrastRatio(darkBg, darkText), 4.5)) {
                EXPECT_EQ(dark->text, darkText);
            } else {
                ++mended;
                ChannelLimits off;
                off.enabled = false;
                EXPECT_EQ(dark->text, nearestColorWithContrast(darkText, darkBg, 4.5, off));
                // Nothing nearer to the mirrored text passes on a few neighbours either side.
                const double d = deltaEOK(dark->text, darkText);
                for (int step : {-1, 1}) {
                    for (int ch = 0; ch < 3; ++ch) {
                        std::array<int, 3> rgb = rgbOf(dark->text);
                        rgb[ch] = std::clamp(rgb[ch] + step, 0, 255);
                        const ColorValue n = makeColor(rgb[0], rgb[1], rgb[2]);
                        if (deltaEOK(n, darkText) < d) {
                            EXPECT_FALSE(meetsAA(contrastRatio(n, darkBg), TextSize::Normal));
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(mended, 3);
}

TEST(CssColorDark, NoneWhenNoTextReachesTheRatio) {
    EXPECT_FALSE(darkCounterpart({0x767676, 0xFFFFFF}, 21.0));
    EXPECT_TRUE(darkCounterpart({0xFFFFFF, 0x000000}, 21.0));
}

}  // namespace
}  // namespace pigmix
