// The smaller copies of a picture and how the renderer picks one.
#include "engine/render/MipChain.h"

#include <SDL.h>
#include <gtest/gtest.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/render/Renderer.h"

using engine::platform::Picture;
using engine::render::Color;
using engine::render::MipChain;
using engine::render::Renderer;
using engine::render::SpriteDraw;

namespace {

// One-pixel black and white squares: what skipped texels turn into stripes.
Picture checkerboard(int side) {
    Picture p = Picture::filled(side, side, 0x000000ffu);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if ((x + y) % 2) p.setPixel(x, y, 0xffffffffu);
    return p;
}

TEST(MipChain, HalvingAveragesBlocksWeightedByAlpha) {
    Picture p = Picture::filled(3, 3, 0x0000ffffu); // opaque blue, odd on both sides
    p.setPixel(0, 0, 0xff000000u);                  // fully transparent red: must not tint
    p.setPixel(1, 0, 0xffffffffu);
    p.setPixel(2, 2, 0xff000080u); // half-transparent red alone in its corner block
    const Picture h = MipChain::halve(p);
    ASSERT_EQ(h.width, 2);
    ASSERT_EQ(h.height, 2);
    // Top-left block: transparent, white, blue, blue -> no red from the transparent pixel.
    const uint32_t tl = h.pixel(0, 0);
    EXPECT_EQ(tl >> 24, (255u + 1) / 3); // only the white pixel's red of three opaque ones
    EXPECT_EQ((tl >> 8) & 0xff, 255u);
    EXPECT_EQ(tl & 0xff, (255u * 3 + 2) / 4);
    // The odd corner repeats its one pixel: same colour, same alpha.
    EXPECT_EQ(h.pixel(1, 1), 0xff000080u);
    EXPECT_EQ(h.pixel(1, 0), 0x0000ffffu);
    EXPECT_TRUE(MipChain::halve(Picture{}).empty());
}

TEST(MipChain, LevelsStopAtTheSmallestUsefulSide) {
    struct Case {
        int w, h, levels;
    } cases[] = {{340, 440, 4}, {64, 64, 2}, {63, 200, 2}, {31, 31, 1}, {30, 30, 0}, {16, 16, 0}, {4096, 32, 1}};
    for (const Case& c : cases) EXPECT_EQ(MipChain::levelsBelow(c.w, c.h), c.levels) << c.w << " x " << c.h;
    EXPECT_EQ(MipChain::sideAt(85, 1), 43);
}

class MipDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = Renderer::createOffscreen(64, 64);
        ASSERT_NE(renderer, nullptr);
        board = renderer->textures().put("test/checker", checkerboard(64));
        ASSERT_NE(board, nullptr);
        renderer->clear(Color::black());
    }
    SpriteDraw at(float x, float y, float size) const {
        SpriteDraw s;
        s.texture = board;
        s.x = x, s.y = y;
        s.pivotX = s.pivotY = 0;
        s.width = s.height = size;
        return s;
    }
    std::unique_ptr<Renderer> renderer;
    const engine::render::Texture* board = nullptr;
};

TEST_F(MipDrawing, APictureDrawnAtAFractionOfItsSizeShowsItsAverage) {
    // At 24 of 64 pixels, sampling the picture itself hits black and white texels unevenly
    // (stripes); its half-size level is all grey.
    EXPECT_EQ(board->levelCount(), 3);
    renderer->drawSprite(at(0, 0, 24));
    // The same as triangles (interface pictures, meshes), 30 pixels further right.
    const engine::render::MeshVertex v[4] = {
        {30, 0, 0, 0, {}}, {54, 0, 1, 0, {}}, {30, 24, 0, 1, {}}, {54, 24, 1, 1, {}}};
    const int quad[6] = {0, 1, 2, 2, 1, 3};
    renderer->drawMesh(board, v, quad);
    const Picture out = renderer->readPixels();
    for (int y = 1; y < 23; y += 2)
        for (int x = 1; x < 23; x += 2) {
            EXPECT_NEAR(int(out.pixel(x, y) >> 24), 128, 2) << x << "," << y;
            EXPECT_NEAR(int(out.pixel(x + 30, y) >> 24), 128, 2) << x + 30 << "," << y;
        }
}

TEST_F(MipDrawing, AnUnturnedPictureAtItsOwnSizeIsCopiedTexelForTexel) {
    // Half a pixel off the grid: smooth sampling would blend every pair of texels to grey.
    renderer->drawSprite(at(10.4f, 20.6f, 64.3f));
    const Picture out = renderer->readPixels();
    for (int y = 21; y < 40; ++y)
        for (int x = 10; x < 30; ++x) {
            const uint32_t expected = ((x - 10) + (y - 21)) % 2 ? 0xffffffffu : 0x000000ffu;
            ASSERT_EQ(out.pixel(x, y), expected) << x << "," << y;
        }
}

// Drawn enlarged first (smooth), then at its own size (exact): the exact draw must not make the
// earlier, still queued one blocky.
void expectEachDrawKeepsItsSampling(Renderer& renderer) {
    renderer.clear(Color::black());
    Picture four = Picture::filled(4, 4, 0x000000ffu);
    four.setPixel(1, 0, 0xffffffffu);
    const auto* small = renderer.textures().put("test/four", four);
    ASSERT_NE(small, nullptr);
    SpriteDraw big;
    big.texture = small;
    big.pivotX = big.pivotY = 0;
    big.width = big.height = 40;
    renderer.drawSprite(big);
    SpriteDraw same = big;
    same.x = 50, same.width = same.height = 4;
    renderer.drawSprite(same);
    const Picture out = renderer.readPixels();
    int between = 0;
    for (int x = 0; x < 40; ++x) {
        const int v = int(out.pixel(x, 4) >> 24);
        if (v > 20 && v < 235) ++between;
    }
    EXPECT_GT(between, 6) << "the enlarged draw is smooth";
    EXPECT_EQ(out.pixel(51, 0), 0xffffffffu);
    EXPECT_EQ(out.pixel(52, 0), 0x000000ffu);
}

TEST_F(MipDrawing, EachDrawKeepsItsOwnSamplingWhenTheyShareATexture) { expectEachDrawKeepsItsSampling(*renderer); }

// Two hidden windows with accelerated renderers (offscreen GL through EGL); the test is
// skipped where there is no accelerated renderer.
class Accelerated : public ::testing::Test {
protected:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
        video = true;
        for (int i = 0; i < 2; ++i) {
            windows[i] = SDL_CreateWindow("test", 0, 0, 96, 96, SDL_WINDOW_HIDDEN);
            if (windows[i]) renderers[i] = Renderer::createForWindow(windows[i], Renderer::Kind::Accelerated, false);
            if (!renderers[i] || renderers[i]->kind() != Renderer::Kind::Accelerated)
                GTEST_SKIP() << "no accelerated renderer here";
        }
    }
    void TearDown() override {
        for (int i = 0; i < 2; ++i) {
            renderers[i].reset();
            if (windows[i]) SDL_DestroyWindow(windows[i]);
        }
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
#ifdef __SANITIZE_ADDRESS__
    // Mesa keeps allocations of the GL driver it loads and unloads: not ours to report.
    __lsan::ScopedDisabler mesaKeepsItsOwn;
#endif
    bool video = false;
    SDL_Window* windows[2] = {nullptr, nullptr};
    std::unique_ptr<Renderer> renderers[2];
};

// The accelerated renderer applies sampling when its queue runs, so this is where it matters.
TEST_F(Accelerated, EachDrawKeepsItsOwnSamplingWhenTheyShareATexture) { expectEachDrawKeepsItsSampling(*renderers[0]); }

} // namespace

namespace {

// A picture with a clear margin draws exactly as if the margin were there to be drawn.
void expectMarginSkippedInvisibly(Renderer& trimmed, Renderer& full) {
    // 20 x 20, a clear margin of 3 to 5 pixels, inside: red left, blue right, a green top row.
    const auto make = [](uint32_t margin) {
        Picture p = Picture::filled(20, 20, margin);
        for (int y = 4; y < 17; ++y)
            for (int x = 3; x < 15; ++x) p.setPixel(x, y, y == 4 ? 0x00ff00ffu : x < 9 ? 0xff0000ffu : 0x0000ffffu);
        return p;
    };
    const auto* a = trimmed.textures().put("test/margin", make(0x00000000u));
    // Alpha 1 of 255: too faint to see, but it keeps the whole picture in the draw.
    const auto* b = full.textures().put("test/margin", make(0x00000001u));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->visible().x, 3);
    EXPECT_EQ(a->visible().width, 12);
    EXPECT_EQ(b->visible().width, 20);
    struct Case {
        const char* name;
        float x, y, size, rotation, pivotX, pivotY;
        bool flipX, flipY;
    } cases[] = {
        {"own size", 10.3f, 12.6f, 20, 0, 0.5f, 0.5f, false, false},
        {"enlarged", 48, 48, 50, 0, 0.5f, 0.5f, false, false},
        {"flipped across", 48, 48, 50, 0, 0.2f, 0.7f, true, false},
        {"flipped upside down", 48, 48, 50, 0, 0.2f, 0.7f, false, true},
        {"turned", 48, 48, 50, 30, 0.2f, 0.7f, true, false},
    };
    for (const Case& c : cases) {
        for (Renderer* r : {&trimmed, &full}) {
            r->clear(Color::black());
            SpriteDraw d;
            d.texture = r == &trimmed ? a : b;
            d.x = c.x, d.y = c.y, d.width = d.height = c.size, d.rotation = c.rotation;
            d.pivotX = c.pivotX, d.pivotY = c.pivotY, d.flipX = c.flipX, d.flipY = c.flipY;
            r->drawSprite(d);
        }
        const Picture pa = trimmed.readPixels(), pb = full.readPixels();
        int differing = 0, inked = 0;
        for (size_t i = 0; i < pa.rgba.size(); ++i) {
            if (i % 4 == 3) continue;
            differing += std::abs(int(pa.rgba[i]) - int(pb.rgba[i])) > 3;
            inked += pa.rgba[i] > 100;
        }
        EXPECT_EQ(differing, 0) << c.name;
        EXPECT_GT(inked, 100) << c.name;
    }
    // Nothing visible at all: nothing drawn, nothing broken.
    SpriteDraw clear;
    clear.texture = trimmed.textures().put("test/clear", Picture::filled(8, 8, 0));
    clear.width = clear.height = 8;
    trimmed.clear(Color::black());
    trimmed.drawSprite(clear);
    EXPECT_EQ(trimmed.readPixels().pixel(0, 0) & 0xffffff00u, 0u);
}

TEST(VisiblePart, TheClearMarginIsSkippedWithoutMovingThePicture) {
    auto trimmed = Renderer::createOffscreen(96, 96);
    auto full = Renderer::createOffscreen(96, 96);
    ASSERT_TRUE(trimmed && full);
    expectMarginSkippedInvisibly(*trimmed, *full);
}

TEST_F(Accelerated, TheClearMarginIsSkippedWithoutMovingThePicture) {
    expectMarginSkippedInvisibly(*renderers[0], *renderers[1]);
}

} // namespace
