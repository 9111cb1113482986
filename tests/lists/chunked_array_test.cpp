/*
 * Applies the same edits to a chunked list of ints and to a plain vector, then compares the two.
 * The comparison goes through both ways of reading the list, by chunk and by index, so a fault in
 * one cannot hide behind the other. Random positions come from fixed seeds, which makes a failing
 * run repeatable. Further tests bound the memory the list reports when it is full, thinned out,
 * cleared or short.
 */
#include "lists/chunked_array.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace pigmix {
namespace {

using Array = ChunkedArray<int>;
// Test sizes are multiples of this, so edits keep crossing chunk borders if the chunk size
// changes.
constexpr std::size_t kChunk = Array::kChunkSize;

std::vector<int> contents(const Array& a) {
    std::vector<int> out;
    a.forEachChunk([&](const int* v, std::size_t n) { out.insert(out.end(), v, v + n); });
    return out;
}

// Index access agrees with the chunk walk, and both with the model.
void expectSame(const Array& a, const std::vector<int>& model) {
    // The size is checked first, so that the index reads below stay in range. A failed ASSERT
    // leaves only this helper, not the test that called it.
    ASSERT_EQ(a.size(), model.size());
    ASSERT_EQ(contents(a), model);
    // The stride keeps index reads to about 500 a call: a list of 400 is read at each position,
    // one of 3000 at every seventh. The last element is read separately because the stride can
    // step over it.
    for (std::size_t i = 0; i < model.size(); i += 1 + model.size() / 500)
        ASSERT_EQ(a[i], model[i]) << i;
    if (!model.empty()) ASSERT_EQ(a[model.size() - 1], model.back());
}

TEST(ChunkedArray, EditsAnywhereMatchAPlainVector) {
    std::mt19937 random(11);
    Array a;
    std::vector<int> model;
    int next = 0;
    for (int i = 0; i < 3 * static_cast<int>(kChunk); ++i) {
        a.push_back(next);
        model.push_back(next++);
    }
    expectSame(a, model);
    for (int step = 0; step < 3000; ++step) {
        // The position may equal the size, which is a valid place to insert but not to erase or
        // assign. Those cases check for it and skip the step.
        const std::size_t pos = model.empty() ? 0 : random() % (model.size() + 1);
        switch (random() % 8) {
            case 0:
            case 1:
            case 2:
                a.insert(pos, next);
                model.insert(model.begin() + static_cast<std::ptrdiff_t>(pos), next++);
                break;
            case 3:
            case 4:
            case 5:
                if (pos < model.size()) {
                    a.erase(pos);
                    model.erase(model.begin() + static_cast<std::ptrdiff_t>(pos));
                }
                break;
            case 6: {  // a run of up to two chunks, anywhere
                // The count runs from 0 to 2 * kChunk + 2, so an empty run and one slightly longer
                // than two chunks are both possible.
                const std::size_t count = random() % (2 * kChunk + 3);
                std::vector<int> run(count);
                for (int& v : run) v = next++;
                a.insertGenerated(pos, count, [&](std::size_t k) { return run[k]; });
                model.insert(model.begin() + static_cast<std::ptrdiff_t>(pos), run.begin(),
                             run.end());
                break;
            }
            case 7:
                if (pos < model.size()) {
                    a[pos] = -next;
                    model[pos] = -next++;
                }
                break;
        }
        if (step % 100 == 0) expectSame(a, model);
    }
    expectSame(a, model);
    // Cutting to a third will usually end inside a chunk. The append that follows shows that the
    // list can still grow from there.
    a.truncate(model.size() / 3);
    model.resize(model.size() / 3);
    expectSame(a, model);
    a.push_back(1);
    model.push_back(1);
    expectSame(a, model);
}

TEST(ChunkedArray, ClearAndThinningGiveMemoryBack) {
    Array a;
    for (std::size_t i = 0; i < 30 * kChunk; ++i) a.push_back(int(i));
    const std::size_t full = a.memoryBytes();
    // The bound allows a tenth on top of the bare ints for bookkeeping and spare room.
    EXPECT_LE(full, 30 * kChunk * sizeof(int) * 11 / 10);

    // Erasing nearly everything from all over the list leaves few, fuller chunks.
    std::mt19937 random(3);
    std::vector<int> model = contents(a);
    while (model.size() > 1000) {
        const std::size_t pos = random() % model.size();
        a.erase(pos);
        model.erase(model.begin() + static_cast<std::ptrdiff_t>(pos));
    }
    expectSame(a, model);
    EXPECT_LT(a.memoryBytes(), full / 10);

    a.clear();
    // A cleared list must report no memory at all and still accept a new element.
    EXPECT_EQ(a.size(), 0u);
    EXPECT_EQ(a.memoryBytes(), 0u);
    a.push_back(5);
    expectSame(a, {5});
}

TEST(ChunkedArray, AShortListHoldsLittle) {
    Array a;
    for (int i = 0; i < 20; ++i) a.push_back(i);
    // With four-byte ints the values take 80 bytes, so the bound leaves room for growth but not
    // for a large block reserved up front.
    EXPECT_LT(a.memoryBytes(), 1024u);
}

}  // namespace
}  // namespace pigmix
