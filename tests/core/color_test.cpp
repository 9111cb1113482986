#include "core/color.h"

#include <gtest/gtest.h>

#include <string>

namespace pigmix {
namespace {

TEST(ColorToHex, WritesTwoLowerCaseDigitsPerChannelRedFirst) {
    const struct {
        ColorValue value;
        const char* hex;
    } cases[] = {
        {0, "000000"},          {16777215, "ffffff"}, {255, "ff0000"},
        {16711680, "0000ff"},   {1193046, "563412"},  {0xFF123456u, "563412"},  // top byte ignored
        {0x000A0B0C, "0c0b0a"},
    };
    for (const auto& c : cases) EXPECT_EQ(colorToHex(c.value), c.hex) << c.value;
}

// The first character is skipped whatever it is and anything after the seventh is ignored. A last
// field of one digit still counts: #12345 has blue 5, giving 0x053412, or 341010.
TEST(HexToColor, ReadsFieldsAtFixedPositionsInEitherCase) {
    const struct {
        const char* text;
        ColorValue value;
    } cases[] = {
        {"#abcdef", 15715755},   {"#ABCDEF", 15715755}, {"x112233", 0x332211},
        {"#11223344", 0x332211}, {"#12345", 341010},    {"#000000", 0},
        {"#ffffff", 16777215},
    };
    for (const auto& c : cases) EXPECT_EQ(hexToColor(c.text), c.value) << c.text;
}

TEST(HexToColor, RoundTripsEveryChannelValue) {
    for (int v = 0; v < 256; ++v) {
        // 7 is odd, so v * 7 modulo 256 also takes each of the 256 values once, in an order unlike
        // red's and green's.
        const ColorValue value = makeColor(v, 255 - v, (v * 7) & 0xFF);
        std::string text = "#";
        text += colorToHex(value);
        EXPECT_EQ(hexToColor(text), value);
    }
}

TEST(IsColorText, IsTrueExactlyWhereHexToColorReadsAColour) {
    const char* const texts[] = {"#ffffff", "#ABCDEF", "xabcdef", "#abcdef00", "#12345",
                                 "1234567", "#abcd",   "#",       "",          "#gggggg",
                                 "#12 456", " #fffff", "Name",    "Amount",    "\"#ffffff\""};
    for (const char* text : texts) {
        bool reads = true;
        try {
            hexToColor(text);
        } catch (const ConversionError&) {
            reads = false;
        }
        EXPECT_EQ(isColorText(text), reads) << text;
    }
}

// The message quotes the field after a $, as much of it as there is: #1234 has nothing left for
// blue and reports a bare $. A leading space shifts the fields, so red becomes #1.
TEST(HexToColor, ReportsTheFirstMalformedField) {
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"#gg0000", "'$gg' is not a valid integer value"},
        {"#1234", "'$' is not a valid integer value"},
        {"#", "'$' is not a valid integer value"},
        {"", "'$' is not a valid integer value"},
        {" #112233", "'$#1' is not a valid integer value"},
        {"#1 2233", "'$1 ' is not a valid integer value"},
        {"#11zz00", "'$zz' is not a valid integer value"},  // red is fine, green stops it
        {"#1122-3", "'$-3' is not a valid integer value"},
        {"#0x1122", "'$0x' is not a valid integer value"},
        {"#11+122", "'$+1' is not a valid integer value"},
        {"#1122g", "'$g' is not a valid integer value"},  // short last field, bad digit
    };
    for (const auto& c : cases) {
        try {
            hexToColor(c.text);
            // Reached only when nothing was thrown; an exception of another type leaves the test
            // and fails it too.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ConversionError& e) {
            EXPECT_EQ(std::string(e.what()), std::string(c.message)) << c.text;
        }
    }
}

}  // namespace
}  // namespace pigmix
