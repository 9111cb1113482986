// The hand-off exports of a list long enough to be written in slices on several threads: every
// entry in list order, the left-out ones where they stood, nothing doubled or lost.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "core/color.h"
#include "export/handoff_export.h"
#include "export_test_support.h"
#include "lists/pair_list.h"

namespace pigmix {
namespace {

constexpr std::size_t kEntries = 200'003;  // several slices per thread, and a ragged end

PairList longList() {
    PairList list;
    for (std::size_t i = 0; i < kEntries; ++i) {
        const auto v = static_cast<ColorValue>(i * 83);
        list.push_back(i % 1000 == 999 ? "no colour" : "#" + colorToHex(v & 0xFFFFFF),
                       "#" + colorToHex(~v & 0xFFFFFF));
    }
    return list;
}

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(HandoffExport, ALongListIsWrittenWholeAndInOrderInEveryLineFormat) {
    testing::TempFolder folder;
    const PairList list = longList();
    for (const HandoffFormat format : {HandoffFormat::CssVariables, HandoffFormat::GimpPalette}) {
        SCOPED_TRACE(static_cast<int>(format));
        HandoffOptions options;
        options.format = format;
        options.paletteName = "long";
        const auto path = folder / "long.out";
        const HandoffReport report = exportHandoff(path, options, list);
        EXPECT_EQ(report.notColors, kEntries / 1000);
        std::istringstream lines(readAll(path));
        std::string line;
        std::size_t next = 0;  // the entry whose lines come next
        while (std::getline(lines, line)) {
            const bool left = line.find("left out: not a color") != std::string::npos;
            const bool background = line.find("background") != std::string::npos;
            if (!left && !background) continue;
            ASSERT_LT(next, kEntries) << line;
            const auto v = static_cast<ColorValue>(next * 83);
            if (next % 1000 == 999) {
                ASSERT_TRUE(left) << next << ": " << line;
                EXPECT_NE(line.find(" " + std::to_string(next + 1) + " "), std::string::npos) << line;
            } else if (format == HandoffFormat::CssVariables) {
                ASSERT_EQ(line, "  --pair-" + std::to_string(next + 1) + "-background: #" +
                                    colorToHex(v & 0xFFFFFF) + ";");
            } else {
                char expected[64];
                std::snprintf(expected, sizeof expected, "%3d %3d %3d\t%zu background",
                              redOf(v), greenOf(v), blueOf(v), next + 1);
                ASSERT_EQ(line, expected);
            }
            ++next;
        }
        EXPECT_EQ(next, kEntries);
    }
}

TEST(HandoffExport, ALongListGivesEveryEntryOneSwatchGroup) {
    testing::TempFolder folder;
    HandoffOptions options;
    options.format = HandoffFormat::AdobeSwatches;
    const auto path = folder / "long.ase";
    exportHandoff(path, options, longList());
    const std::string bytes = readAll(path);
    // Each written entry is a group start, two colours and a group end; walk the blocks.
    std::size_t at = 12, groups = 0, colours = 0;
    while (at + 6 <= bytes.size()) {
        const auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
        const unsigned type = b(at) << 8 | b(at + 1);
        const std::size_t length = std::size_t(b(at + 2)) << 24 | b(at + 3) << 16 | b(at + 4) << 8 | b(at + 5);
        groups += type == 0xC001;
        colours += type == 0x0001;
        at += 6 + length;
    }
    EXPECT_EQ(at, bytes.size());
    const std::size_t written = kEntries - kEntries / 1000;
    EXPECT_EQ(groups, written);
    EXPECT_EQ(colours, 2 * written);
    const std::size_t declared = std::size_t(static_cast<unsigned char>(bytes[8])) << 24 |
                                 static_cast<unsigned char>(bytes[9]) << 16 |
                                 static_cast<unsigned char>(bytes[10]) << 8 |
                                 static_cast<unsigned char>(bytes[11]);
    EXPECT_EQ(declared, 4 * written);
}

}  // namespace
}  // namespace pigmix
