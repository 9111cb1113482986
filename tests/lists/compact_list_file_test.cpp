// The list files read into and written from the compact stores: the same entries and the
// same bytes as through vectors.
#include <gtest/gtest.h>

#include "list_test_support.h"
#include "lists/fav_file.h"
#include "lists/fav_list.h"
#include "lists/pair_list.h"
#include "lists/temp_file.h"
#include "text/file_io.h"

namespace pigmix {
namespace {

using namespace pigmix::test;
using Pairs = std::vector<ColorPair>;

// A list file in the program's own form with the other kinds of line mixed in.
std::string mixedListFile(std::size_t lines, const char* end) {
    // These lines vary letter case, quoting, blanks, field count and digit count, and include
    // empty and double-byte texts. A store with a short form for plain colours has to give each
    // text back unchanged.
    const std::string odd[] = {
        "\"#ABCDEF\",\"#abcdef\"",
        "\"#AbCdEf\",\"#000000\"",
        "#ffffff,#000000",
        "\"say \"\"hi\"\"\",\"a,b\"",
        "\"\",\"\"",
        "\"\x95\x5C\x8E\xA6\",\"#0\"",
        " \"#ffffff\" , \"#000000\" ",
        "\"#ffffff\",\"#000000\",\"x\"",
        "\"#12345\",\"#1234567\"",
    };
    std::string file;
    char line[32];
    for (std::size_t i = 0; i < lines; ++i) {
        if (i % 97 == 0) {
            file += odd[(i / 97) % 9];
        } else {
            std::snprintf(line, sizeof line, "\"#%06zx\",\"#%06zx\"", (i * 7919) & 0xFFFFFF,
                          (i * 104729) & 0xFFFFFF);
            file += line;
        }
        file += end;
    }
    return file;
}

TEST(CompactTempList, ReadsAndWritesAsTheVectorDoes) {
    // 120,000 lines: the reader's blocks end inside lines, and for "\r" on a lone CR.
    for (const char* end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(end));
        TempFolder dir;
        spit(dir / "list.csv", mixedListFile(120000, end));
        Pairs vector;
        readTempFile(dir / "list.csv", vector);
        PairList list;
        // One entry is in the list before the read, and the same entry is put in front of the
        // vector after its own read. The two match only if reading appends.
        list.push_back("#010101", "#020202");  // appended after what is there
        readTempFile(dir / "list.csv", list);
        vector.insert(vector.begin(), {"#010101", "#020202"});
        ASSERT_TRUE(sameItems(list.toVector(), vector));
        // A count above zero proves that the odd lines reached the store's handling of other
        // texts, so the comparison covers more than plain colours.
        EXPECT_GT(list.otherTextCount(), 0u);

        EXPECT_TRUE(sameBytes(formatTempFile(list), formatTempFile(vector)));
        writeTempFile(dir / "from_list.csv", list);
        writeTempFile(dir / "from_vector.csv", vector);
        EXPECT_TRUE(sameBytes(slurp(dir / "from_list.csv"), slurp(dir / "from_vector.csv")));
    }
}

TEST(CompactTempList, TheProgramsOwnFileRoundTripsByteForByte) {
    TempFolder dir;
    std::string file;
    char line[32];
    for (unsigned i = 0; i < 60000; ++i) {
        // The largest first number is 59999 * 271 = 16259729, which still fits six hex digits. The
        // two columns use lower and upper case, and both must come back as written.
        std::snprintf(line, sizeof line, "\"#%06x\",\"#%06X\"\r\n", i * 271, i * 13);
        file += line;
    }
    file += "\"say \"\"hi\"\"\",\"\x95\x5C\x8E\xA6 \"\"\"\"\"\r\n\"#AbCdEf\",\"\"\r\n";
    spit(dir / "list.csv", file);
    PairList list;
    readTempFile(dir / "list.csv", list);
    // The four are the fields of the last two lines: two with quotes, one colour in mixed case and
    // one empty text. Colours wholly in lower or upper case are not counted.
    EXPECT_EQ(list.otherTextCount(), 4u);
    writeTempFile(dir / "again.csv", list);
    EXPECT_TRUE(sameBytes(slurp(dir / "again.csv"), file));
}

TEST(CompactTempList, AShortLineKeepsTheLinesBeforeItAndAnUnreadableFileAddsNothing) {
    expectAShortLineStopsTheRead<PairList>();

    TempFolder dir;
    PairList list;
    list.push_back("#010101", "#020202");
    // A missing file is no error and leaves the list as it is. The folder created next does exist
    // but cannot be read as a file, which must throw.
    readTempFile(dir / "none.csv", list);
    EXPECT_EQ(list.size(), 1u);
    std::filesystem::create_directory(dir / "folder.csv");
    try {
        readTempFile(dir / "folder.csv", list);
        // Without this line a read that returned quietly would pass, because the checks on the
        // message run only in the handler.
        ADD_FAILURE() << "no FileError";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "ファイル " + (dir / "folder.csv").string() + " は開けません");
    }
    EXPECT_EQ(list.size(), 1u);
}

TEST(CompactTempList, AFailedWriteLeavesTheOldFile) {
    TempFolder dir;
    spit(dir / "list.csv", "old");
    PairList list;
    // Each line takes 21 bytes, about 2.1 MB in all against a limit of 64 KiB, so the write cannot
    // complete.
    for (int i = 0; i < 100000; ++i) list.push_back("#123456", "#abcdef");
    {
        // The limit is confined to this block and is gone before the old file is read back.
        FileSizeLimit limit(64 << 10);
        EXPECT_THROW(writeTempFile(dir / "list.csv", list), FileError);
    }
    EXPECT_EQ(slurp(dir / "list.csv"), "old");
    // One file in the folder means that the failed write left no temporary file beside the old
    // one.
    EXPECT_EQ(dir.fileCount(), 1u);
}

TEST(CompactFavList, ReadsAndWritesAsTheVectorDoes) {
    std::vector<FavItem> vector;
    readFavFile(kData / "lists_fav_mixed.csv", vector);
    FavList list;
    readFavFile(kData / "lists_fav_mixed.csv", list);
    EXPECT_TRUE(sameItems(list.toVector(), vector));

    // And a long one, over several of the reader's blocks.
    TempFolder dir;
    std::string file;
    for (int i = 0; i < 40000; ++i) {
        // Every fiftieth line ends in a bare LF and has a short colour, an empty field and a name
        // with double-byte characters and quotes. The others end in CR LF, so both line ends occur
        // in one file.
        file += i % 50 ? "\"#00ff00\",\"#FF00FF\",\"20040101_" + std::to_string(i) + "\"\r\n"
                       : "\"#AbC\",\"\",\"\x95\x5C\x8E\xA6 \"\"q\"\"\"\n";
    }
    spit(dir / "fav.csv", file);
    // Reading appends, so both containers are emptied to drop the entries of the first file.
    vector.clear();
    readFavFile(dir / "fav.csv", vector);
    list.clear();
    readFavFile(dir / "fav.csv", list);
    ASSERT_TRUE(sameItems(list.toVector(), vector));
    EXPECT_TRUE(sameBytes(formatFavFile(list), formatFavFile(vector)));
    writeFavFile(dir / "from_list.csv", list);
    writeFavFile(dir / "from_vector.csv", vector);
    EXPECT_TRUE(sameBytes(slurp(dir / "from_list.csv"), slurp(dir / "from_vector.csv")));

    std::filesystem::create_directory(dir / "folder.csv");
    EXPECT_THROW(readFavFile(dir / "folder.csv", list), FileError);
    // The failed read must leave the entries from the earlier read in place.
    EXPECT_EQ(list.size(), vector.size());
}

// Every byte but NUL, CR and LF reads back from either list file, through either store.
TEST(ListFiles, EveryByteButALineEndOrNulReadsBack) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n') all += static_cast<char>(b);
    const std::string cells[] = {all, "\t#ff\x1a", " \x7f ", "\"\x01\"", "\x81"};
    std::vector<ColorPair> pairs;
    std::vector<FavItem> items;
    for (const auto& c : cells) {
        pairs.push_back({c, "#000000"});
        pairs.push_back({"#ffffff", c});
        items.push_back({{c, c}, c});
    }
    TempFolder dir;
    PairList pairList;
    for (const auto& p : pairs) pairList.push_back(p);
    FavList favList;
    for (const auto& i : items) favList.push_back(i);
    writeTempFile(dir / "vector.csv", pairs);
    writeTempFile(dir / "list.csv", pairList);
    writeFavFile(dir / "fav_vector.csv", items);
    writeFavFile(dir / "fav_list.csv", favList);
    for (const char* name : {"vector.csv", "list.csv"}) {
        std::vector<ColorPair> read;
        readTempFile(dir / name, read);
        EXPECT_TRUE(sameItems(read, pairs)) << name;
        PairList readList;
        readTempFile(dir / name, readList);
        EXPECT_TRUE(sameItems(readList.toVector(), pairs)) << name;
    }
    for (const char* name : {"fav_vector.csv", "fav_list.csv"}) {
        std::vector<FavItem> read;
        readFavFile(dir / name, read);
        EXPECT_TRUE(sameItems(read, items)) << name;
        FavList readList;
        readFavFile(dir / name, readList);
        EXPECT_TRUE(sameItems(readList.toVector(), items)) << name;
    }
}

// A NUL ends a list file's text and a CR or LF its line, quoted or not: such a cell, written,
// would end its line there and the rest of the file would no longer read. The write is refused
// naming the entry and the cell, and the file stays as it was.
TEST(ListFiles, ACellHoldingALineEndOrNulIsRefusedNamingTheEntry) {
    struct Case {
        std::string cell;
        int column;  // 0 background, 1 text colour, 2 name
        const char* reason;
    };
    const char* const kBackground =
        "3 件目の背景色に、ファイルに書けない改行か NUL 文字が入っています。";
    const char* const kText = "3 件目の文字色に、ファイルに書けない改行か NUL 文字が入っています。";
    const char* const kName = "3 件目の名前に、ファイルに書けない改行か NUL 文字が入っています。";
    const Case cases[] = {
        {"#ff\r\n00", 0, kBackground},
        {"\n", 0, kBackground},
        {"a\rb", 1, kText},
        {std::string("#ab\0cd", 6), 1, kText},
        {"#000000\r\n", 1, kText},
        {"name\r\nsecond line", 2, kName},
        {std::string(1, '\0'), 2, kName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.cell));
        std::vector<FavItem> items(5, FavItem{{"#ffffff", "#000000"}, "20040101_0000000000"});
        FavItem& bad = items[2];
        (c.column == 0   ? bad.colors.background
         : c.column == 1 ? bad.colors.textColor
                         : bad.name) = c.cell;
        std::vector<ColorPair> pairs;
        PairList pairList;
        FavList favList;
        for (const auto& i : items) {
            pairs.push_back(i.colors);
            pairList.push_back(i.colors);
            favList.push_back(i);
        }
        TempFolder dir;
        auto expectRefused = [&](const char* name, auto&& write, const char* reason) {
            spit(dir / name, "old");
            try {
                write(dir / name);
                ADD_FAILURE() << name << ": written";
            } catch (const FileError& e) {
                EXPECT_EQ(std::string(e.what()),
                          "ファイル " + (dir / name).string() + " を作成できません。" + reason);
            }
            EXPECT_EQ(slurp(dir / name), "old") << name;
        };
        if (c.column < 2) {
            expectRefused(
                "vector.csv", [&](const auto& p) { writeTempFile(p, pairs); }, c.reason);
            expectRefused(
                "list.csv", [&](const auto& p) { writeTempFile(p, pairList); }, c.reason);
        }
        expectRefused(
            "fav_vector.csv", [&](const auto& p) { writeFavFile(p, items); }, c.reason);
        expectRefused(
            "fav_list.csv", [&](const auto& p) { writeFavFile(p, favList); }, c.reason);
        // Nothing left behind by the refused writes.
        EXPECT_EQ(dir.fileCount(), c.column < 2 ? 4u : 2u);
    }
}

}  // namespace
}  // namespace pigmix
