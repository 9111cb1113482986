#include "text/cp932.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace pigmix {
namespace {

struct CodecCase {
    const char* utf8;
    std::string cp932;
};

class Cp932RoundTrip : public testing::TestWithParam<CodecCase> {};

TEST_P(Cp932RoundTrip, EncodesToWindowsBytesAndDecodesBack) {
    const auto& c = GetParam();
    EXPECT_EQ(encodeCp932(c.utf8), c.cp932);
    EXPECT_EQ(decodeCp932(c.cp932), c.utf8);
    EXPECT_TRUE(isCp932Encodable(c.utf8));
}

INSTANTIATE_TEST_SUITE_P(
    Characters, Cp932RoundTrip,
    testing::Values(CodecCase{"", ""}, CodecCase{"#ff00aa,\"x\"", "#ff00aa,\"x\""},
                    // Windows maps the full-width tilde to 81 60; strict Shift_JIS does not.
                    CodecCase{"～", "\x81\x60"}, CodecCase{"－", "\x81\x7C"},
                    CodecCase{"ｱｲ", "\xB1\xB2"},            // half-width katakana: one byte each
                    CodecCase{"表示", "\x95\x5C\x8E\xA6"},  // trail byte 5C is not a backslash
                    CodecCase{"㈱①", "\x87\x8A\x87\x40"},   // NEC special characters
                    CodecCase{"a色b", "a\x90\x46\x62"}));

TEST(Cp932Encode, RefusesCharactersOutsideTheCodePage) {
    struct {
        const char* text;
        const char* offending;
    } cases[] = {{"😀", "😀"},
                 {"あ𠮷b", "𠮷"},
                 {"abcé", "é"},
                 {"Ω😀𠮷", "😀"},
                 // iconv writes these as the bytes of another character, which is what a
                 // reader would then see: ¥ as a backslash, the wave dash as the full-width tilde.
                 {"100¥", "¥"},
                 {"あ〜い", "〜"},
                 {"表−示", "−"},
                 {"～‖", "‖"},
                 {"a—¬", "—"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(isCp932Encodable(c.text));
        try {
            encodeCp932(c.text);
            ADD_FAILURE() << "no EncodingError";
        } catch (const EncodingError& e) {
            EXPECT_EQ(e.offendingCharacter(), c.offending);
            EXPECT_EQ(std::string(e.what()),
                      std::string("「") + c.offending + "」は Shift_JIS で保存できない文字です");
        }
    }
}

TEST(Cp932Encode, InvalidUtf8IsRefusedWithAReplacementCharacter) {
    try {
        encodeCp932("ab\xFF");
        ADD_FAILURE() << "no EncodingError";
    } catch (const EncodingError& e) {
        EXPECT_EQ(e.offendingCharacter(), "\xEF\xBF\xBD");
    }
}

TEST(Cp932Decode, BadBytesBecomeReplacementCharactersAndDecodingGoesOn) {
    struct {
        std::string bytes;
        const char* shown;
    } cases[] = {
        {"\xFF", "\xEF\xBF\xBD"},
        {"a\x81", "a\xEF\xBF\xBD"},          // lead byte cut off at the end
        {"\x81\x20x", "\xEF\xBF\xBD x"},     // a stray lead byte does not eat the space
        {"\xA0\x81\x60", "\xEF\xBF\xBD～"},  // the good character after it survives
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(decodeCp932(c.bytes), std::string(c.shown));
    }
    EXPECT_EQ(decodeCp932(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Cp932Codec, WorksFromSeveralThreadsAtOnce) {
    // Each thread has its own converters; a shared one would corrupt the results.
    auto work = [] {
        for (int i = 0; i < 2000; ++i) {
            if (decodeCp932(encodeCp932("表示～ｱ")) != "表示～ｱ") return false;
        }
        return true;
    };
    bool results[4] = {};
    std::thread threads[4];
    for (int t = 0; t < 4; ++t) threads[t] = std::thread([&, t] { results[t] = work(); });
    for (auto& th : threads) th.join();
    for (bool r : results) EXPECT_TRUE(r);
}

}  // namespace
}  // namespace pigmix
