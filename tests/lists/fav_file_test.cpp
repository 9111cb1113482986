/*
 * Writes favourites to disk and reads them back, which fixes the file's form: three quoted fields
 * to a line, inner quotes doubled, CR LF at the end. Reading appends to the caller's vector and
 * returns true when a NUL cut the text short. A missing file adds nothing, while a path that
 * exists but cannot be read throws FileError. Double-byte texts are spelled as CP932 bytes, so
 * results do not depend on the encoding of the source.
 */
#include "lists/fav_file.h"

#include <gtest/gtest.h>

#include "list_test_support.h"
#include "text/file_io.h"

namespace pigmix {
namespace {

using namespace pigmix::test;
using Items = std::vector<FavItem>;

// The arguments follow the order of the columns in the file: background, text colour, name.
FavItem fav(std::string bg, std::string fg, std::string name) {
    return FavItem{ColorPair{std::move(bg), std::move(fg)}, std::move(name)};
}

TEST(WriteFavFile, QuotesEveryFieldAndDoublesQuotes) {
    TempFolder dir;
    writeFavFile(dir / "fav.csv", {fav("#ffffff", "#000000", "20030129_1011120123"),
                                   fav("#000000", "#ffffff", "say \"hi\", then")});
    EXPECT_EQ(slurp(dir / "fav.csv"),
              "\"#ffffff\",\"#000000\",\"20030129_1011120123\"\r\n"
              "\"#000000\",\"#ffffff\",\"say \"\"hi\"\", then\"\r\n");
    // Writing no items replaces the earlier content with an empty file; the old lines must not
    // survive.
    writeFavFile(dir / "fav.csv", {});
    EXPECT_EQ(slurp(dir / "fav.csv"), "");
}

TEST(ReadFavFile, SkipsEmptyLinesFillsMissingFieldsAndStopsAtNul) {
    Items items{fav("#0", "#1", "already there")};
    EXPECT_TRUE(readFavFile(kData / "lists_fav_mixed.csv", items));  // cut at the NUL
    // The item that was there before the read stays in front. The line for #111111 shows missing
    // fields filled with empty texts.
    EXPECT_EQ(items, (Items{fav("#0", "#1", "already there"),
                            fav("#ffffff", "#000000", "\x95\x5C\x8E\xA6\x81\x60"),
                            fav("#000000", "#ffffff", "say \"hi\", then go"),
                            fav("#111111", "", ""), fav("#222222", "#333333", "\xB1\xB2"),
                            // The NUL ends the text inside the quotes: the name is unterminated.
                            fav("#444444", "#555555", "cu")}));
}

TEST(ReadFavFile, LfOnlyAndMissingFinalLineEndReadLikeCrLf) {
    TempFolder dir;
    spit(dir / "crlf.csv", "\"#a\",\"#b\",\"x\"\r\n\"#c\",\"#d\",\"y\"\r\n");
    spit(dir / "lf.csv", "\"#a\",\"#b\",\"x\"\n\"#c\",\"#d\",\"y\"");
    Items crlf, lf;
    // False means that no NUL was met. A last line without a line end is still a whole entry, so
    // it does not count as cut.
    EXPECT_FALSE(readFavFile(dir / "crlf.csv", crlf));
    EXPECT_FALSE(readFavFile(dir / "lf.csv", lf));
    EXPECT_EQ(crlf, (Items{fav("#a", "#b", "x"), fav("#c", "#d", "y")}));
    EXPECT_EQ(lf, crlf);
}

TEST(ReadFavFile, MissingFileAddsNothingAndUnreadableFileIsReported) {
    TempFolder dir;
    Items items{fav("#0", "#1", "n")};
    readFavFile(dir / "fav.csv", items);
    EXPECT_EQ(items.size(), 1u);
    EXPECT_TRUE(isMissingFile(dir / "fav.csv"));

    std::filesystem::create_directory(dir / "fav.csv");
    // A folder at the same path counts as present. That separates having no favourites yet from
    // having a file that cannot be read.
    EXPECT_FALSE(isMissingFile(dir / "fav.csv"));
    try {
        readFavFile(dir / "fav.csv", items);
        ADD_FAILURE() << "no FileError";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "ファイル " + (dir / "fav.csv").string() + " は開けません");
    }
    EXPECT_EQ(items.size(), 1u);
}

TEST(FavFile, WrittenItemsReadBackByteForByte) {
    // The names try blanks at both ends, commas, and quotes at the very edge. The item of three
    // empty texts is written as eight characters of quotes and commas, so it is not skipped as an
    // empty line.
    const Items written{fav("#ffffff", "#000000", "20030129_1011120123"),
                        fav("#000000", "#ffffff", "  lead, trail  "),
                        fav("#123456", "#654321", "\"\"quoted\"\""), fav("", "", ""),
                        fav("#abcdef", "#fedcba", "\x95\x5C\x8E\xA6\x81\x60\xB1\xB2")};
    TempFolder dir;
    writeFavFile(dir / "fav.csv", written);
    Items read;
    readFavFile(dir / "fav.csv", read);
    EXPECT_EQ(read, written);
    EXPECT_EQ(formatFavFile(read), slurp(dir / "fav.csv"));
}

// A text that ends in a lone CP932 lead byte once swallowed the closing quote on reading, and
// every start and exit changed the file further.
TEST(FavFile, TextsEndingInALoneLeadByteSurviveReadWriteCycles) {
    // Lone lead bytes stand before a closing quote in each column, and once before a quote that
    // belongs to the text. The plain last item would be damaged if a line ran on into the next.
    const Items written{fav("#ffffff\x81", "\x9F", "name\xE0"),
                        fav("\x81\"", "#000000", "\x95\x5C\xFC"), fav("#1", "#2", "next")};
    TempFolder dir;
    writeFavFile(dir / "fav.csv", written);
    const std::string first = slurp(dir / "fav.csv");
    for (int cycle = 0; cycle < 3; ++cycle) {
        // Each round starts from an empty vector and is compared with the original items and the
        // first file's bytes. Damage that builds up from one round to the next therefore cannot
        // pass unnoticed.
        Items read;
        readFavFile(dir / "fav.csv", read);
        EXPECT_EQ(read, written) << cycle;
        writeFavFile(dir / "fav.csv", read);
        EXPECT_EQ(slurp(dir / "fav.csv"), first) << cycle;
    }
}

TEST(FavFile, PythonsCsvModuleReadsTheSameTexts) {
    // The comparison needs an outside interpreter, so the test is skipped where there is none.
    if (!havePython()) GTEST_SKIP() << "python3 missing";
    const Items written{fav("#ffffff", "#000000", "20030129_1011120123"),
                        fav("#000000", "#ffffff", "say \"hi\", then"),
                        fav("#123456", "#654321", ""),
                        fav("#abcdef", "#fedcba", " \x95\x5C\x8E\xA6\x81\x60 ")};
    TempFolder dir;
    writeFavFile(dir / "fav.csv", written);
    std::string expected;
    for (const auto& i : written) {
        // Fields are compared as hex, so blanks at the ends and double-byte characters show
        // exactly and need no decoding.
        expected += hexOf(i.colors.background) + " " + hexOf(i.colors.textColor) + " " +
                    hexOf(i.name) + "\n";
    }
    EXPECT_EQ(rowsAsPythonReadsThem(dir / "fav.csv"), expected);
}

TEST(WriteFavFile, AFailedWriteKeepsTheOldFile) {
    TempFolder dir;
    const auto target = dir / "fav.csv";
    writeFavFile(target, {fav("#ffffff", "#000000", "kept")});
    const std::string old = slurp(target);
    // Each line takes 43 bytes, so 1000 items need 43000 bytes and go well past the limit of 4096.
    const Items many(1000, fav("#000000", "#ffffff", "20030129_1011120123"));
    try {
        // The limit is declared inside the try block, so unwinding destroys it before the handler
        // and the later checks run.
        FileSizeLimit limit(4096);
        writeFavFile(target, many);
        ADD_FAILURE() << "no FileError";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "ファイル " + target.string() + " を作成できません。ファイルが大きすぎます。");
    }
    // The old content must be intact to the byte, which shows that the new text never went
    // directly into the target.
    EXPECT_EQ(slurp(target), old);
    EXPECT_EQ(dir.fileCount(), 1u);  // no temporary file left behind
}

}  // namespace
}  // namespace pigmix
