/*
 * Fills small sheets with rectangles and checks that they stay apart, stay inside, and give their
 * room back when removed. Both tests place pictures through fill(), which goes round a list of
 * sizes until insert() refuses one. Overlaps are judged on what slotOf() returns, not on the
 * placed rectangles, so that the margins count too. The second test needs its order: fill, empty
 * two rows, insert across them, then empty the rest.
 */
#include "engine/render/ShelfPacker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using engine::render::ShelfPacker;

namespace {

struct Size {
    int width, height;
};

// Fills the packer with the sizes in turn until one no longer fits; what was placed.
std::vector<ShelfPacker::Rect> fill(ShelfPacker& packer, const std::vector<Size>& sizes) {
    std::vector<ShelfPacker::Rect> placed;
    for (size_t i = 0;; ++i) {
        // The index wraps round the list, so only a refused insert ends the loop. The list must
        // not be empty, or the modulo divides by zero.
        const Size s = sizes[i % sizes.size()];
        const auto r = packer.insert(s.width, s.height);
        if (!r) return placed;
        EXPECT_EQ(r->width, s.width);
        EXPECT_EQ(r->height, s.height);
        placed.push_back(*r);
    }
}

// Edges that merely touch do not overlap: with a at x 0 and b at x 32, both 32 wide, b.x < a.x +
// a.width is 32 < 32, false.
bool overlap(const ShelfPacker::Rect& a, const ShelfPacker::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(ShelfPackerTest, PicturesKeepTheirMarginInsideTheSheetUntilItIsFull) {
    const std::vector<std::vector<Size>> mixes = {
        {{40, 12}},                                  // labels of one size
        {{30, 10}, {70, 14}, {12, 9}, {100, 30}},    // sizes that share shelves
        {{120, 50}, {8, 8}, {60, 20}, {128 - 4, 3}}, // a full-width picture among others
    };
    for (size_t m = 0; m < mixes.size(); ++m) {
        ShelfPacker packer(128, 128, 2);
        const auto placed = fill(packer, mixes[m]);
        ASSERT_GT(placed.size(), 3u) << m;
        int area = 0;
        for (size_t i = 0; i < placed.size(); ++i) {
            const ShelfPacker::Rect slot = packer.slotOf(placed[i]);
            area += slot.width * slot.height;
            EXPECT_GE(slot.x, 0) << m;
            EXPECT_GE(slot.y, 0) << m;
            EXPECT_LE(slot.x + slot.width, 128) << m;
            EXPECT_LE(slot.y + slot.height, 128) << m;
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(overlap(slot, packer.slotOf(placed[j]))) << m << " " << i << " " << j;
        }
        EXPECT_GT(area, 128 * 128 / 2) << m << ": a full sheet is mostly used";
        EXPECT_FALSE(packer.empty());
    }
    ShelfPacker packer(128, 128, 2);
    // With 2 on either side, 125 would need 129 of the 128 there are; the 124 tried below needs
    // exactly 128.
    EXPECT_FALSE(packer.insert(125, 10)) << "no room for the margin";
    EXPECT_FALSE(packer.insert(0, 10));
    EXPECT_TRUE(packer.insert(124, 124));
}

TEST(ShelfPackerTest, FreedShelvesAreUsedAgainAndJoin) {
    ShelfPacker packer(128, 128, 2);
    const auto small = fill(packer, {{28, 12}});
    ASSERT_FALSE(small.empty());
    // Emptying the second and third row makes room there for a picture taller than either.
    std::vector<int> rows;
    for (const auto& r : small)
        if (std::find(rows.begin(), rows.end(), r.y) == rows.end()) rows.push_back(r.y);
    ASSERT_GE(rows.size(), 4u);
    std::vector<ShelfPacker::Rect> kept;
    for (const auto& r : small) {
        if (r.y == rows[1] || r.y == rows[2])
            packer.remove(r);
        else
            kept.push_back(r);
    }
    // With its margins this needs a height of 30: one emptied row of 12 + 4 is too low, two joined
    // give 32.
    const auto tall = packer.insert(100, 26);
    ASSERT_TRUE(tall);
    EXPECT_EQ(tall->y, rows[1]);
    for (const auto& r : kept) EXPECT_FALSE(overlap(packer.slotOf(*tall), packer.slotOf(r)));
    EXPECT_FALSE(packer.insert(100, 26)) << "the rest is still taken";

    // All gone: the whole sheet is free again, and takes what it took at first.
    packer.remove(*tall);
    for (const auto& r : kept) packer.remove(r);
    EXPECT_TRUE(packer.empty());
    EXPECT_EQ(fill(packer, {{28, 12}}).size(), small.size());
}

} // namespace
