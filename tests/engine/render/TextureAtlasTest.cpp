// Pictures packed into an atlas draw exactly as they do from textures of their own.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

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

TEST(TextureAtlasTest, OnlyTheFolderOfAPictureInUseIsPacked) {
    // The game's two tile sets are folders of their own: a board of high-contrast tiles packs
    // that set alone, and the marks drawn over tiles (selection, hint) stay pictures of their own.
    auto r = Renderer::createOffscreen(64, 64);
    ASSERT_TRUE(r);
    r->textures().setAtlasFolders({"gfx/tile/", "gfx/tile_contrast/"});
    const Texture* face = r->textures().get("gfx/tile_contrast/tile07");
    ASSERT_NE(face, nullptr);
    ASSERT_EQ(r->textures().atlasCount(), 1u);
    EXPECT_EQ(r->textures().size(), 45u) << "the 44 faces and the hidden face of the one set";
    EXPECT_EQ(face->sdl(), r->textures().get("gfx/tile_contrast/unknown")->sdl());
    ASSERT_NE(r->textures().get("gfx/tile_mark/select"), nullptr);
    EXPECT_EQ(r->textures().atlasCount(), 1u);
    EXPECT_EQ(r->textures().size(), 46u);
    // The other set is packed only once it is drawn.
    const Texture* standard = r->textures().get("gfx/tile/tile07");
    ASSERT_NE(standard, nullptr);
    EXPECT_NE(standard->sdl(), face->sdl());
    EXPECT_EQ(r->textures().atlasCount(), 2u);
    const size_t both = r->textures().size();

    // Released, a set's pictures and its atlas go, and the rest stays; drawn again, the set is
    // packed again.
    r->textures().releaseUnder("gfx/tile_contrast/");
    EXPECT_EQ(r->textures().atlasCount(), 1u);
    EXPECT_EQ(r->textures().size(), both - 45);
    ASSERT_NE(r->textures().get("gfx/tile_contrast/tile07"), nullptr);
    EXPECT_EQ(r->textures().atlasCount(), 2u);
    EXPECT_EQ(r->textures().size(), both);
}

} // namespace

namespace {

// Ten tiles a frame at 60 x 77.6 output pixels: smaller than the pictures, none of their levels.
void drawBoard(Renderer& r, float width, float tint = 1) {
    r.clear(Color::black());
    for (int i = 0; i < 10; ++i) {
        SpriteDraw s;
        char name[32];
        std::snprintf(name, sizeof name, "gfx/tile/tile%02d", 1 + i);
        s.texture = r.textures().get(name);
        ASSERT_NE(s.texture, nullptr);
        s.x = 40.0f + float(i % 5) * 70.0f + 0.3f, s.y = 50.0f + float(i / 5) * 90.0f;
        s.width = width, s.height = width * 440.0f / 340.0f;
        s.color = Color{tint, tint, tint, 1};
        r.drawSprite(s);
    }
}

TEST(TextureAtlasTest, PicturesDrawnAtOneSizeForAWhileGetCopiesOfThatSize) {
    auto r = Renderer::createOffscreen(400, 200);
    ASSERT_NE(r, nullptr);
    double now = 100;
    r->textures().setClock([&now] { return now; });
    r->textures().setAtlasFolders({"gfx/tile/"});
    drawBoard(*r, 60);
    const auto smooth = r->readPixels();
    r->present();
    const Texture* tile = r->textures().get("gfx/tile/tile03");
    EXPECT_TRUE(r->textures().wantsRepaint()) << "a size is settling";
    EXPECT_EQ(tile->sized(), nullptr);
    // The size holds: after a quarter of a second the copies are made on the worker and
    // taken at the end of the next frame; then the repaints stop.
    const auto frames = [&](int n, float width) {
        for (int frame = 0; frame < n; ++frame) {
            now += 0.1;
            drawBoard(*r, width);
            r->present();
        }
    };
    frames(3, 60);
    EXPECT_TRUE(r->textures().wantsRepaint()) << "being made";
    r->textures().waitForCopies();
    frames(1, 60);
    ASSERT_NE(tile->sized(), nullptr);
    EXPECT_EQ(tile->sized()->width(), 60);
    EXPECT_EQ(tile->sized()->height(), 78);
    EXPECT_FALSE(r->textures().wantsRepaint());
    drawBoard(*r, 60);
    const auto sharp = r->readPixels();
    // The copies show the same tiles: close to the smoothly stretched picture everywhere.
    double total = 0;
    for (size_t i = 0; i < sharp.rgba.size(); ++i) total += std::abs(int(sharp.rgba[i]) - int(smooth.rgba[i]));
    EXPECT_LT(total / double(sharp.rgba.size()), 6.0);
    EXPECT_GT(total, 0.0) << "drawn from the copies, not the stretched picture";

    // A size that keeps changing (a zoom) makes nothing; the old copies stay until one holds.
    for (int frame = 0; frame < 6; ++frame) frames(1, 50.0f + float(frame));
    r->textures().waitForCopies();
    frames(1, 45);
    EXPECT_EQ(tile->sized()->width(), 60);
    frames(4, 70);
    r->textures().waitForCopies();
    frames(1, 70);
    EXPECT_EQ(tile->sized()->width(), 70);
}

TEST(TextureAtlasTest, AFewPicturesAtASizeMakeNoCopies) {
    auto r = Renderer::createOffscreen(200, 200);
    ASSERT_NE(r, nullptr);
    double now = 0;
    r->textures().setClock([&now] { return now; });
    r->textures().setAtlasFolders({"gfx/tile/"});
    for (int frame = 0; frame < 10; ++frame) {
        now += 0.1;
        r->clear(Color::black());
        SpriteDraw s;
        s.texture = r->textures().get("gfx/tile/tile01");
        ASSERT_NE(s.texture, nullptr);
        s.x = s.y = 100, s.width = 60, s.height = 78;
        r->drawSprite(s); // a single tile (a flying one, a picture in a dialog)
        r->present();
    }
    EXPECT_EQ(r->textures().get("gfx/tile/tile01")->sized(), nullptr);
    EXPECT_FALSE(r->textures().wantsRepaint());
}

TEST(TextureAtlasTest, ABoardDrawnInATintForAWhileGetsTintedCopiesThatDrawAlike) {
    auto r = Renderer::createOffscreen(400, 200);
    ASSERT_NE(r, nullptr);
    double now = 100;
    r->textures().setClock([&now] { return now; });
    r->textures().setAtlasFolders({"gfx/tile/"});
    const auto frames = [&](int n, float tint) {
        for (int frame = 0; frame < n; ++frame) {
            now += 0.1;
            drawBoard(*r, 60, tint);
            r->present();
        }
    };
    // Copies at the board's size first, untinted; then the board's tiles all turn grey.
    frames(4, 1);
    r->textures().waitForCopies();
    frames(1, 1);
    const Texture* tile = r->textures().get("gfx/tile/tile03");
    ASSERT_NE(tile->sized(), nullptr);
    EXPECT_EQ(tile->sized()->tinted(0x999999), nullptr);
    drawBoard(*r, 60, 0.6f);
    const auto modulated = r->readPixels(); // the copies, tinted as they are drawn
    r->present();
    frames(4, 0.6f);
    r->textures().waitForCopies();
    frames(1, 0.6f);
    ASSERT_NE(tile->sized()->tinted(0x999999), nullptr);
    // Both are drawn with their opaque middles copied, not blended.
    EXPECT_FALSE(tile->sized()->opaqueBands().empty());
    EXPECT_FALSE(tile->sized()->tinted(0x999999)->opaqueBands().empty());
    drawBoard(*r, 60, 0.6f);
    const auto tinted = r->readPixels();
    int most = 0, inked = 0;
    for (size_t i = 0; i < tinted.rgba.size(); ++i) {
        most = std::max(most, std::abs(int(tinted.rgba[i]) - int(modulated.rgba[i])));
        inked += tinted.rgba[i] > 40;
    }
    EXPECT_GT(inked, 10000);
    EXPECT_LE(most, 2) << "a tinted copy draws what the tinted picture did";
    EXPECT_FALSE(r->textures().wantsRepaint());
}

} // namespace

namespace {

// The largest level kept follows the size the tiles settle at: half again that size, never more
// than the pictures' own, made again when a zoom needs more or when it is far too large.
TEST(TextureAtlasTest, TheLargestLevelFollowsTheSettledSize) {
    auto r = Renderer::createOffscreen(400, 200);
    ASSERT_NE(r, nullptr);
    double now = 100;
    r->textures().setClock([&now] { return now; });
    r->textures().setAtlasFolders({"gfx/tile/"});
    const Texture* tile = r->textures().get("gfx/tile/tile03");
    ASSERT_NE(tile, nullptr);
    const float gameWidth = tile->gameWidth();
    ASSERT_EQ(tile->width(), 340);
    const auto settle = [&](float width) {
        for (int frame = 0; frame < 4; ++frame) {
            now += 0.1;
            drawBoard(*r, width);
            r->present();
        }
        r->textures().waitForCopies();
        now += 0.1;
        drawBoard(*r, width);
        r->present();
    };
    struct Step {
        float drawn;
        int top;   // width of the largest level afterwards
        int sized; // width of the sized copies, 0 for none
    };
    const auto top = [](float drawn) { return int(std::lround(drawn * TextureAtlas::TOP_MARGIN)); };
    const Step steps[] = {
        {60, top(60), 60},    // a board of small tiles: the margin over 60
        {70, top(60), 70},    // a little larger: still inside the margin, the level stays
        {200, top(200), 200}, // zoomed past it: a larger level
        {400, 340, 0},        // past the pictures' own size: the full pictures, nothing smaller to copy
        {60, top(60), 60},    // back to small: the full pictures go
    };
    static_assert(TextureAtlas::TOP_MARGIN * 60 > 70, "the second step stays inside the margin");
    for (const Step& step : steps) {
        settle(step.drawn);
        EXPECT_EQ(r->textures().get("gfx/tile/tile03"), tile) << "the cache keeps its texture object";
        EXPECT_EQ(tile->width(), step.top) << "drawn at " << step.drawn;
        EXPECT_FLOAT_EQ(tile->gameWidth(), gameWidth) << "placed at the same size";
        if (step.sized == 0) {
            EXPECT_EQ(tile->sized(), nullptr) << "drawn at " << step.drawn;
        } else {
            ASSERT_NE(tile->sized(), nullptr) << "drawn at " << step.drawn;
            EXPECT_EQ(tile->sized()->width(), step.sized);
        }
    }
    // Drawn from the small levels, the board still looks as drawn from the full pictures.
    auto plain = Renderer::createOffscreen(400, 200);
    ASSERT_NE(plain, nullptr);
    drawBoard(*plain, 60);
    drawBoard(*r, 60);
    const auto a = plain->readPixels(), b = r->readPixels();
    double total = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) total += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    EXPECT_LT(total / double(a.rgba.size()), 6.0);
}

} // namespace

namespace {

// A board's tiles are all one size: the sheet's shelves are as long as leaves the least of it
// empty (at full size eleven tiles fit a shelf, and five shelves of eleven would leave nine
// places empty; eight a shelf leave two).
TEST(TextureAtlasTest, TheSheetOfOneSizeOfPicturesIsHardlyLargerThanThePictures) {
    auto r = Renderer::createOffscreen(64, 64);
    ASSERT_NE(r, nullptr);
    r->textures().setAtlasFolders({"gfx/tile/"});
    const Texture* tile = r->textures().get("gfx/tile/tile01");
    ASSERT_NE(tile, nullptr);
    int width = 0, height = 0;
    ASSERT_EQ(SDL_QueryTexture(tile->sdl(), nullptr, nullptr, &width, &height), 0);
    const size_t tiles = r->textures().size();
    ASSERT_GT(tiles, 40u);
    const double pictures = double(tiles) * (tile->width() + 2) * (tile->height() + 2);
    EXPECT_LE(double(width) * height, 1.06 * pictures) << width << " x " << height << " for " << tiles;
    EXPECT_LE(width, 4096);
}

} // namespace
