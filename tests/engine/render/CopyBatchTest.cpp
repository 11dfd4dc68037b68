#include "engine/render/CopyBatch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

using engine::render::CopyBatch;

namespace {

// Stand-ins for pictures: never looked into, only told apart.
SDL_Texture* picture(int n) {
    static char pictures[8];
    return reinterpret_cast<SDL_Texture*>(&pictures[n]);
}

// An output of pixel values painted by copies: a copy that replaces sets the texel's value, one
// that blends mixes it into what is there, so that the order of the blends shows.
struct Output {
    int width, height;
    std::vector<uint64_t> pixels;
    int64_t painted = 0;
    Output(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h), 1) {}
    void paint(const CopyBatch::Copy& c) {
        for (int y = c.y; y < c.y + c.height; ++y)
            for (int x = c.x; x < c.x + c.width; ++x) {
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                const uint64_t texel = uint64_t(reinterpret_cast<uintptr_t>(c.texture)) * 1000003u +
                                       uint64_t(c.srcX + x - c.x) * 1009u + uint64_t(c.srcY + y - c.y);
                uint64_t& p = pixels[size_t(y) * size_t(width) + size_t(x)];
                p = c.blend ? p * 31u + texel : texel;
                ++painted;
            }
    }
};

} // namespace

TEST(CopyBatchTest, WhatGoesOutPaintsThePixelsOfTheWholeBatchWithLess) {
    // Stacks of overlapping copies, some blending, some past the output's edges, on outputs
    // whose sides are not whole cells: the pieces given out paint the very pixels of every copy
    // painted in order, and leave out what later copies cover.
    struct Case {
        int width, height, copies;
        unsigned seed;
    };
    for (const Case& k : {Case{61, 45, 40, 1}, Case{64, 48, 120, 2}, Case{33, 70, 50, 3}, Case{200, 9, 60, 4}}) {
        SCOPED_TRACE(k.seed);
        std::mt19937 random(k.seed);
        const auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
        CopyBatch batch;
        Output whole(k.width, k.height), cut(k.width, k.height);
        for (int i = 0; i < k.copies; ++i) {
            CopyBatch::Copy c{picture(between(0, 7)), between(0, 50), between(0, 50), between(-12, k.width),
                              between(-12, k.height), between(1, 30), between(1, 30), between(0, 2) == 0};
            whole.paint(c);
            batch.add(c);
        }
        for (const CopyBatch::Copy& c : batch.take(k.width, k.height)) {
            EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.x + c.width <= k.width && c.y + c.height <= k.height);
            cut.paint(c);
        }
        EXPECT_EQ(whole.pixels, cut.pixels);
        EXPECT_LT(cut.painted, whole.painted) << "nothing covered was left out";
        EXPECT_TRUE(batch.empty());
    }
}

TEST(CopyBatchTest, ACopyIsCutOnlyWhereALaterOneReplacesThePixels) {
    // A tile over a background: the background keeps a frame around the tile; a blended copy
    // over the tile hides nothing; a copy under it from before the background is gone whole.
    CopyBatch batch;
    batch.add({picture(2), 0, 0, 4, 4, 4, 4, false}); // under the background: hidden
    batch.add({picture(0), 0, 0, 0, 0, 40, 32, false});
    batch.add({picture(1), 3, 5, 8, 8, 16, 16, false});
    batch.add({picture(3), 0, 0, 10, 10, 4, 4, true});
    const std::vector<CopyBatch::Copy> out = batch.take(40, 32);
    int64_t background = 0;
    for (const CopyBatch::Copy& c : out) {
        EXPECT_NE(c.texture, picture(2));
        if (c.texture != picture(0)) continue;
        background += int64_t(c.width) * c.height;
        // Each part takes its texels from where it lands.
        EXPECT_EQ(c.srcX, c.x);
        EXPECT_EQ(c.srcY, c.y);
    }
    EXPECT_EQ(background, 40 * 32 - 16 * 16);
    ASSERT_GE(out.size(), 3u);
    EXPECT_EQ(out[out.size() - 2].texture, picture(1));
    EXPECT_EQ(out[out.size() - 2].width, 16);
    EXPECT_EQ(out[out.size() - 2].srcX, 3);
    EXPECT_EQ(out.back().texture, picture(3));
}

TEST(CopyBatchTest, BatchesThatComeAgainGetTheirOwnPiecesAndAMovedOneNew) {
    // A frame sends out two batches (a board, then a window's pictures), and a still frame the
    // same two again; then the tile moves half off the output.
    const auto batch = [](CopyBatch& b, int tileX) {
        b.add({picture(0), 0, 0, 0, 0, 40, 32, false});
        b.add({picture(1), 0, 0, tileX, 8, 16, 16, false});
        int64_t background = 0;
        for (const CopyBatch::Copy& c : b.take(40, 32))
            if (c.texture == picture(0)) background += int64_t(c.width) * c.height;
        return background;
    };
    CopyBatch b;
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(batch(b, 8), 40 * 32 - 16 * 16);
        EXPECT_EQ(batch(b, 16), 40 * 32 - 16 * 16);
    }
    EXPECT_EQ(batch(b, 32), 40 * 32 - 8 * 16);
}
