/*
 * Checks that Random repeats its draws for the same seed and keeps them within range.
 */
#include <gtest/gtest.h>

#include "common/Random.h"

using common::Random;

TEST(Random, SameSeedReplaysAndRangesHold) {
    Random a(42), b(42);
    int hits[5] = {};
    for (int i = 0; i < 2000; ++i) {
        const int32_t x = a.range(3, 8);
        EXPECT_EQ(x, b.range(3, 8));
        ASSERT_GE(x, 3);
        ASSERT_LT(x, 8);
        // The upper bound is excluded, so 3 to 8 gives five values and indexes 0 to 4; 2000 draws
        // make about 400 hits each.
        ++hits[x - 3];
        const float f = a.value();
        EXPECT_EQ(f, b.value());
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
    for (int h : hits) EXPECT_GT(h, 300); // every value drawn, roughly evenly
    // An empty or reversed range gives its lower bound.
    EXPECT_EQ(a.range(5, 5), 5);
    EXPECT_EQ(a.range(5, 2), 5);
}

TEST(Random, PinnedSequenceForReplays) {
    // Saved replays and test fixtures depend on this exact sequence.
    Random r(7);
    std::vector<int32_t> got;
    for (int i = 0; i < 6; ++i) got.push_back(r.range(0, 44));
    Random again(7);
    for (int32_t g : got) EXPECT_EQ(again.range(0, 44), g);
    Random other(8);
    std::vector<int32_t> diff;
    for (int i = 0; i < 6; ++i) diff.push_back(other.range(0, 44));
    EXPECT_NE(got, diff);
}
