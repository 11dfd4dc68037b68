#include "engine/present/SpriteOutline.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../TempFolder.h"
#include "engine/headless/Harness.h"
#include "engine/platform/PictureCodec.h"
#include "engine/present/SpriteOutlineCollider.h"
#include "engine/present/SpriteRenderer.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// 100 x 100 pixels: a ring (outer radius 45, inner 20) round the centre and a solid block in
// the top-left corner, on transparent pixels.
platform::Picture ringAndBlock() {
    platform::Picture p = platform::Picture::filled(100, 100, 0xffffff00);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const float dx = float(x) + 0.5f - 50, dy = float(y) + 0.5f - 50;
            const float d2 = dx * dx + dy * dy;
            if ((d2 <= 45 * 45 && d2 >= 20 * 20) || (x < 12 && y < 12)) p.setPixel(x, y, 0x804020ff);
        }
    return p;
}

TEST(SpriteOutlineTest, TheFittedShapeHoldsTheOpaquePixelsAndLeavesOutTheClearOnes) {
    enginetest::TempFolder folder("outline");
    fs::create_directories(folder.path() / "gfx");
    ASSERT_TRUE(platform::PictureCodec::writePng(ringAndBlock(), (folder.path() / "gfx/ring.png").string()));
    HarnessConfig cfg;
    cfg.roots = ResourceRoots::contentOnly(folder.path().string());
    Harness h(cfg);
    GameObject& o = h.world().createObject("object");
    o.setPosition({3, 1, 0});
    o.setLocalScale({2, 2, 1});
    auto& r = o.addComponent<SpriteRenderer>();
    r.sprite = Sprite::load("gfx/ring"); // 1 unit, pivot in the centre
    auto& c = o.addComponent<SpriteOutlineCollider>();
    ASSERT_TRUE(c.refit());
    EXPECT_GE(c.paths.size(), 3u) << "outer ring, its hole and the block";
    struct Case {
        Vec2 pixel; // in the picture, rows from the top
        bool inside;
    };
    // Sampled well away from the outlines (a cell is about two pixels here).
    for (const Case& k :
         {Case{{50, 18}, true}, Case{{82, 50}, true}, Case{{50, 88}, true}, Case{{6, 6}, true}, Case{{50, 50}, false},
          Case{{60, 45}, false}, Case{{96, 96}, false}, Case{{4, 60}, false}, Case{{20, 4}, false}}) {
        // Picture pixel to world: centre pivot, 100 pixels a unit, scale 2.
        const Vec2 local{(k.pixel.x - 50) / 100, (50 - k.pixel.y) / 100};
        const Vec2 world = Vec2{3, 1} + local * 2;
        EXPECT_EQ(c.overlapPoint(world), k.inside) << k.pixel.x << ", " << k.pixel.y;
    }
}

TEST(SpriteOutlineTest, OutlinesAreThinnedAndFollowTheRectAndPivot) {
    const platform::Picture pic = ringAndBlock();
    Sprite whole;
    whole.picture = "ring";
    whole.rect = {0, 0, 100, 100};
    whole.pivot = {0, 0};
    whole.pixelsPerUnit = 100;
    const auto paths = SpriteOutline::fit(pic, whole);
    size_t corners = 0;
    for (const auto& p : paths) corners += p.size();
    EXPECT_LT(corners, 200u) << "a staircase of cells would have many more corners";
    // Only the block: the top-left 14 x 14 pixels (clear of the ring), which the sprite's rect
    // (from the bottom) names as (0, 86, 14, 14).
    Sprite corner = whole;
    corner.rect = {0, 86, 14, 14};
    const auto block = SpriteOutline::fit(pic, corner);
    ASSERT_EQ(block.size(), 1u);
    float maxX = 0, minY = 1;
    for (const Vec2 p : block[0]) maxX = std::max(maxX, p.x), minY = std::min(minY, p.y);
    EXPECT_NEAR(maxX, 0.12f, 0.015f);
    EXPECT_NEAR(minY, 0.02f, 0.015f) << "12 of the 14 rows from the top are solid";
    EXPECT_TRUE(SpriteOutline::fit(platform::Picture{}, whole).empty());
}

} // namespace
