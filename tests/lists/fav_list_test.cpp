/*
 * Runs a FavList beside a plain vector of FavItem, giving both the same edits and comparing the
 * contents afterwards. The random test draws awkward texts from someItem under a fixed seed, so a
 * failure comes back on the next run. The others hold the list to a memory bound under repeated
 * replacing and check that a refused index leaves the contents alone.
 */
#include "lists/fav_list.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "list_test_support.h"

namespace pigmix {
namespace {

using Items = std::vector<FavItem>;

FavItem fav(std::string bg, std::string fg, std::string name) {
    return FavItem{ColorPair{std::move(bg), std::move(fg)}, std::move(name)};
}

FavItem someItem(std::mt19937& random) {
    // The number appended below means no name is empty, not even the one built from "". The
    // colours include upper-case, mixed-case, short and empty texts, which must come back equal to
    // what went in.
    static const std::string names[] = {"", "20030129_1011120123", "\x95\x5C\x8E\xA6\x81\x60",
                                        "say \"hi\", then", std::string(300, 'n')};
    static const std::string colors[] = {"#ffffff", "#ABCDEF", "#AbCdEf", "", "#12"};
    return fav(colors[random() % 5], colors[random() % 5],
               names[random() % 5] + std::to_string(random() % 1000));
}

TEST(FavList, EditsAndMovesMatchAVectorOfItems) {
    std::mt19937 random(9);
    FavList list;
    Items model;
    for (int i = 0; i < 3000; ++i) {
        const FavItem item = someItem(random);
        list.push_back(item);
        model.push_back(item);
    }
    for (int step = 0; step < 6000; ++step) {
        const std::size_t pos = random() % model.size();
        const std::size_t other = random() % model.size();
        const FavItem item = someItem(random);
        switch (random() % 6) {
            case 0:
                list.insert(other, item);
                model.insert(model.begin() + static_cast<std::ptrdiff_t>(other), item);
                break;
            case 1:
                list.erase(pos);
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(pos));
                break;
            case 2:
            case 3:  // replacing often, so the arena is rebuilt along the way
                list.replace(pos, item);
                model[pos] = item;
                break;
            case 4:
                list.swap(pos, other);
                std::swap(model[pos], model[other]);
                break;
            case 5: {
                // Here `other` is the row after the removal: moving 0 to 2 in a, b, c gives b, c,
                // a. As it is below the old size, the vector's insert position is at most its end.
                list.move(pos, other);
                const FavItem moved = model[pos];
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(pos));
                model.insert(model.begin() + static_cast<std::ptrdiff_t>(other), moved);
                break;
            }
        }
    }
    EXPECT_TRUE(test::sameItems(list.toVector(), model));
    // A favourite put back from the list's own texts.
    list.replace(0, list.at(1));
    model[0] = model[1];
    list.push_back(list.background(2).str(), list.textColor(2).str(), list.name(2));
    model.push_back(model[2]);
    EXPECT_TRUE(test::sameItems(list.toVector(), model));

    list.truncate(10);
    model.resize(10);
    EXPECT_TRUE(test::sameItems(list.toVector(), model));
    EXPECT_EQ(list, FavList(model));
}

TEST(FavList, ReplacedNamesDoNotPileUp) {
    FavList list;
    for (int i = 0; i < 10; ++i) list.push_back("#000000", "#ffffff", "start");
    for (int i = 0; i < 2000; ++i)
        list.replace(i % 10, fav("#000000", "#ffffff", std::string(1000, char('a' + i % 26))));
    // Row 3 was last replaced at i = 1993, since 1993 % 10 is 3, and 1993 % 26 is 17, so the name
    // is all 'r'.
    EXPECT_EQ(list.name(3), std::string(1000, char('a' + 1993 % 26)));
    // Ten live names of 1000 bytes; without rebuilding the arena it would hold two megabytes.
    EXPECT_LT(list.memoryBytes(), 300u << 10);
    // clear must give the memory back, not just set the size to zero.
    list.clear();
    EXPECT_EQ(list.memoryBytes(), 0u);
}

TEST(FavList, OutOfRangeIsRefused) {
    FavList list;
    list.push_back(fav("#000000", "#ffffff", "a"));
    EXPECT_THROW(list.at(1), std::out_of_range);
    EXPECT_THROW(list.erase(1), std::out_of_range);
    // With one item, row 1 is the end, and the end is refused as a target of move and swap too.
    EXPECT_THROW(list.move(0, 1), std::out_of_range);
    EXPECT_THROW(list.swap(0, 1), std::out_of_range);
    EXPECT_THROW(list.replace(1, fav("", "", "")), std::out_of_range);
    EXPECT_EQ(list.toVector(), (Items{fav("#000000", "#ffffff", "a")}));
}

}  // namespace
}  // namespace pigmix
