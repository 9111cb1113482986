#include "lists/shown_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace pigmix {
namespace {

// The plain model: the list's rows each with a shown flag.
struct Model {
    std::vector<bool> shown;
    std::vector<std::uint32_t> rows() const {
        std::vector<std::uint32_t> r;
        for (std::uint32_t i = 0; i < shown.size(); ++i)
            if (shown[i]) r.push_back(i);
        return r;
    }
};

void expectSame(const ShownRows& rows, const Model& model, std::mt19937& random) {
    const std::vector<std::uint32_t> expected = model.rows();
    ASSERT_EQ(rows.toVector(), expected);
    ASSERT_EQ(rows.size(), expected.size());
    for (int probe = 0; probe < 20 && !expected.empty(); ++probe) {
        const std::size_t index = random() % expected.size();
        ASSERT_EQ(rows.at(index), expected[index]);
    }
    for (int probe = 0; probe < 20 && !model.shown.empty(); ++probe) {
        const auto row = static_cast<std::uint32_t>(random() % (model.shown.size() + 1));
        const auto before = static_cast<std::size_t>(
            std::lower_bound(expected.begin(), expected.end(), row) - expected.begin());
        ASSERT_EQ(rows.countBefore(row), before) << row;
        const bool shown = row < model.shown.size() && model.shown[row];
        ASSERT_EQ(rows.indexOf(row), shown ? std::optional<std::size_t>(before) : std::nullopt);
    }
}

TEST(ShownRows, FollowsInsertsRemovalsAndToggles) {
    for (std::uint32_t seed : {1u, 2u}) {
        std::mt19937 random(seed);
        Model model;
        model.shown.resize(30000);
        for (std::size_t i = 0; i < model.shown.size(); ++i) model.shown[i] = random() % 3 != 0;
        ShownRows rows(model.rows());
        expectSame(rows, model, random);
        for (int step = 0; step < 3000; ++step) {
            const std::size_t n = model.shown.size();
            switch (random() % 4) {
                case 0: {  // a row or a batch put in (often at the end)
                    const auto row = static_cast<std::uint32_t>(random() % 4 == 0 ? n : random() % (n + 1));
                    const std::uint32_t count = random() % 5 == 0 ? 1 + random() % 20000 : 1 + random() % 3;
                    std::vector<std::uint32_t> shown;
                    std::vector<bool> flags(count);
                    for (std::uint32_t k = 0; k < count; ++k) {
                        flags[k] = random() % 2;
                        if (flags[k]) shown.push_back(row + k);
                    }
                    model.shown.insert(model.shown.begin() + row, flags.begin(), flags.end());
                    rows.listInserted(row, count, shown);
                    break;
                }
                case 1: {  // a row or a block taken out
                    if (n == 0) break;
                    const auto row = static_cast<std::uint32_t>(random() % n);
                    const auto count = static_cast<std::uint32_t>(
                        std::min<std::size_t>(n - row, random() % 6 == 0 ? 1 + random() % 9000 : 1));
                    model.shown.erase(model.shown.begin() + row, model.shown.begin() + row + count);
                    rows.listRemoved(row, count);
                    break;
                }
                default: {  // an amended row passes or fails now
                    if (n == 0) break;
                    const auto row = static_cast<std::uint32_t>(random() % n);
                    const bool shown = random() % 2;
                    model.shown[row] = shown;
                    rows.setShown(row, shown);
                    break;
                }
            }
            if (step % 100 == 0) expectSame(rows, model, random);
        }
        expectSame(rows, model, random);
    }
}

TEST(ShownRows, EmptyAndFromNothing) {
    ShownRows rows;
    EXPECT_EQ(rows.size(), 0u);
    EXPECT_EQ(rows.countBefore(5), 0u);
    EXPECT_EQ(rows.indexOf(0), std::nullopt);
    rows.listRemoved(0, 3);
    rows.setShown(7, true);
    rows.setShown(2, true);
    rows.listInserted(0, 2, {0});
    EXPECT_EQ(rows.toVector(), (std::vector<std::uint32_t>{0, 4, 9}));
    rows.listRemoved(0, 10);
    EXPECT_TRUE(rows.empty());
}

}  // namespace
}  // namespace pigmix
