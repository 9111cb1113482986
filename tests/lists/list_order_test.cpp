#include "lists/list_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "lists/fav_list.h"
#include "lists/pair_list.h"

namespace pigmix {
namespace {

std::string hexText(std::uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", rgb & 0xFFFFFF);
    return text;
}

// The sort as written: std::stable_sort on the keys, entries without one last.
std::vector<std::uint32_t> stableSortModel(const std::vector<ColorPair>& entries, ListOrder order) {
    std::vector<std::optional<double>> keys;
    for (const ColorPair& entry : entries) {
        ColorValue background = 0, text = 0;
        keys.push_back(entryColors(entry.background, entry.textColor, background, text)
                           ? listOrderKey(order, background, text)
                           : std::nullopt);
    }
    std::vector<std::uint32_t> indices(entries.size());
    std::iota(indices.begin(), indices.end(), 0u);
    std::stable_sort(indices.begin(), indices.end(), [&](std::uint32_t a, std::uint32_t b) {
        const std::optional<double>&ka = keys[a], &kb = keys[b];
        if (!ka || !kb) return ka.has_value() && !kb.has_value();
        return *ka < *kb;
    });
    return indices;
}

// Random entries from a small palette (many equal keys) or from the whole cube, with some
// texts that are no colours.
std::vector<ColorPair> randomEntries(std::size_t count, std::uint32_t seed, int palette) {
    std::mt19937 random(seed);
    std::vector<std::uint32_t> colors(static_cast<std::size_t>(palette));
    for (std::uint32_t& c : colors) c = random() & 0xFFFFFF;
    std::vector<ColorPair> entries;
    for (std::size_t i = 0; i < count; ++i) {
        const auto pick = [&] {
            return palette ? colors[random() % colors.size()] : random() & 0xFFFFFF;
        };
        ColorPair entry{hexText(pick()), hexText(pick())};
        if (random() % 50 == 0) entry.textColor = "xyz";
        if (random() % 70 == 0) entry.background = "#12";
        if (random() % 60 == 0) entry.background = "#ABCDEF";  // upper case reads the same
        entries.push_back(entry);
    }
    return entries;
}

constexpr ListOrder kOrders[] = {ListOrder::RatioAscending, ListOrder::RatioDescending,
                                 ListOrder::Lightness, ListOrder::Hue};

TEST(ListOrder, KeysFollowThePublishedOklchValues) {
    // CSS Color 4's OKLCH of the sRGB primaries; white is L 1 with no hue.
    const struct {
        const char* color;
        double L, hue;
    } cases[] = {
        {"#ff0000", 0.627955, 29.2339},
        {"#00ff00", 0.866440, 142.4953},
        {"#0000ff", 0.452014, 264.0520},
    };
    for (const auto& c : cases) {
        const ColorValue color = hexToColor(c.color);
        EXPECT_NEAR(*listOrderKey(ListOrder::Lightness, color, 0), c.L, 1e-5) << c.color;
        EXPECT_NEAR(*listOrderKey(ListOrder::Hue, color, 0), c.hue, 1e-3) << c.color;
    }
    // Greys have no hue and come before every hue; the ratio keys are the contrast ratio.
    for (const char* grey : {"#000000", "#808080", "#ffffff"})
        EXPECT_EQ(*listOrderKey(ListOrder::Hue, hexToColor(grey), 0), -1.0) << grey;
    EXPECT_GT(*listOrderKey(ListOrder::Hue, hexToColor("#808081"), 0), 0.0);
    EXPECT_NEAR(*listOrderKey(ListOrder::RatioAscending, 0xFFFFFF, 0x767676), 4.5422, 1e-4);
    EXPECT_NEAR(*listOrderKey(ListOrder::RatioDescending, 0xFFFFFF, 0x767676), -4.5422, 1e-4);
}

TEST(ListOrder, IsTheStableSortOfTheKeys) {
    const struct {
        std::size_t count;
        int palette;
        unsigned threads;
    } cases[] = {
        {0, 0, 1},      {1, 0, 1},       {7, 3, 1},     {5000, 0, 1}, {5000, 12, 1},
        {200000, 0, 4}, {200000, 40, 3}, {90000, 1, 2},  // one pair: a group of 90 000 equal keys
                                                         // keeps the list's order
    };
    for (const auto& c : cases) {
        const std::vector<ColorPair> entries = randomEntries(c.count, 7, c.palette);
        const PairList list(entries);
        for (ListOrder order : kOrders) {
            SortProgress progress;
            ASSERT_EQ(sortedOrder(list, order, &progress, c.threads),
                      stableSortModel(entries, order))
                << c.count << " entries, palette " << c.palette << ", order "
                << static_cast<int>(order);
            EXPECT_EQ(progress.done, progress.total);
        }
    }
}

TEST(ListOrder, LargeGroupsOfNearlyEqualKeysAreSplitAgain) {
    // Shades of pure red share one hue up to rounding: 200 000 entries in one bucket whose keys
    // differ in the last digits, with dark greys (no hue) among them.
    std::mt19937 random(3);
    std::vector<ColorPair> entries;
    for (int i = 0; i < 200000; ++i) {
        const std::uint32_t shade = 1 + random() % 255;
        entries.push_back({hexText(random() % 9 ? shade << 16 : shade * 0x010101), "#ffffff"});
    }
    const PairList list(entries);
    for (ListOrder order : kOrders)
        ASSERT_EQ(sortedOrder(list, order, nullptr, 2), stableSortModel(entries, order));
}

TEST(ListOrder, FavouritesSortByTheirColours) {
    std::vector<FavItem> items;
    for (const ColorPair& pair : randomEntries(3000, 9, 0)) items.push_back({pair, "name"});
    std::vector<ColorPair> colors;
    for (const FavItem& item : items) colors.push_back(item.colors);
    const FavList list(items);
    for (ListOrder order : kOrders)
        ASSERT_EQ(sortedOrder(list, order, nullptr, 2), stableSortModel(colors, order));
}

TEST(ListOrder, ArrangedAndBackGivesTheSortedListAndTheOriginal) {
    std::vector<ColorPair> entries = randomEntries(20000, 5, 0);
    PairList list(entries);
    // Chunks no longer all full: the list as edits leave it.
    for (std::size_t at : {17u, 4096u, 9000u, 12345u}) {
        list.erase(at);
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
    }
    list.insert(5000, entries[3]);
    entries.insert(entries.begin() + 5000, entries[3]);
    const std::vector<std::uint32_t> order = sortedOrder(list, ListOrder::Hue);
    EXPECT_FALSE(isIdentityOrder(order));
    for (unsigned threads : {1u, 4u}) {
        SCOPED_TRACE(threads);
        PairList sorted = list;
        sorted.adopt(list.arranged(order, false, threads));
        for (std::size_t i = 0; i < entries.size(); ++i)
            ASSERT_EQ(sorted[i], entries[order[i]]) << i;
        PairList back = sorted;
        back.adopt(sorted.arranged(order, true, threads));
        EXPECT_EQ(back.toVector(), entries);
        // Texts kept as read (no colours, upper case) come back byte for byte.
        EXPECT_GT(back.otherTextCount(), 0u);
    }
    EXPECT_THROW(list.arranged({1, 0}, false), std::invalid_argument);
    EXPECT_THROW(list.adopt(PairList().arranged({}, false)), std::invalid_argument);
}

TEST(ListOrder, FavouritesArrangedKeepTheirNames) {
    std::vector<FavItem> items;
    int n = 0;
    for (const ColorPair& pair : randomEntries(9000, 4, 0))
        items.push_back({pair, "name " + std::to_string(n++)});
    FavList list(items);
    const std::vector<std::uint32_t> order = sortedOrder(list, ListOrder::Lightness);
    FavList sorted = list;
    sorted.adopt(list.arranged(order, false, 3));
    for (std::size_t i = 0; i < items.size(); ++i) ASSERT_EQ(sorted[i], items[order[i]]) << i;
    sorted.adopt(sorted.arranged(order, true, 3));
    EXPECT_EQ(sorted.toVector(), items);
}

}  // namespace
}  // namespace pigmix
