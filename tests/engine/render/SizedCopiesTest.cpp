// Pictures of their own on a software renderer: uploaded in the output's pixel order, and drawn
// from a copy made at the size a quad keeps showing them at.
#include "engine/render/SizedCopies.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../TempFolder.h"
#include "common/Log.h"
#include "engine/platform/PictureCodec.h"
#include "engine/render/Renderer.h"

using engine::platform::Picture;
using engine::render::Color;
using engine::render::MeshVertex;
using engine::render::Renderer;
using engine::render::SizedCopies;
using engine::render::SpriteDraw;
using engine::render::Texture;

namespace {

// Soft gradients in every channel inside a translucent rim, on a clear margin: what a HUD
// button looks like to the blending, with nothing a smooth scaling would turn into stripes.
Picture buttonLike(int side) {
    Picture p = Picture::filled(side, side, 0);
    const float c = (side - 1) / 2.0f, outer = side * 0.45f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float d = std::hypot(x - c, y - c);
            if (d > outer) continue;
            const float rim = std::clamp((outer - d) / (side * 0.08f), 0.0f, 1.0f);
            p.setPixel(x, y,
                       uint32_t(40 + x * 200 / side) << 24 | uint32_t(220 - y * 180 / side) << 16 |
                           uint32_t(90 + (x + y) * 60 / side) << 8 | uint32_t(std::lround(rim * 255)));
        }
    return p;
}

// Opaque, with detail in every pixel, for what the pictures blend over.
Picture background(int w, int h) {
    Picture p = Picture::filled(w, h, 0xff);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.setPixel(
                x, y, uint32_t(x * 255 / w) << 24 | uint32_t(y * 255 / h) << 16 | uint32_t((x ^ y) & 0x3f) << 8 | 0xff);
    return p;
}

int largestDifference(const Picture& a, const Picture& b) {
    int most = a.rgba.size() == b.rgba.size() ? 0 : 256;
    for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i)
        most = std::max(most, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
    return most;
}

double meanDifference(const Picture& a, const Picture& b) {
    double total = 0;
    for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i) total += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    return a.rgba.empty() ? 0 : total / double(a.rgba.size());
}

uint32_t formatOf(const Texture& t) {
    Uint32 format = 0;
    SDL_QueryTexture(t.sdl(), &format, nullptr, nullptr, nullptr);
    return format;
}

// Pictures written into a folder of their own, and an offscreen renderer reading them on a
// clock of the test's.
struct PictureFiles {
    explicit PictureFiles(const char* name) : folder(name) {
        std::filesystem::create_directories(folder.path() / "gfx");
        renderer = Renderer::createOffscreen(160, 120);
        if (!renderer) return;
        const std::vector<std::string> roots = {folder.path().string()};
        renderer->textures().setLocator(
            [roots](std::string_view p) { return engine::render::TextureCache::findIn(roots, p); });
        renderer->textures().setClock([this] { return now; });
        back = renderer->textures().put("test/back", background(160, 120));
    }
    bool write(const std::string& path, const Picture& p) {
        return engine::platform::PictureCodec::writePng(p, (folder.path() / (path + ".png")).string());
    }
    // One frame: the background, then the picture as a UI image draws it (two triangles, its
    // whole texture) over (x, y, w, h), in a colour, mirrored when asked; read back, presented.
    Picture frame(const Texture* picture, float x, float y, float w, float h, Color color = {}, bool flipX = false) {
        now += 0.1;
        Renderer& r = *renderer;
        r.clear(Color::black());
        SpriteDraw b;
        b.texture = back, b.x = 80, b.y = 60, b.width = 160, b.height = 120;
        r.drawSprite(b);
        if (picture) {
            const float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
            const MeshVertex v[4] = {
                {x, y, u0, 0, color}, {x + w, y, u1, 0, color}, {x, y + h, u0, 1, color}, {x + w, y + h, u1, 1, color}};
            const int quad[6] = {0, 1, 2, 2, 1, 3};
            r.drawMesh(picture, v, quad);
        }
        Picture out = r.readPixels();
        r.present();
        return out;
    }
    // The same with the picture drawn as a sprite at its own size, its top left corner at (x, y).
    Picture sprite(const Texture* picture, float x, float y) {
        SpriteDraw s;
        s.texture = picture;
        s.pivotX = s.pivotY = 0;
        s.x = x, s.y = y, s.width = float(picture->width()), s.height = float(picture->height());
        renderer->clear(Color::black());
        SpriteDraw b;
        b.texture = back, b.x = 80, b.y = 60, b.width = 160, b.height = 120;
        renderer->drawSprite(b);
        renderer->drawSprite(s);
        Picture out = renderer->readPixels();
        renderer->present();
        return out;
    }
    enginetest::TempFolder folder;
    std::unique_ptr<Renderer> renderer;
    const Texture* back = nullptr;
    double now = 100;
};

} // namespace

// However a picture of its own comes to the software renderer (read when first drawn, read
// ahead on a worker, its smaller levels made later on a worker, made at run time), it is in the
// output's order, levels and all. Drawn as a UI image at its own size it gives, within a blend's
// rounding, the pixels of the same picture in the decoder's order drawn at its own size (where
// it is opaque, the very same: one read ahead has its opaque middle copied).
TEST(PicturesInTheOutputsOrder, EveryWayAPictureComesInIsInTheOutputsOrderAndDrawsAsBefore) {
    PictureFiles files("outputorder");
    ASSERT_TRUE(files.renderer);
    Renderer& r = *files.renderer;
    const Picture picture = buttonLike(64);
    ASSERT_TRUE(files.write("gfx/button", picture));
    Texture decoderOrder(r.sdl(), picture);
    ASSERT_EQ(formatOf(decoderOrder), uint32_t(SDL_PIXELFORMAT_RGBA32));
    const Picture before = files.sprite(&decoderOrder, 40.0f, 20.0f);
    enum class Way { Read, ReadAhead, LevelsLater, Put };
    for (const Way way : {Way::Read, Way::ReadAhead, Way::LevelsLater, Way::Put}) {
        SCOPED_TRACE(int(way));
        engine::render::TextureCache& cache = r.textures();
        cache.remove("gfx/button");
        cache.setLevelsOnDemand(way == Way::LevelsLater);
        const Texture* t = nullptr;
        if (way == Way::Put) {
            t = cache.put("gfx/button", picture);
        } else if (way == Way::ReadAhead) {
            cache.prefetch("gfx/button");
            cache.waitForCopies();
            cache.endFrame();
            t = cache.get("gfx/button");
        } else {
            t = cache.get("gfx/button");
        }
        ASSERT_NE(t, nullptr);
        if (way == Way::LevelsLater) {
            EXPECT_EQ(t->madeLevels(), 0);
            files.frame(t, 10, 10, 16, 16); // a quarter of its size: its levels are asked for
            cache.waitForCopies();
            files.frame(t, 10, 10, 16, 16);
        }
        ASSERT_EQ(t->madeLevels(), 2);
        for (int level = 0; level <= t->madeLevels(); ++level)
            EXPECT_EQ(formatOf(*t->level(level)), uint32_t(SDL_PIXELFORMAT_ARGB8888)) << "level " << level;
        const Picture now = files.frame(t, 40.0f, 20.0f, 64, 64);
        EXPECT_LE(largestDifference(before, now), 2);
        EXPECT_EQ(now.pixel(72, 52), before.pixel(72, 52)) << "the opaque middle";
        EXPECT_NE(now.pixel(72, 52), files.frame(nullptr, 0, 0, 0, 0).pixel(72, 52)) << "the picture was drawn";
    }
}

// A UI image drawn at a steady size other than its picture's (a 120-pixel button shown at 69) is
// drawn from a copy made at that size once the size has held for a moment: texel for texel onto
// whole pixels, within a little of the smoothly scaled drawing, in its colour and mirrored as
// asked. A size that keeps changing makes nothing; a copy no longer drawn is let go.
TEST(SizedCopiesTest, AQuadAtASteadySizeIsDrawnFromACopyOfThatSizeUntilItIsNoLongerDrawn) {
    PictureFiles files("sizedcopies");
    ASSERT_TRUE(files.renderer);
    Renderer& r = *files.renderer;
    engine::render::TextureCache& cache = r.textures();
    ASSERT_TRUE(files.write("gfx/button", buttonLike(120)));
    const Texture* button = cache.get("gfx/button");
    ASSERT_NE(button, nullptr);
    struct Case {
        float x, y, size;
        Color color;
        bool flipX;
    };
    const Case cases[] = {Case{20.3f, 10.6f, 69.2f, Color{}, false},
                          Case{41.5f, 30, 99, Color{1, 0.8f, 0.5f, 0.6f}, false}, Case{12, 8, 58, Color{}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << (c.flipX ? " mirrored" : ""));
        const int side = int(std::lround(c.size));
        const auto draw = [&] { return files.frame(button, c.x, c.y, c.size, c.size, c.color, c.flipX); };
        const Picture scaled = draw();
        EXPECT_TRUE(cache.wantsRepaint()) << "a size is settling";
        common::Log::startCapture();
        int draws = 1;
        while (draws < 10 && !common::Log::contains("SizedCopies: 1 pictures made at the sizes they are drawn at")) {
            EXPECT_EQ(largestDifference(draw(), scaled), 0) << "scaled until the copy comes";
            ++draws;
            cache.waitForCopies();
        }
        common::Log::stopCapture();
        // Drawn alike for SETTLE_FRAMES frames and SETTLE_SECONDS (a tenth of a second a
        // frame), then made, and taken at the end of the frame after.
        EXPECT_GE(draws, SizedCopies::SETTLE_FRAMES + 1);
        EXPECT_GE((draws - 2) * 0.1 + 1e-9, SizedCopies::SETTLE_SECONDS);
        const Texture* copy = cache.sizedCopy(*button, c.size, c.size);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->width(), side);
        EXPECT_EQ(formatOf(*copy), uint32_t(SDL_PIXELFORMAT_ARGB8888));
        EXPECT_FALSE(cache.wantsRepaint());
        const Picture fromCopy = draw();
        EXPECT_GT(largestDifference(fromCopy, scaled), 0) << "not the scaled drawing";
        EXPECT_LT(meanDifference(fromCopy, scaled), 1.0);
        EXPECT_LE(largestDifference(fromCopy, scaled), 64);
        // The very pixels of the copy drawn on its own at its size where the quad lands.
        files.now -= 0.1; // the same moment again
        SpriteDraw alone;
        alone.texture = copy;
        alone.pivotX = c.flipX ? 1.0f : 0.0f; // a sprite mirrors about its pivot
        alone.pivotY = 0;
        alone.x = std::round(c.x), alone.y = std::round(c.y), alone.width = alone.height = float(side);
        alone.color = c.color;
        alone.flipX = c.flipX;
        r.clear(Color::black());
        SpriteDraw b;
        b.texture = files.back, b.x = 80, b.y = 60, b.width = 160, b.height = 120;
        r.drawSprite(b);
        r.drawSprite(alone);
        EXPECT_EQ(largestDifference(r.readPixels(), fromCopy), 0);
        r.present();
    }
    ASSERT_EQ(cache.sizedCopyCount(), 1u) << "one copy to a picture: the last size's";
    const Case& last = cases[2];
    files.frame(button, last.x, last.y, last.size, last.size, last.color, last.flipX);
    // Not drawn any more: let go after a while.
    for (int frame = 1; frame < SizedCopies::KEEP_FRAMES; ++frame) files.frame(nullptr, 0, 0, 0, 0);
    EXPECT_EQ(cache.sizedCopyCount(), 1u);
    files.frame(nullptr, 0, 0, 0, 0);
    EXPECT_EQ(cache.sizedCopyCount(), 0u);
    // A size that keeps changing (a button growing as it is pressed) makes nothing.
    for (int frame = 0; frame < 2 * SizedCopies::SETTLE_FRAMES; ++frame)
        files.frame(button, 10, 10, 50.0f + float(frame), 50);
    cache.waitForCopies();
    files.frame(button, 10, 10, 60, 50);
    EXPECT_EQ(cache.sizedCopyCount(), 0u);
    files.frame(nullptr, 0, 0, 0, 0);
    EXPECT_FALSE(cache.wantsRepaint());
}

// Only a picture the cache can read again gets a copy, and only for as long as the cache holds
// it: one made at run time is drawn scaled without the frames going on for it, one let go takes
// its copy with it (a picture put anew under its name shows itself, scaled), and a part of a
// picture is never taken for the whole.
TEST(SizedCopiesTest, OnlyWholePicturesTheCacheHoldsAndCanReadAgainGetCopies) {
    PictureFiles files("sizedcopiesheld");
    ASSERT_TRUE(files.renderer);
    Renderer& r = *files.renderer;
    engine::render::TextureCache& cache = r.textures();
    ASSERT_TRUE(files.write("gfx/button", buttonLike(120)));
    const auto settle = [&](const Texture* t, float u1 = 1.0f) {
        for (int frame = 0; frame < SizedCopies::SETTLE_FRAMES + 2; ++frame) {
            files.now += 0.1;
            r.clear(Color::black());
            const MeshVertex v[4] = {{10, 10, 0, 0, {}}, {79, 10, u1, 0, {}}, {10, 79, 0, 1, {}}, {79, 79, u1, 1, {}}};
            const int quad[6] = {0, 2, 3, 3, 1, 0}; // the other diagonal, the other way round
            r.drawMesh(t, v, quad);
            r.present();
            cache.waitForCopies();
        }
    };
    const Texture* made = cache.put("test/made", buttonLike(120));
    settle(made);
    EXPECT_EQ(cache.sizedCopyCount(), 0u);
    EXPECT_FALSE(cache.wantsRepaint()) << "nothing to wait for";
    const Texture* half = cache.get("gfx/button");
    ASSERT_NE(half, nullptr);
    settle(half, 0.5f);
    EXPECT_EQ(cache.sizedCopyCount(), 0u);
    settle(half);
    ASSERT_EQ(cache.sizedCopyCount(), 1u);
    ASSERT_NE(cache.sizedCopy(*half, 69, 69), nullptr);
    cache.remove("gfx/button");
    cache.endFrame();
    EXPECT_EQ(cache.sizedCopyCount(), 0u);
    const Texture* again = cache.put("gfx/button", buttonLike(120));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(cache.sizedCopy(*again, 69, 69), nullptr);
}
