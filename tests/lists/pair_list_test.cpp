/*
 * Checks PairList against texts that fit its packed colour form and texts that do not, and against
 * a plain vector of ColorPair put through the same edits. color_code::pack decides which texts
 * count as odd, so oddCount can work out from the vector what otherTextCount should report.
 * someText feeds both sides from a generator with a fixed seed, so a failing run can be repeated.
 * The other tests cover index limits and memory use.
 */
#include "lists/pair_list.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "list_test_support.h"

namespace pigmix {
namespace {

using Pairs = std::vector<ColorPair>;

TEST(PairList, PacksOnlyTextsThatSpellBackTheSame) {
    struct {
        std::string text;
        bool packed;
    } cases[] = {
        {"#abcdef", true},
        {"#000000", true},
        {"#ABCDEF", true},  // upper case is remembered
        {"#12AB34", true},
        {"#12ab34", true},
        {"#AbCdEf", false},  // mixed case could not be told from either
        {"#aBcdef", false},
        {"#abcde", false},
        {"#abcdef0", false},
        {"abcdefg", false},
        {"0abcdef", false},
        {"#abcdeg", false},
        {"#abc def", false},
        {"", false},
        {"#", false},
        {std::string("#ab\0def", 7), false},
        {"#\x95\x5C\x8E\xA6\x81\x60", false},  // seven bytes, not hex
        {"\"#abcde", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        PairList list;
        list.push_back(c.text, "#ffffff");
        list.push_back("#010203", c.text);
        // Each text under test goes in once as a background and once as a text colour, and both
        // uses count: "#abcde" gives 2 although it is one text. The partners "#ffffff" and
        // "#010203" pack, so they add nothing.
        EXPECT_EQ(list.otherTextCount(), c.packed ? 0u : 2u);
        EXPECT_EQ(list.background(0).view(), c.text);
        EXPECT_EQ(list.textColor(1).view(), c.text);
        EXPECT_EQ(list.at(0), (ColorPair{c.text, "#ffffff"}));
        EXPECT_EQ(list.at(1), (ColorPair{"#010203", c.text}));
    }
}

TEST(PairList, EveryHexValueSpellsBackInBothCases) {
    PairList list;
    char lower[8], upper[8];
    // The step is 65793 + 7 = 65800, which gives 255 values from 0 to 16713200. The extra 7 keeps
    // the three colour bytes from staying equal, as they would with 0x010101 alone.
    for (unsigned v = 0; v < 0x1000000; v += 0x010101 + 7) {
        std::snprintf(lower, sizeof lower, "#%06x", v);
        std::snprintf(upper, sizeof upper, "#%06X", v);
        list.push_back(lower, upper);
    }
    EXPECT_EQ(list.otherTextCount(), 0u);
    std::size_t i = 0;
    for (unsigned v = 0; v < 0x1000000; v += 0x010101 + 7, ++i) {
        std::snprintf(lower, sizeof lower, "#%06x", v);
        std::snprintf(upper, sizeof upper, "#%06X", v);
        ASSERT_EQ(list.background(i).view(), lower);
        ASSERT_EQ(list.textColor(i).view(), upper);
    }
}

// Texts of every kind, the odd ones often enough that edits reuse and release their slots.
std::string someText(std::mt19937& random) {
    static const std::string odd[] = {"#AbCdEf",    "",
                                      "say \"hi\"", "\x95\x5C\x8E\xA6",
                                      "#12345",     "a rather longer text than fits in place"};
    if (random() % 3 == 0) return odd[random() % 6];
    char text[8];
    std::snprintf(text, sizeof text, random() % 5 ? "#%06x" : "#%06X",
                  static_cast<unsigned>(random() & 0xFFFFFF));
    return text;
}

// Counts texts, not pairs, so one pair adds 0, 1 or 2. Only the result of pack matters here; the
// value written to code is dropped.
std::size_t oddCount(const Pairs& model) {
    std::size_t n = 0;
    std::uint32_t code;
    for (const auto& p : model)
        n += !color_code::pack(p.background, code) + !color_code::pack(p.textColor, code);
    return n;
}

TEST(PairList, EditsMatchAVectorOfPairsAndReleaseTheTextsTheyDrop) {
    std::mt19937 random(5);
    PairList list;
    Pairs model;
    for (int i = 0; i < 10000; ++i) {
        ColorPair p{someText(random), someText(random)};
        list.push_back(p);
        model.push_back(p);
    }
    for (int step = 0; step < 4000; ++step) {
        // The range includes model.size() itself, a legal place to insert but not to erase,
        // replace or swap, so those cases test for it and do nothing. Adding 1 also keeps the
        // modulus above zero for an empty list.
        const std::size_t pos = random() % (model.size() + 1);
        const ColorPair p{someText(random), someText(random)};
        switch (random() % 6) {
            case 0:
                list.insert(pos, p);
                model.insert(model.begin() + static_cast<std::ptrdiff_t>(pos), p);
                break;
            case 1:
            case 2:
                if (pos < model.size()) {
                    list.erase(pos);
                    model.erase(model.begin() + static_cast<std::ptrdiff_t>(pos));
                }
                break;
            case 3:
                if (pos < model.size()) {
                    list.replace(pos, p);
                    model[pos] = p;
                }
                break;
            case 4: {
                const Pairs run(random() % 600, p);
                list.insertAll(pos, run);
                model.insert(model.begin() + static_cast<std::ptrdiff_t>(pos), run.begin(),
                             run.end());
                break;
            }
            case 5:
                if (pos < model.size()) {
                    const std::size_t other = random() % model.size();
                    list.swap(pos, other);
                    std::swap(model[pos], model[other]);
                }
                break;
        }
    }
    EXPECT_TRUE(test::sameItems(list.toVector(), model));
    // The vector is counted afresh, so a text that an edit dropped without releasing would leave
    // the list's count too high.
    EXPECT_EQ(list.otherTextCount(), oddCount(model));

    // The list must be cut first: resizing the model changes model.size(), and the list would then
    // be cut to a quarter.
    list.truncate(model.size() / 2);
    model.resize(model.size() / 2);
    EXPECT_TRUE(test::sameItems(list.toVector(), model));
    EXPECT_EQ(list.otherTextCount(), oddCount(model));

    PairList copy = list;
    copy.append(list);
    model.insert(model.end(), model.begin(), model.end());
    EXPECT_TRUE(test::sameItems(copy.toVector(), model));
    copy.append(copy);
    EXPECT_EQ(copy.size(), 2 * model.size());
}

TEST(PairList, OutOfRangeIsRefused) {
    PairList list;
    list.push_back("#000000", "#ffffff");
    EXPECT_THROW(list.at(1), std::out_of_range);
    EXPECT_THROW(list.erase(1), std::out_of_range);
    EXPECT_THROW(list.replace(1, {"#000000", "#000000"}), std::out_of_range);
    EXPECT_THROW(list.insert(2, {"#000000", "#000000"}), std::out_of_range);
    // Index 1 equals the size, so this insert appends, while index 2 above was refused. The
    // comparison below also shows that the refused calls changed nothing.
    list.insert(1, {"#111111", "#222222"});
    EXPECT_EQ(list.toVector(), (Pairs{{"#000000", "#ffffff"}, {"#111111", "#222222"}}));
}

TEST(PairList, EightBytesAnEntryAndClearGivesItAllBack) {
    PairList list;
    for (unsigned i = 0; i < 200000; ++i) {
        char text[8];
        std::snprintf(text, sizeof text, "#%06x", i * 83);
        list.push_back(text, text);
    }
    list.push_back("#AbCdEf", "not a colour at all, kept as read");
    // Eight bytes for each of the 200001 entries make 1600008, and the limit is 1800009. That
    // leaves less than one byte an entry for spare room and the odd pair; an array doubled to
    // 262144 entries would take 2097152 and fail.
    EXPECT_LT(list.memoryBytes(), list.size() * 9);
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.memoryBytes(), 0u);
    EXPECT_EQ(list.otherTextCount(), 0u);
}

}  // namespace
}  // namespace pigmix
