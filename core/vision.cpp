#include "core/vision.h"

#include "core/vision_bounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/srgb_tables.h"

namespace pigmix {

namespace {

using Matrix = std::array<double, 9>;  // row-major: output channel by row
using SeverityTable = std::array<Matrix, 11>;

constexpr Matrix kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// Machado, Oliveira & Fernandes (2009), Table 1: severities 0.0, 0.1 … 1.0.
constexpr SeverityTable kProtan = {{
    kIdentity,
    {0.856167, 0.182038, -0.038205, 0.029342, 0.955115, 0.015544, -0.002880, -0.001563, 1.004443},
    {0.734766, 0.334872, -0.069637, 0.051840, 0.919198, 0.028963, -0.004928, -0.004209, 1.009137},
    {0.630323, 0.465641, -0.095964, 0.069181, 0.890046, 0.040773, -0.006308, -0.007724, 1.014032},
    {0.539009, 0.579343, -0.118352, 0.082546, 0.866121, 0.051332, -0.007136, -0.011959, 1.019095},
    {0.458064, 0.679578, -0.137642, 0.092785, 0.846313, 0.060902, -0.007494, -0.016807, 1.024301},
    {0.385450, 0.769005, -0.154455, 0.100526, 0.829802, 0.069673, -0.007442, -0.022190, 1.029632},
    {0.319627, 0.849633, -0.169261, 0.106241, 0.815969, 0.077790, -0.007025, -0.028051, 1.035076},
    {0.259411, 0.923008, -0.182420, 0.110296, 0.804340, 0.085364, -0.006276, -0.034346, 1.040622},
    {0.203876, 0.990338, -0.194214, 0.112975, 0.794542, 0.092483, -0.005222, -0.041043, 1.046265},
    {0.152286, 1.052583, -0.204868, 0.114503, 0.786281, 0.099216, -0.003882, -0.048116, 1.051998},
}};

constexpr SeverityTable kDeutan = {{
    kIdentity,
    {0.866435, 0.177704, -0.044139, 0.049567, 0.939063, 0.011370, -0.003453, 0.007233, 0.996220},
    {0.760729, 0.319078, -0.079807, 0.090568, 0.889315, 0.020117, -0.006027, 0.013325, 0.992702},
    {0.675425, 0.433850, -0.109275, 0.125303, 0.847755, 0.026942, -0.007950, 0.018572, 0.989378},
    {0.605511, 0.528560, -0.134071, 0.155318, 0.812366, 0.032316, -0.009376, 0.023176, 0.986200},
    {0.547494, 0.607765, -0.155259, 0.181692, 0.781742, 0.036566, -0.010410, 0.027275, 0.983136},
    {0.498864, 0.674741, -0.173604, 0.205199, 0.754872, 0.039929, -0.011131, 0.030969, 0.980162},
    {0.457771, 0.731899, -0.189670, 0.226409, 0.731012, 0.042579, -0.011595, 0.034333, 0.977261},
    {0.422823, 0.781057, -0.203881, 0.245752, 0.709602, 0.044646, -0.011843, 0.037423, 0.974421},
    {0.392952, 0.823610, -0.216562, 0.263559, 0.690210, 0.046232, -0.011910, 0.040281, 0.971630},
    {0.367322, 0.860646, -0.227968, 0.280085, 0.672501, 0.047413, -0.011820, 0.042940, 0.968881},
}};

constexpr SeverityTable kTritan = {{
    kIdentity,
    {0.926670, 0.092514, -0.019184, 0.021191, 0.964503, 0.014306, 0.008437, 0.054813, 0.936750},
    {0.895720, 0.133330, -0.029050, 0.029997, 0.945400, 0.024603, 0.013027, 0.104707, 0.882266},
    {0.905871, 0.127791, -0.033662, 0.026856, 0.941251, 0.031893, 0.013410, 0.148296, 0.838294},
    {0.948035, 0.089490, -0.037526, 0.014364, 0.946792, 0.038844, 0.010853, 0.193991, 0.795156},
    {1.017277, 0.027029, -0.044306, -0.006113, 0.958479, 0.047634, 0.006379, 0.248708, 0.744913},
    {1.104996, -0.046633, -0.058363, -0.032137, 0.971635, 0.060503, 0.001336, 0.317922, 0.680742},
    {1.193214, -0.109812, -0.083402, -0.058496, 0.979410, 0.079086, -0.002346, 0.403492, 0.598854},
    {1.257728, -0.139648, -0.118081, -0.078003, 0.975409, 0.102594, -0.003316, 0.501214, 0.502102},
    {1.278864, -0.125333, -0.153531, -0.084748, 0.957674, 0.127074, -0.000989, 0.601151, 0.399838},
    {1.255528, -0.076749, -0.178779, -0.078411, 0.930809, 0.147602, 0.004733, 0.691367, 0.303900},
}};

double decodeChannel(double encoded) {
    return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

double encodeChannel(double linear) {
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

int encodeDirect(double linear) {
    return static_cast<int>(std::lround(255.0 * encodeChannel(linear)));
}

// Decoding every 8-bit value, and the linear values where the rounded encoding steps from n to
// n + 1, computed once: a bar set then costs no pow() per channel. `levelAt` holds the level at
// the start of each of kBuckets equal slices of 0 … 1; a slice is narrower than the smallest
// gap between steps (2.4e-4 against 3.0e-4, between the first two), so at most one step is
// left to compare.
constexpr int kBuckets = 4096;
// Values this close to a step are encoded by the formula, which settles the rounding.
constexpr double kNearStep = 1e-12;
// A finer slicing for the common case: a slice (exactly value × 2^16, truncated) that holds
// no value near a step gives every value in it the same level at one look-up.
constexpr int kFine = 65536;
constexpr std::uint16_t kFineMixed = 0x100;

struct Tables {
    std::array<double, 256> linear;
    std::array<double, 256> steps;  // the last is above 1: the search stops there
    // stepBelow[n] is steps[n - 1], and far below 0 for n = 0, so that no branch asks for it.
    std::array<double, 256> stepBelow;
    std::array<std::uint8_t, kBuckets + 1> levelAt;
    std::array<std::uint16_t, kFine + 1> fine;  // the level, or kFineMixed

    Tables() {
        for (int n = 0; n < 256; ++n) linear[n] = decodeChannel(n / 255.0);
        for (int n = 0; n < 255; ++n) steps[n] = decodeChannel((n + 0.5) / 255.0);
        steps[255] = 2;
        stepBelow[0] = -2;
        for (int n = 1; n < 256; ++n) stepBelow[n] = steps[n - 1];
        int level = 0;
        for (int b = 0; b <= kBuckets; ++b) {
            const double start = static_cast<double>(b) / kBuckets;
            while (steps[level] <= start) ++level;
            levelAt[b] = static_cast<std::uint8_t>(level);
        }
        level = 0;
        for (int b = 0; b <= kFine; ++b) {
            const double start = static_cast<double>(b) / kFine;
            const double end = static_cast<double>(b + 1) / kFine;
            while (steps[level] <= start) ++level;
            const bool mixed = steps[level] - kNearStep < end ||
                               (level > 0 && steps[level - 1] + kNearStep >= start);
            fine[b] = mixed ? kFineMixed : static_cast<std::uint16_t>(level);
        }
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

// Same as encodeDirect for a value in 0 … 1. The tables pick the level; a value that lies a
// rounding error from a step is settled by the formula itself.
inline int encode8(const Tables& t, double linear) {
    int n = t.levelAt[static_cast<int>(linear * kBuckets)];
    n += t.steps[n] <= linear;
    // Both sides are compared without a branch between them: n is often 0, unpredictably.
    const bool nearStep = (t.steps[n] - linear < kNearStep) | (linear - t.stepBelow[n] < kNearStep);
    if (nearStep) return encodeDirect(linear);
    return n;
}

// The same, mostly from the fine slices.
inline int encodeFast(const Tables& t, double linear) {
    const std::uint16_t level = t.fine[static_cast<int>(linear * kFine)];
    if (level == kFineMixed) [[unlikely]]
        return encode8(t, linear);
    return level;
}

// Outputs outside 0 … 1 are common and unpredictable: on x86 the clamp is kept to min/max
// instructions, which the compiler would otherwise turn into mispredicted branches.
inline double clamp01(double v) {
#if defined(__SSE2__)
    return _mm_cvtsd_f64(_mm_min_sd(_mm_max_sd(_mm_set_sd(v), _mm_setzero_pd()), _mm_set_sd(1.0)));
#else
    return std::min(std::max(v, 0.0), 1.0);
#endif
}

// For a severity in (0, 1].
Matrix matrixFor(const SeverityTable& table, double severity) {
    const double scaled = severity * 10;
    const int low = static_cast<int>(scaled);
    const double t = scaled - low;
    // 0.3 * 10 is 3.0000000000000004: a severity on a table row takes that row as published.
    constexpr double kOnRow = 1e-9;
    if (t < kOnRow) return table[low];
    if (t > 1 - kOnRow) return table[low + 1];
    Matrix m;
    for (int i = 0; i < 9; ++i) m[i] = table[low][i] + t * (table[low + 1][i] - table[low][i]);
    return m;
}

const SeverityTable* tableOf(VisionDeficiency kind) {
    switch (kind) {
        case VisionDeficiency::Protan:
            return &kProtan;
        case VisionDeficiency::Deutan:
            return &kDeutan;
        case VisionDeficiency::Tritan:
            return &kTritan;
        default:
            return nullptr;
    }
}

// The linear outputs of one simulation; the full-severity checks below evaluate the very same
// expressions, so their bounds hold for the doubles computed here.
inline void applyMatrix(const Matrix& m, double r, double g, double b, double out[3]) {
    for (int row = 0; row < 3; ++row)
        out[row] = m[3 * row] * r + m[3 * row + 1] * g + m[3 * row + 2] * b;
}

inline void applyAchromat(double severity, double r, double g, double b, double out[3]) {
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    out[0] = r + severity * (y - r);
    out[1] = g + severity * (y - g);
    out[2] = b + severity * (y - b);
}

inline ColorValue encodeOutputs(const Tables& t, const double out[3]) {
    return makeColor(encodeFast(t, clamp01(out[0])), encodeFast(t, clamp01(out[1])),
                     encodeFast(t, clamp01(out[2])));
}

// The fewest levels encode8 can give for any value at or above v, and the most for any value
// at or below v: a value within kNear of a step may go either way.
int levelsAtLeast(const Tables& t, double v) {
    int n = t.levelAt[static_cast<int>(v * kBuckets)];
    while (n > 0 && t.steps[n - 1] + kNearStep > v) --n;
    while (t.steps[n] + kNearStep <= v) ++n;
    return n;
}

int levelsAtMost(const Tables& t, double v) {
    int n = t.levelAt[static_cast<int>(v * kBuckets)];
    while (n > 0 && t.steps[n - 1] - kNearStep > v) --n;
    while (t.steps[n] - kNearStep <= v) ++n;
    return n;
}

}  // namespace

ColorValue simulateVision(ColorValue value, VisionDeficiency kind, double severity) {
    if (!(severity > 0)) return value;  // also NaN
    if (severity > 1) severity = 1;
    const Tables& t = tables();
    const double r = t.linear[redOf(value)], g = t.linear[greenOf(value)],
                 b = t.linear[blueOf(value)];
    double out[3];
    if (kind == VisionDeficiency::Achromat) {
        applyAchromat(severity, r, g, b, out);
    } else {
        const SeverityTable* table = tableOf(kind);
        if (!table) return value;  // a kind cast from a number this enum does not hold
        applyMatrix(matrixFor(*table, severity), r, g, b, out);
    }
    return encodeOutputs(t, out);
}

std::array<double, 4> fullSeverityLuminances(ColorValue value) {
    const Tables& t = tables();
    const SrgbTables& srgb = SrgbTables::instance();
    const double r = t.linear[redOf(value)], g = t.linear[greenOf(value)],
                 b = t.linear[blueOf(value)];
    double out[4][3];
    applyMatrix(kProtan[10], r, g, b, out[0]);
    applyMatrix(kDeutan[10], r, g, b, out[1]);
    applyMatrix(kTritan[10], r, g, b, out[2]);
    applyAchromat(1.0, r, g, b, out[3]);
    std::array<double, 4> luminances;
    for (int k = 0; k < 4; ++k) {
        luminances[k] =
            srgb.luminance(encodeFast(t, clamp01(out[k][0])), encodeFast(t, clamp01(out[k][1])),
                           encodeFast(t, clamp01(out[k][2])));
    }
    return luminances;
}

SimulatedLevels simulatedLevelRange(VisionDeficiency kind, const int min[3], const int max[3]) {
    const Tables& t = tables();
    double low[3], high[3];
    if (kind == VisionDeficiency::Achromat) {
        // At full severity each output is y in exact arithmetic, and y grows with every channel;
        // c + (y - c) is a few units in the last place from it.
        double y[2];
        for (int k = 0; k < 2; ++k) {
            const int* c = k ? max : min;
            y[k] = 0.2126 * t.linear[c[0]] + 0.7152 * t.linear[c[1]] + 0.0722 * t.linear[c[2]];
        }
        constexpr double kSlack = 1e-14;
        for (int row = 0; row < 3; ++row) {
            low[row] = y[0] - kSlack;
            high[row] = y[1] + kSlack;
        }
    } else {
        const SeverityTable* table = tableOf(kind);
        const Matrix& m = (*table)[10];
        // Rounded products and sums are monotone, so each output's extremes over the box are
        // the expression at the corner that favours every term.
        for (int row = 0; row < 3; ++row) {
            double lowIn[3], highIn[3];
            for (int i = 0; i < 3; ++i) {
                const bool rising = m[3 * row + i] >= 0;
                lowIn[i] = t.linear[rising ? min[i] : max[i]];
                highIn[i] = t.linear[rising ? max[i] : min[i]];
            }
            low[row] = m[3 * row] * lowIn[0] + m[3 * row + 1] * lowIn[1] + m[3 * row + 2] * lowIn[2];
            high[row] =
                m[3 * row] * highIn[0] + m[3 * row + 1] * highIn[1] + m[3 * row + 2] * highIn[2];
        }
    }
    SimulatedLevels levels;
    for (int row = 0; row < 3; ++row) {
        levels.low[row] = levelsAtLeast(t, clamp01(low[row]));
        levels.high[row] = levelsAtMost(t, clamp01(high[row]));
    }
    return levels;
}

}  // namespace pigmix
