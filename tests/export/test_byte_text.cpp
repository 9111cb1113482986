#include <gtest/gtest.h>

#include "export/byte_text.h"
#include "export_test_support.h"

namespace pigmix {
namespace {

using testing::sj;

int sign(int v) { return (v > 0) - (v < 0); }

TEST(ByteTextTest, CaseFoldingComparisonLeavesDoubleByteCharactersAlone) {
    struct Case {
        std::string a, b;
        int expected;
    };
    const Case cases[] = {
        {"abc", "ABC", 0},
        {"abc", "abd", -1},
        {"ab", "abc", -1},
        {"", "", 0},
        {"_x", "ax", -1},  // letters fold down, so "_" sorts before them
        {"Zeta", "alpha", 1},
        {"a", "B", -1},
        {sj("ア"), sj("ヂ"), -1},  // trail bytes 'A' and 'a' are not folded
        {sj("アアX"), sj("アアx"), 0},
        {sj("Xア"), sj("xア"), 0},
        {sj("ア_"), sj("アa"), -1},
        {"\x83"
         "A",
         "\x83"
         "_",
         -1},  // 'A' as a trail byte compares as 0x41
        {"\xa1"
         "A",
         "\xa1"
         "_",
         1},               // after a single-byte katakana it is a letter
        {"\xff", "a", 1},  // unsigned bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sign(compareIgnoringAsciiCase(c.a, c.b)), c.expected) << c.a << " / " << c.b;
        EXPECT_EQ(sign(compareIgnoringAsciiCase(c.b, c.a)), -c.expected) << c.b << " / " << c.a;
        EXPECT_EQ(equalsIgnoringAsciiCase(c.a, c.b), c.expected == 0) << c.a << " / " << c.b;
    }
}

TEST(ByteTextTest, TrimmingAndTheLastSingleByte) {
    EXPECT_EQ(trimBlanks(std::string_view(" \t\x01 a b\r\x7f \0", 12)), "a b");
    EXPECT_EQ(trimBlanks("   "), "");
    EXPECT_EQ(trimTrailingBlanks("  a  "), "  a");
    EXPECT_EQ(trimBlanks(sj("　全角　")), sj("　全角　"));  // an ideographic space is text

    EXPECT_TRUE(endsWithSingleByte(".a{", '{'));
    EXPECT_TRUE(endsWithSingleByte(sj("ボ{"), '{'));
    EXPECT_FALSE(endsWithSingleByte(sj("ボ"), '{'));   // 83 7B
    EXPECT_FALSE(endsWithSingleByte(sj("[ゾ"), ']'));  // 83 5D
    EXPECT_TRUE(endsWithSingleByte(sj("[ゾ]"), ']'));
    EXPECT_FALSE(endsWithSingleByte("", ']'));
}

}  // namespace
}  // namespace pigmix
