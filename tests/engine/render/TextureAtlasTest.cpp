// Pictures packed into an atlas draw exactly as they do from textures of their own.
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"

using namespace engine::render;

namespace {

// Draws tile07 as a sprite and tile08 as a two-triangle mesh.
engine::platform::Picture drawTiles(Renderer& r) {
    r.clear(Color::black());
    SpriteDraw s;
    s.texture = r.textures().get("gfx/tile/tile07");
    EXPECT_NE(s.texture, nullptr);
    if (!s.texture) return {};
    s.x = 60, s.y = 70, s.width = 85, s.height = 110;
    r.drawSprite(s);
    const Texture* t8 = r.textures().get("gfx/tile/tile08");
    const MeshVertex v[4] = {{130, 20, 0, 0, {}}, {215, 20, 1, 0, {}}, {130, 130, 0, 1, {}}, {215, 130, 1, 1, {}}};
    const int idx[6] = {0, 1, 2, 2, 1, 3};
    r.drawMesh(t8, v, idx);
    return r.readPixels();
}

TEST(TextureAtlasTest, AFolderSharesOneTextureAndDrawsLikeSeparatePictures) {
    auto plain = Renderer::createOffscreen(240, 140);
    auto packed = Renderer::createOffscreen(240, 140);
    ASSERT_TRUE(plain && packed);
    packed->textures().setAtlasFolders({"gfx/tile/"});
    const auto a = drawTiles(*plain);
    const auto b = drawTiles(*packed);
    EXPECT_EQ(plain->textures().atlasCount(), 0u);
    ASSERT_EQ(packed->textures().atlasCount(), 1u);
    const Texture* t7 = packed->textures().get("gfx/tile/tile07");
    const Texture* t8 = packed->textures().get("gfx/tile/tile08");
    EXPECT_EQ(t7->sdl(), t8->sdl());
    EXPECT_NE(t7->offsetX() + t7->offsetY() * 10000, t8->offsetX() + t8->offsetY() * 10000);
    EXPECT_EQ(t7->gameWidth(), plain->textures().get("gfx/tile/tile07")->gameWidth());
    ASSERT_EQ(a.rgba.size(), b.rgba.size());
    int differing = 0, inked = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) {
        if (std::abs(int(a.rgba[i]) - int(b.rgba[i])) > 2) ++differing;
        if (a.rgba[i] > 40) ++inked;
    }
    EXPECT_GT(inked, 10000) << "both pictures were drawn";
    EXPECT_EQ(differing, 0);
}

} // namespace
