#include "core/vision.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace pigmix {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// The protanomaly, deuteranomaly and tritanomaly rows of Machado, Oliveira & Fernandes (2009),
// Table 1, severities 0.1 … 1.0 (0.0 is the identity).
const std::array<Matrix, 10> kProtanTable = {{
    {{{0.856167, 0.182038, -0.038205},
      {0.029342, 0.955115, 0.015544},
      {-0.002880, -0.001563, 1.004443}}},
    {{{0.734766, 0.334872, -0.069637},
      {0.051840, 0.919198, 0.028963},
      {-0.004928, -0.004209, 1.009137}}},
    {{{0.630323, 0.465641, -0.095964},
      {0.069181, 0.890046, 0.040773},
      {-0.006308, -0.007724, 1.014032}}},
    {{{0.539009, 0.579343, -0.118352},
      {0.082546, 0.866121, 0.051332},
      {-0.007136, -0.011959, 1.019095}}},
    {{{0.458064, 0.679578, -0.137642},
      {0.092785, 0.846313, 0.060902},
      {-0.007494, -0.016807, 1.024301}}},
    {{{0.385450, 0.769005, -0.154455},
      {0.100526, 0.829802, 0.069673},
      {-0.007442, -0.022190, 1.029632}}},
    {{{0.319627, 0.849633, -0.169261},
      {0.106241, 0.815969, 0.077790},
      {-0.007025, -0.028051, 1.035076}}},
    {{{0.259411, 0.923008, -0.182420},
      {0.110296, 0.804340, 0.085364},
      {-0.006276, -0.034346, 1.040622}}},
    {{{0.203876, 0.990338, -0.194214},
      {0.112975, 0.794542, 0.092483},
      {-0.005222, -0.041043, 1.046265}}},
    {{{0.152286, 1.052583, -0.204868},
      {0.114503, 0.786281, 0.099216},
      {-0.003882, -0.048116, 1.051998}}},
}};
const std::array<Matrix, 10> kDeutanTable = {{
    {{{0.866435, 0.177704, -0.044139},
      {0.049567, 0.939063, 0.011370},
      {-0.003453, 0.007233, 0.996220}}},
    {{{0.760729, 0.319078, -0.079807},
      {0.090568, 0.889315, 0.020117},
      {-0.006027, 0.013325, 0.992702}}},
    {{{0.675425, 0.433850, -0.109275},
      {0.125303, 0.847755, 0.026942},
      {-0.007950, 0.018572, 0.989378}}},
    {{{0.605511, 0.528560, -0.134071},
      {0.155318, 0.812366, 0.032316},
      {-0.009376, 0.023176, 0.986200}}},
    {{{0.547494, 0.607765, -0.155259},
      {0.181692, 0.781742, 0.036566},
      {-0.010410, 0.027275, 0.983136}}},
    {{{0.498864, 0.674741, -0.173604},
      {0.205199, 0.754872, 0.039929},
      {-0.011131, 0.030969, 0.980162}}},
    {{{0.457771, 0.731899, -0.189670},
      {0.226409, 0.731012, 0.042579},
      {-0.011595, 0.034333, 0.977261}}},
    {{{0.422823, 0.781057, -0.203881},
      {0.245752, 0.709602, 0.044646},
      {-0.011843, 0.037423, 0.974421}}},
    {{{0.392952, 0.823610, -0.216562},
      {0.263559, 0.690210, 0.046232},
      {-0.011910, 0.040281, 0.971630}}},
    {{{0.367322, 0.860646, -0.227968},
      {0.280085, 0.672501, 0.047413},
      {-0.011820, 0.042940, 0.968881}}},
}};
const std::array<Matrix, 10> kTritanTable = {{
    {{{0.926670, 0.092514, -0.019184},
      {0.021191, 0.964503, 0.014306},
      {0.008437, 0.054813, 0.936750}}},
    {{{0.895720, 0.133330, -0.029050},
      {0.029997, 0.945400, 0.024603},
      {0.013027, 0.104707, 0.882266}}},
    {{{0.905871, 0.127791, -0.033662},
      {0.026856, 0.941251, 0.031893},
      {0.013410, 0.148296, 0.838294}}},
    {{{0.948035, 0.089490, -0.037526},
      {0.014364, 0.946792, 0.038844},
      {0.010853, 0.193991, 0.795156}}},
    {{{1.017277, 0.027029, -0.044306},
      {-0.006113, 0.958479, 0.047634},
      {0.006379, 0.248708, 0.744913}}},
    {{{1.104996, -0.046633, -0.058363},
      {-0.032137, 0.971635, 0.060503},
      {0.001336, 0.317922, 0.680742}}},
    {{{1.193214, -0.109812, -0.083402},
      {-0.058496, 0.979410, 0.079086},
      {-0.002346, 0.403492, 0.598854}}},
    {{{1.257728, -0.139648, -0.118081},
      {-0.078003, 0.975409, 0.102594},
      {-0.003316, 0.501214, 0.502102}}},
    {{{1.278864, -0.125333, -0.153531},
      {-0.084748, 0.957674, 0.127074},
      {-0.000989, 0.601151, 0.399838}}},
    {{{1.255528, -0.076749, -0.178779},
      {-0.078411, 0.930809, 0.147602},
      {0.004733, 0.691367, 0.303900}}},
}};

// IEC 61966-2-1 encoding of a clamped linear value, rounded to 8 bits.
int encoded(double linear) {
    const double v = std::fmin(1.0, std::fmax(0.0, linear));
    const double e = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    return static_cast<int>(std::floor(255 * e + 0.5));
}

std::string hexOf(ColorValue v) { return "#" + colorToHex(v); }

// A primary is 1 in one linear channel and 0 in the others, so its simulation is one column of
// the matrix, clamped and encoded: every entry of the table shows in the result.
TEST(SimulateVision, PrimariesFollowEveryColumnOfThePublishedTable) {
    const struct {
        VisionDeficiency kind;
        const std::array<Matrix, 10>* table;
    } kinds[] = {{VisionDeficiency::Protan, &kProtanTable},
                 {VisionDeficiency::Deutan, &kDeutanTable},
                 {VisionDeficiency::Tritan, &kTritanTable}};
    const ColorValue primaries[3] = {makeColor(255, 0, 0), makeColor(0, 255, 0),
                                     makeColor(0, 0, 255)};
    for (const auto& k : kinds) {
        for (int row = 1; row <= 10; ++row) {
            const Matrix& m = (*k.table)[row - 1];
            for (int column = 0; column < 3; ++column) {
                const ColorValue expected =
                    makeColor(encoded(m[0][column]), encoded(m[1][column]), encoded(m[2][column]));
                EXPECT_EQ(hexOf(simulateVision(primaries[column], k.kind, row / 10.0)),
                          hexOf(expected))
                    << "kind " << static_cast<int>(k.kind) << ", severity " << row / 10.0
                    << ", column " << column;
            }
        }
    }
}

// Worked out apart from the program, in double precision with the published rows.
TEST(SimulateVision, MatchesIndependentlyComputedValues) {
    const struct {
        const char* input;
        VisionDeficiency kind;
        double severity;
        const char* expected;
    } cases[] = {
        {"#336699", VisionDeficiency::Protan, 1.0, "#50699b"},
        {"#f4a261", VisionDeficiency::Protan, 0.75, "#c5aa5c"},  // half way from 0.7 to 0.8
        {"#e07b39", VisionDeficiency::Deutan, 0.5, "#bf9337"},
        {"#264653", VisionDeficiency::Deutan, 1.0, "#384053"},
        {"#2a9d8f", VisionDeficiency::Tritan, 0.35, "#3e9b91"},
        {"#8a2be2", VisionDeficiency::Tritan, 1.0, "#765f89"},
        {"#ffff00", VisionDeficiency::Tritan, 1.0, "#ffeed9"},  // red clamped from 1.18
        {"#ff0000", VisionDeficiency::Achromat, 1.0, "#7f7f7f"},
        {"#336699", VisionDeficiency::Achromat, 0.5, "#4f6582"},
        {"#00ff00", VisionDeficiency::Achromat, 0.3, "#80f580"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hexOf(simulateVision(hexToColor(c.input), c.kind, c.severity)), c.expected)
            << c.input << " kind " << static_cast<int>(c.kind) << " severity " << c.severity;
    }
}

// Every row of the table keeps white white, so greys come back as they went in: this runs
// every 8-bit level through decoding and encoding.
TEST(SimulateVision, GreysStayTheSame) {
    for (auto kind : {VisionDeficiency::Protan, VisionDeficiency::Deutan, VisionDeficiency::Tritan,
                      VisionDeficiency::Achromat}) {
        for (double severity : {0.1, 0.45, 1.0}) {
            for (int level = 0; level < 256; ++level) {
                const ColorValue grey = makeColor(level, level, level);
                ASSERT_EQ(hexOf(simulateVision(grey, kind, severity)), hexOf(grey))
                    << "kind " << static_cast<int>(kind) << " severity " << severity;
            }
        }
    }
}

TEST(SimulateVision, SeverityZeroOrBelowGivesTheValueBackAsItIs) {
    const ColorValue value = 0xAB336699u;  // top byte set: returned untouched as well
    for (auto kind : {VisionDeficiency::Protan, VisionDeficiency::Deutan, VisionDeficiency::Tritan,
                      VisionDeficiency::Achromat}) {
        for (double severity : {0.0, -0.0, -0.5, -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()}) {
            EXPECT_EQ(simulateVision(value, kind, severity), value)
                << "kind " << static_cast<int>(kind) << " severity " << severity;
        }
    }
}

TEST(SimulateVision, SeverityAboveOneCountsAsOneAndTheTopByteIsIgnored) {
    const ColorValue value = hexToColor("#c83c78");
    for (auto kind : {VisionDeficiency::Protan, VisionDeficiency::Deutan, VisionDeficiency::Tritan,
                      VisionDeficiency::Achromat}) {
        const ColorValue full = simulateVision(value, kind, 1.0);
        EXPECT_NE(full, value);
        EXPECT_EQ(simulateVision(value, kind, 1.7), full);
        EXPECT_EQ(simulateVision(value, kind, std::numeric_limits<double>::infinity()), full);
        EXPECT_EQ(simulateVision(value | 0xFF000000u, kind, 1.0), full);
    }
}

// Between two rows the matrix moves linearly, so a primary at severity 0.05 is half way
// between itself and the 0.1 column.
TEST(SimulateVision, InterpolatesFromTheIdentityBelowTheFirstRow) {
    const Matrix& first = kDeutanTable[0];
    const ColorValue green = makeColor(0, 255, 0);
    const ColorValue expected = makeColor(encoded(first[0][1] / 2), encoded((1 + first[1][1]) / 2),
                                          encoded(first[2][1] / 2));
    EXPECT_EQ(hexOf(simulateVision(green, VisionDeficiency::Deutan, 0.05)), hexOf(expected));
}

}  // namespace
}  // namespace pigmix
