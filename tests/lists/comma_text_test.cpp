#include "lists/comma_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pigmix {
namespace {

using Fields = std::vector<std::string>;

struct SplitCase {
    std::string line;
    Fields fields;
};

class SplitCommaText : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommaText, FollowsTheCommaTextRule) {
    const auto& c = GetParam();
    EXPECT_EQ(splitCommaText(c.line), c.fields);

    // The streaming reader gives the same fields.
    Fields streamed;
    CommaFields reader(c.line);
    std::string_view f;
    while (reader.next(f)) streamed.emplace_back(f);
    EXPECT_EQ(streamed, c.fields);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SplitCommaText,
    testing::Values(
        // Program-made lines and the plain forms.
        SplitCase{"\"#ffffff\",\"#000000\"", {"#ffffff", "#000000"}},
        SplitCase{"\"#ffffff\",\"#000000\",\"20030129_1011120123\"",
                  {"#ffffff", "#000000", "20030129_1011120123"}},
        SplitCase{"#ffffff, #000000", {"#ffffff", "#000000"}},
        SplitCase{"  \t\"a\" ,  b  ", {"a", "b"}},
        // Nothing, blanks, empty fields.
        SplitCase{"", {}}, SplitCase{" \t ", {}}, SplitCase{"a,,b", {"a", "", "b"}},
        SplitCase{",a", {"", "a"}}, SplitCase{",", {"", ""}}, SplitCase{"\"\"", {""}},
        // A trailing comma gives one more empty field only when it is the last character.
        SplitCase{"a,", {"a", ""}}, SplitCase{"a, ", {"a"}},
        SplitCase{"\"a\",\"\",", {"a", "", ""}},
        // Blanks split unquoted runs; other characters after a quoted field start a new one.
        SplitCase{"a b,c", {"a", "b", "c"}}, SplitCase{"\"a\"b,c", {"a", "b", "c"}},
        SplitCase{"a\"b\",c", {"a\"b\"", "c"}},
        // Quotes inside quotes are doubled; commas and blanks inside are kept.
        SplitCase{"\"say \"\"hi\"\", then\",x", {"say \"hi\", then", "x"}},
        SplitCase{"\"\"\"\"", {"\""}}, SplitCase{"\" a , b \"", {" a , b "}},
        // Without a closing quote the field runs to the end and loses its last character.
        SplitCase{"\"abc", {"ab"}}, SplitCase{"x,\"abc, d", {"x", "abc, "}}, SplitCase{"\"", {""}},
        SplitCase{"\"a\"\"b", {"a\""}}, SplitCase{"\"ab\"\"", {"ab"}},
        SplitCase{"\"\x95\x5C\x8E\xA6", {"\x95\x5C"}},  // a double-byte character goes whole
        // Double-byte characters are never split, whatever their second byte.
        SplitCase{"\x95\x5C,\x8E\xA6", {"\x95\x5C", "\x8E\xA6"}},
        SplitCase{"\"\x81\x60\",\xB1\xB2", {"\x81\x60", "\xB1\xB2"}},
        // A lead byte before a byte that is no trail byte is a character of its own: the comma
        // or the quote after it keeps its meaning.
        SplitCase{"\x81, b", {"\x81", "b"}}, SplitCase{"\"\x81\"x\",y", {"\x81", "x\"", "y"}},
        SplitCase{"\"ab\x81\",\"\x9F\"", {"ab\x81", "\x9F"}},
        SplitCase{"\"\x81\"\"\"", {"\x81\""}},  // and a doubled quote after it is one quote
        SplitCase{"ab\x81", {"ab\x81"}},        // a lone lead byte at the end stays
        // Control characters end unquoted runs and are skipped like blanks; NUL ends the line.
        SplitCase{"a\x1F"
                  "b",
                  {"a", "b"}},
        SplitCase{std::string("a,b\0,c", 6), {"a", "b"}},
        SplitCase{"\x7F\x80,\xFF", {"\x7F\x80", "\xFF"}}));

TEST(QuoteField, DoublesQuotesAndEnclosesEveryField) {
    struct {
        std::string field, quoted;
    } cases[] = {
        {"", "\"\""},
        {"#ffffff", "\"#ffffff\""},
        {"a\"b", "\"a\"\"b\""},
        {"\"\"", "\"\"\"\"\"\""},
        {"\x95\x5C", "\"\x95\x5C\""},
        {"\x81\"", "\"\x81\"\"\""},  // 22 is no trail byte: the quote is doubled like any other
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quoteField(c.field), c.quoted);
        std::string appended = "x";
        appendQuotedField(appended, c.field);
        EXPECT_EQ(appended, "x" + c.quoted);
    }
}

TEST(QuoteField, QuotedFieldsSplitBackToThemselves) {
    const Fields samples[] = {
        {"#ffffff", "#000000", "20030129_1011120123"},
        {"say \"hi\"", " lead and trail ", "a,b,,c"},
        {"", "", ""},
        {"\"", "\"\"", "x\"y\"z\""},
        {"\x95\x5C\x8E\xA6\x81\x60", "\xB1\xB2", "\x81\"q\""},
        {"tab\there", "\x01\x1F", "end,"},
    };
    for (const auto& fields : samples) {
        std::string line;
        for (const auto& f : fields) {
            if (!line.empty()) line += ',';
            appendQuotedField(line, f);
        }
        SCOPED_TRACE(line);
        EXPECT_EQ(splitCommaText(line), fields);
    }
}

}  // namespace
}  // namespace pigmix
