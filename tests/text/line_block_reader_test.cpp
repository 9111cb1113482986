/*
 * Checks LineBlockReader by comparing the lines found in its runs with the lines of the same text
 * split in one go, or with lists written out by hand. The reading cases write their text into a
 * fresh TempFolder and read it back through linesThroughBlocks with 4096-byte blocks. The last
 * case only constructs the reader and compares the error message.
 */
#include "text/line_block_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "text/file_io.h"
#include "text_test_support.h"

namespace pigmix {
namespace {

using text_test::errorOf;
using text_test::spit;
using TempFolder = text_test::TempFolder;

// The lines the reader's runs hold, split as the whole text would be.
std::vector<std::string> linesThroughBlocks(const std::filesystem::path& path,
                                            std::size_t blockSize) {
    LineBlockReader reader(path, blockSize);
    std::vector<std::string> lines;
    std::string_view run;
    while (reader.next(run)) {
        // Each line is copied, so the result outlives the reader and whatever memory the run
        // points into.
        forEachLine(run, [&](std::string_view line) { lines.emplace_back(line); });
    }
    return lines;
}

std::vector<std::string> linesOfWhole(const std::string& text) {
    std::vector<std::string> lines;
    for (auto line : splitLines(text)) lines.emplace_back(line);
    return lines;
}

TEST(LineBlockReader, RunsSplitIntoTheLinesOfTheWholeText) {
    // Small blocks, so that line ends of every kind, a CR LF among them, fall on block edges
    // and some lines are longer than a block.
    std::mt19937 random(7);
    const char* const ends[] = {"\r\n", "\n", "\r", "\r\r\n", "\n\r"};
    for (int round = 0; round < 20; ++round) {
        std::string text;
        while (text.size() < 40000) {
            // About one line in five may reach 11999 bytes, nearly three blocks; the others stay
            // below 40.
            const std::size_t length = random() % 5 == 0 ? random() % 12000 : random() % 40;
            text.append(length, static_cast<char>('a' + random() % 26));
            text += ends[random() % 5];
        }
        if (round % 2) text.resize(text.size() - 1);  // no final line end, or a lone CR
        TempFolder dir;
        spit(dir / "lines.txt", text);
        SCOPED_TRACE(round);
        EXPECT_EQ(linesThroughBlocks(dir / "lines.txt", 4096), linesOfWhole(text));
    }
}

TEST(LineBlockReader, CrLfOnTheBlockEdgeIsOneLineEnd) {
    // With blocks cut every 4096 bytes, 4095 puts the CR last in the first block and the LF first
    // in the second. 4094 keeps both in the first block, 4096 and 4097 both in the second.
    for (std::size_t at : {4094u, 4095u, 4096u, 4097u}) {
        std::string text(at, 'x');
        text += "\r\nafter\r\n";
        TempFolder dir;
        spit(dir / "edge.txt", text);
        EXPECT_EQ(linesThroughBlocks(dir / "edge.txt", 4096),
                  (std::vector<std::string>{std::string(at, 'x'), "after"}))
            << at;
    }
}

TEST(LineBlockReader, ANulEndsTheText) {
    // The NUL sits at offset 10003, past two full blocks, so the reader must stop after it has
    // already delivered text.
    std::string text(10000, 'a');
    text += "\nbc";
    text += '\0';
    text += "\nnever\n";
    TempFolder dir;
    spit(dir / "nul.txt", text);
    EXPECT_EQ(linesThroughBlocks(dir / "nul.txt", 4096),
              (std::vector<std::string>{std::string(10000, 'a'), "bc"}));
}

TEST(LineBlockReader, RefusesWhatReadFileBytesRefuses) {
    TempFolder dir;
    std::filesystem::create_directory(dir / "folder");
    for (const std::filesystem::path& path :
         {dir / "folder", dir / "none", std::filesystem::path("/dev/zero")}) {
        EXPECT_EQ(errorOf([&] { LineBlockReader reader(path); }),
                  "ファイル " + path.string() + " は開けません");
    }
}

}  // namespace
}  // namespace pigmix
