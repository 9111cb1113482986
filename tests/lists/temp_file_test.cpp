#include "lists/temp_file.h"

#include <gtest/gtest.h>

#include "list_test_support.h"
#include "lists/comma_text.h"
#include "text/file_io.h"

namespace pigmix {
namespace {

using namespace pigmix::test;
using Pairs = std::vector<ColorPair>;

TEST(WriteTempFile, WritesOneQuotedPairPerLineEachEndedByCrLf) {
    TempFolder dir;
    writeTempFile(dir / "two.csv", {{"#ffffff", "#000000"}, {"#ff0000", "#0000ff"}});
    EXPECT_EQ(slurp(dir / "two.csv"), "\"#ffffff\",\"#000000\"\r\n\"#ff0000\",\"#0000ff\"\r\n");
    // Writing an empty list over the two pairs must leave a file of no bytes, and the count below
    // shows that no second file stays behind.
    writeTempFile(dir / "two.csv", {});
    EXPECT_EQ(slurp(dir / "two.csv"), "");
    EXPECT_EQ(dir.fileCount(), 1u);
}

TEST(ReadTempFile, ReadsEveryLineEndAndAcceptsLooseForms) {
    Pairs entries{{"#010101", "#020202"}};
    readTempFile(kData / "lists_temp_lf_no_final_end.csv", entries);
    EXPECT_EQ(entries, (Pairs{{"#010101", "#020202"},  // appended after what was there
                              {"#ffffff", "#000000"},
                              {"#ff0000", "#0000ff"},
                              {"#00ff00", "#123456"},
                              {"#abcdef", "#fedcba"}}));
}

TEST(ReadTempFile, EveryLineReadsAsTheCommaTextRuleSplitsIt) {
    // Lines close to the program's own form, which the reader takes a quicker way.
    const std::string lines[] = {
        "\"#ffffff\",\"#000000\"",       "\"#ffffff\",\"#000000\" ",
        "\"#ffffff\", \"#000000\"",      " \"#ffffff\",\"#000000\"",
        "\"#ffffff\",\"#000000\",\"x\"", "\"#ffffff\",\"#000000\",",
        "\"#ff\"\"ff\",\"#000000\"",     "\"\",\"\"",
        "\"\x95\x5C\",\"#000000\"",      "\"#ffffff\",\"\x81\"",
        "\"#ffffff\",\"#000000",         "\"#ff\tff\",\"#000000\"",
        "\"#ffffff\"x,\"#000000\"",      "#ffffff,#000000",
    };
    for (const char* end : {"\r\n", "\n", "\r"}) {
        std::string file;
        std::vector<ColorPair> expected;
        for (const auto& line : lines) {
            file += line + end;
            // The expected pairs are worked out line by line, so a quote left open on one line
            // must not draw in the next. Fields after the second are dropped, as in the line with
            // "x".
            const auto f = splitCommaText(line);
            ASSERT_GE(f.size(), 2u) << line;
            expected.push_back({f[0], f[1]});
        }
        TempFolder dir;
        spit(dir / "list.csv", file);
        Pairs read;
        readTempFile(dir / "list.csv", read);
        EXPECT_EQ(read, expected) << testing::PrintToString(end);
    }
}

TEST(ReadTempFile, TellsWhenANulByteCutTheFileShort) {
    TempFolder dir;
    // The length is given because the constructor would otherwise stop at the NUL. The reader gets
    // "#c","#d with the last quote still open, and the expected text is "#", one character short
    // of what stands before the NUL.
    spit(dir / "cut.csv", std::string("\"#a\",\"#b\"\r\n\"#c\",\"#d\0\"\r\n\"#e\",\"#f\"\r\n", 31));
    spit(dir / "whole.csv", "\"#a\",\"#b\"\r\n");
    Pairs cut, whole;
    EXPECT_TRUE(readTempFile(dir / "cut.csv", cut));
    EXPECT_EQ(cut, (Pairs{{"#a", "#b"}, {"#c", "#"}}));  // unterminated at the NUL
    EXPECT_FALSE(readTempFile(dir / "whole.csv", whole));
    EXPECT_FALSE(readTempFile(dir / "none.csv", whole));
}

TEST(ReadTempFile, AMissingFileReadsAsEmptyAndAnUnreadableOneIsReported) {
    TempFolder dir;
    Pairs entries{{"#010101", "#020202"}};
    readTempFile(dir / "none.csv", entries);
    EXPECT_EQ(entries.size(), 1u);

    const auto folder = dir / "folder.csv";
    // A folder exists but cannot be read as a file, which sets it apart from the missing path
    // above.
    std::filesystem::create_directory(folder);
    try {
        readTempFile(folder, entries);
        ADD_FAILURE() << "no FileError";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), "ファイル " + folder.string() + " は開けません");
    }
    EXPECT_EQ(entries.size(), 1u);
}

TEST(TempFileMayHoldColours, LooksForAColourInTheFirstTwoFieldsOfAnyLine) {
    struct Case {
        const char* what;
        std::string bytes;
        bool colours;
    };
    const Case cases[] = {
        {"a list", "\"#ffffff\",\"#000000\"\r\n", true},
        {"a colour in the second field only", "Name,#123456\r\n", true},
        {"a colour after a header, LF ends", "Name,Amount\nApple,3\n\"#abcdef\",x\n", true},
        {"a colour far down", std::string(200000, 'x') + "\r\n#010203,y\r\n", true},
        {"a spreadsheet", "Name,Amount\r\nApple,3\r\nPear,5\r\n", false},
        {"a colour in the third field only", "a,b,#ffffff\r\n", false},
        {"an empty file", "", true},
        {"an empty line", "\r\n", false}};
    for (const Case& c : cases) {
        TempFolder dir;
        spit(dir / "f.csv", c.bytes);
        EXPECT_EQ(tempFileMayHoldColours(dir / "f.csv"), c.colours) << c.what;
    }
    TempFolder dir;
    EXPECT_TRUE(tempFileMayHoldColours(dir / "none.csv"));
    std::filesystem::create_directory(dir / "folder.csv");
    EXPECT_THROW(tempFileMayHoldColours(dir / "folder.csv"), FileError);
}

TEST(ReadTempFile, AShortLineStopsTheReadKeepingTheLinesBeforeIt) {
    expectAShortLineStopsTheRead<Pairs>();
}

TEST(TempFile, EveryTextReadsBackAsWritten) {
    // Quotes used to be written undoubled, so such a text came back changed.
    const Pairs written{{"#ffffff", "#000000"},
                        {"say \"hi\"", "a,b"},
                        {"\"", ""},
                        {" \x95\x5C\x8E\xA6 ", "\x81\x60\xB1"},
                        // A lone lead byte at the end once took the closing quote along.
                        {"#ffffff\x81", "\xE0"},
                        {"\x81\"", "\x9F,"}};
    TempFolder dir;
    writeTempFile(dir / "list.csv", written);
    // The first line is 9 + 1 + 9 characters plus CR LF, which makes 21 bytes.
    EXPECT_EQ(slurp(dir / "list.csv").substr(0, 21), "\"#ffffff\",\"#000000\"\r\n");
    Pairs read;
    readTempFile(dir / "list.csv", read);
    EXPECT_EQ(read, written);
    EXPECT_EQ(formatTempFile(read), slurp(dir / "list.csv"));
}

TEST(TempFile, PythonsCsvModuleReadsTheSameTexts) {
    if (!havePython()) GTEST_SKIP() << "python3 missing";
    const Pairs written{
        {"#ffffff", "#000000"}, {"say \"hi\"", "a, b"}, {"", "\x95\x5C\x8E\xA6\x81\x60\xB1\xB2"}};
    TempFolder dir;
    writeTempFile(dir / "list.csv", written);
    std::string expected;
    // Hex keeps quotes, commas and bytes that are not UTF-8 from disturbing the comparison.
    for (const auto& e : written) expected += hexOf(e.background) + " " + hexOf(e.textColor) + "\n";
    EXPECT_EQ(rowsAsPythonReadsThem(dir / "list.csv"), expected);
}

}  // namespace
}  // namespace pigmix
