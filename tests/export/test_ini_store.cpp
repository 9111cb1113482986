#include <gtest/gtest.h>

#include "export/ini_store.h"
#include "export_test_support.h"
#include "text/file_io.h"

namespace pigmix {
namespace {

using testing::crlf;
using testing::sj;

TEST(IniIntegerTest, ReadsDecimalAndHexAndFallsBackOnAnythingElse) {
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"-1", -1},
        {"+7", 7},
        {"$1F", 31},
        {"0x1f", 31},
        {"0X1F", 31},
        {"0x0", 0},
        {"$FFFFFFFF", -1},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 99},
        {"$100000000", 99},
        {"0x000000001", 1},  // leading zeros are no digits of the value, as in decimal
        {"$0FFFFFFFF", -1},
        {"0x0000000000", 0},
        {"00000000042", 42},
        {"", 99},
        {"true", 99},
        {"1.5", 99},
        {"12abc", 99},
        {"0x", 99},
        {"$", 99},
        {"-", 99},
        {"1 2", 99},
        {"0xG", 99},
        {"99999999999999999999", 99},
    };
    for (const Case& c : cases) EXPECT_EQ(parseIniInteger(c.text, 99), c.expected) << c.text;
}

TEST(IniStoreTest, NormalisesWhatItReads) {
    const IniStore store = IniStore::fromText(
        "; comment\r\n"
        "orphan=dropped\r\n"
        "\t[ First ]  \r\n"
        "  key  =  value with inner  blanks \t\r\n"
        "\r\n"
        "; inside\r\n"
        "no equals here\r\n"
        "empty=\r\n"
        "=no key\r\n"
        "[Second]\n"
        "a=b=c\r"
        "[Empty]\r\n");
    EXPECT_EQ(store.text(),
              crlf({"[First]", "key=value with inner  blanks", "no equals here",
                    "empty=", "=no key", "", "[Second]", "a=b=c", "", "[Empty]", ""}));
    EXPECT_EQ(store.value("First", "empty"), "");
    EXPECT_EQ(store.value("Second", "a"), "b=c");
    EXPECT_EQ(store.value("First", "no equals here"), std::nullopt);
    EXPECT_EQ(store.value("Second", "key"), std::nullopt);  // wrong section
    EXPECT_EQ(IniStore::fromText("").text(), "");
}

TEST(IniStoreTest, MatchesNamesWithoutCaseAndTheFirstOfEqualKeysWins) {
    IniStore store = IniStore::fromText(
        crlf({"[all]", "PanelString=first", "panelstring=second", "[ALL]", "later=1"}));
    EXPECT_EQ(store.readString("ALL", "panelString", "-"), "first");
    EXPECT_EQ(store.readString("All", "LATER", "-"), "1");  // a repeated section reads as one

    store.writeString("ALL", "panelString", "new");
    EXPECT_EQ(store.text(),
              crlf({"[all]", "panelString=new", "panelstring=second", "later=1", ""}));
}

TEST(IniStoreTest, DoubleByteCharactersAreNotFoldedOrSplit) {
    // The trail bytes of ア, ヂ, ゾ are 'A', 'a', ']': folding or testing them as ASCII would
    // merge the two keys and take the third line for a section header.
    const IniStore store =
        IniStore::fromText(crlf({"[s]", sj("ア") + "=1", sj("ヂ") + "=2", "[" + sj("ゾ"), "k=3"}));
    EXPECT_EQ(store.value("s", sj("ア")), "1");
    EXPECT_EQ(store.value("s", sj("ヂ")), "2");
    EXPECT_EQ(store.value("s", "k"), "3");
    EXPECT_EQ(store.text(),
              crlf({"[s]", sj("ア") + "=1", sj("ヂ") + "=2", "[" + sj("ゾ"), "k=3", ""}));
}

TEST(IniStoreTest, ASectionNameEndingInALoneLeadByteReadsBackWhole) {
    // "]" is a trail byte: right after a lone lead byte it would read as part of the name.
    IniStore store;
    store.writeString("abc\x81", "k", "v\x81");
    store.writeString("\x9F", "k", "1");
    const std::string written = store.text();
    EXPECT_EQ(written, crlf({"[abc\x81 ]", "k=v\x81", "", "[\x9F ]", "k=1", ""}));
    for (int cycle = 0; cycle < 3; ++cycle) {
        const IniStore read = IniStore::fromText(written);
        EXPECT_EQ(read.value("abc\x81", "k"), "v\x81");
        EXPECT_EQ(read.value("\x9F", "k"), "1");
        EXPECT_EQ(read.text(), written);
    }
    // A name whose last character is a whole double-byte one needs no blank.
    store = IniStore{};
    store.writeString(sj("ゾ"), "k", "v");
    EXPECT_EQ(store.text(), crlf({"[" + sj("ゾ") + "]", "k=v", ""}));
}

TEST(IniStoreTest, WritesInPlaceAtSectionEndOrInANewLastSection) {
    IniStore store = IniStore::fromText(crlf({"[A]", "x=1", "y=2", "[B]", "z=3"}));
    store.writeString("a", "X", "one");  // replaced in place, spelled as written now
    store.writeInteger("A", "w", -5);    // appended at the end of A, before B
    store.writeBool("C", "flag", true);  // a new section after all the others
    store.writeBool("B", "z", false);
    EXPECT_EQ(store.text(),
              crlf({"[A]", "X=one", "y=2", "w=-5", "", "[B]", "z=0", "", "[C]", "flag=1", ""}));
    EXPECT_TRUE(store.readBool("C", "flag", false));
    EXPECT_EQ(store.readInteger("A", "w", 0), -5);
}

TEST(IniStoreTest, RemovesAWholeSectionWhateverItsCaseAndOnlyThatOne) {
    IniStore store = IniStore::fromText(
        crlf({"[A]", "x=1", "[Recent]", "f=1", "[B]", "z=3", "[recent]", "g=2"}));
    EXPECT_TRUE(store.hasSection("RECENT"));
    EXPECT_TRUE(store.removeSection("RECENT"));
    EXPECT_FALSE(store.hasSection("Recent"));
    EXPECT_FALSE(store.removeSection("Recent"));
    EXPECT_EQ(store.text(), crlf({"[A]", "x=1", "", "[B]", "z=3", ""}));
}

TEST(IniStoreTest, ASectionsLinesAreReplacedWhereItStands) {
    IniStore store =
        IniStore::fromText(crlf({"[A]", "x=1", "[Recent]", "f=1", "odd", "[B]", "z=3"}));
    EXPECT_EQ(store.sectionLines("recent"), (std::vector<std::string>{"f=1", "odd"}));
    EXPECT_TRUE(store.sectionLines("None").empty());
    store.replaceSectionLines("RECENT", {"g=2", "odd"});
    store.replaceSectionLines("New", {"n=1"});
    EXPECT_EQ(store.text(), crlf({"[A]", "x=1", "", "[Recent]", "g=2", "odd", "", "[B]", "z=3", "",
                                  "[New]", "n=1", ""}));
}

TEST(IniStoreTest, OpenTreatsAMissingFileAsEmptyAndSaveReportsFailures) {
    testing::TempFolder folder;
    EXPECT_EQ(IniStore::open(folder / "none.ini").text(), "");

    IniStore store;
    store.writeString("S", "k", "v");
    store.save(folder / "out.ini");
    EXPECT_EQ(testing::fileBytes(folder / "out.ini"), crlf({"[S]", "k=v", ""}));

    try {
        store.save(folder / "no-such-folder" / "out.ini");
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find("を作成できません"), std::string::npos);
    }
    // A folder in place of the file cannot be read.
    std::filesystem::create_directory(folder / "dir.ini");
    EXPECT_THROW(IniStore::open(folder / "dir.ini"), FileError);
}

}  // namespace
}  // namespace pigmix
