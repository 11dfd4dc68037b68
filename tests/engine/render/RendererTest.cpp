#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "../TempFolder.h"
#include "common/Log.h"
#include "engine/platform/PictureCodec.h"

using engine::platform::Picture;
using engine::render::Color;
using engine::render::MeshVertex;
using engine::render::Renderer;
using engine::render::SpriteDraw;
using engine::render::Texture;

namespace {

uint8_t red(uint32_t p) { return uint8_t(p >> 24); }
uint8_t green(uint32_t p) { return uint8_t(p >> 16); }
uint8_t blue(uint32_t p) { return uint8_t(p >> 8); }

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = Renderer::createOffscreen(64, 64);
        ASSERT_NE(renderer, nullptr);
        white = renderer->textures().put("test/white", Picture::filled(8, 8, 0xffffffff));
        Picture halves = Picture::filled(8, 8, 0xff0000ff); // left red, right blue
        for (int y = 0; y < 8; ++y)
            for (int x = 4; x < 8; ++x) halves.setPixel(x, y, 0x0000ffff);
        split = renderer->textures().put("test/split", halves);
        renderer->clear(Color::black());
    }
    SpriteDraw at(const Texture* t, float x, float y, float size) {
        SpriteDraw s;
        s.texture = t;
        s.x = x;
        s.y = y;
        s.width = s.height = size;
        return s;
    }
    std::unique_ptr<Renderer> renderer;
    const Texture* white = nullptr;
    const Texture* split = nullptr;
};

TEST_F(RendererTest, OffscreenIsSoftware) {
    EXPECT_EQ(renderer->kind(), Renderer::Kind::Software);
    EXPECT_EQ(renderer->outputWidth(), 64);
    EXPECT_FALSE(renderer->waitsForVsync());
}

TEST_F(RendererTest, TintAlphaFlipAndRotation) {
    SpriteDraw tinted = at(white, 8, 8, 16);
    tinted.color = Color{0, 1, 0, 1};
    renderer->drawSprite(tinted);
    SpriteDraw half = at(white, 8, 8, 8);
    half.color = Color{1, 0, 0, 0.5f};
    renderer->drawSprite(half); // over the green: half red, half green
    SpriteDraw flipped = at(split, 40, 8, 16);
    flipped.flipX = true;
    renderer->drawSprite(flipped);
    SpriteDraw turned = at(white, 40, 40, 16);
    turned.rotation = 45;
    renderer->drawSprite(turned);
    const Picture out = renderer->readPixels();

    EXPECT_EQ(green(out.pixel(14, 14)), 255);
    EXPECT_EQ(red(out.pixel(14, 14)), 0);
    EXPECT_NEAR(red(out.pixel(8, 8)), 128, 2);
    EXPECT_NEAR(green(out.pixel(8, 8)), 127, 2);
    EXPECT_GT(blue(out.pixel(34, 8)), 200); // flipped: blue on the left
    EXPECT_GT(red(out.pixel(46, 8)), 200);
    // A square turned by 45 degrees leaves its bounding box corners empty and reaches further
    // along the axes than the unturned half-side of 8.
    EXPECT_EQ(out.pixel(33, 33) & 0xffffff00u, 0u);
    EXPECT_GT(red(out.pixel(40, 31)), 200);
    EXPECT_GT(red(out.pixel(49, 40)), 200);
}

TEST_F(RendererTest, GlowBrightensAndSpreads) {
    auto drawWith = [&](float power) {
        renderer->clear(Color::black());
        SpriteDraw s = at(white, 32, 32, 20);
        s.color = Color{0.5f, 0.3f, 0.1f, 1};
        s.glowPower = power;
        renderer->drawSprite(s);
        return renderer->readPixels();
    };
    const Picture plain = drawWith(0), glowing = drawWith(1);
    EXPECT_GT(red(glowing.pixel(32, 32)), red(plain.pixel(32, 32)));
    EXPECT_EQ(plain.pixel(43, 32) & 0xffffff00u, 0u); // just outside the picture
    EXPECT_GT(red(glowing.pixel(43, 32)), 0);         // the halo reaches past it
}

TEST_F(RendererTest, MeshesAndEmptyMeshes) {
    const MeshVertex quad[] = {{8, 8, 0, 0, Color::white()},
                               {56, 8, 1, 0, Color::white()},
                               {56, 56, 1, 1, Color::white()},
                               {8, 56, 0, 1, Color::white()}};
    const int indices[] = {0, 1, 2, 0, 2, 3};
    renderer->drawMesh(split, quad, indices);
    common::Log::startCapture();
    renderer->drawMesh(split, {}, {}); // nothing to draw, and no complaint
    common::Log::stopCapture();
    EXPECT_TRUE(common::Log::captured().empty());
    const Picture out = renderer->readPixels();
    EXPECT_GT(red(out.pixel(16, 32)), 200);
    EXPECT_GT(blue(out.pixel(48, 32)), 200);
    EXPECT_EQ(out.pixel(4, 4) & 0xffffff00u, 0u);
}

TEST_F(RendererTest, TextInLatinAndCyrillicAtTheOutputSize) {
    for (const char* text : {"Mossbrook", "Мосбрук"}) {
        const Texture* small = renderer->text().render("", 16, text);
        const Texture* big = renderer->text().render("", 64, text);
        ASSERT_NE(small, nullptr) << text;
        ASSERT_NE(big, nullptr) << text;
        EXPECT_NEAR(big->height(), 4 * small->height(), 8) << text; // rasterised big, not scaled up
        EXPECT_GT(small->width(), 40) << text;
    }
    // The same text at the same size is made once.
    EXPECT_EQ(renderer->text().render("", 16, "Mossbrook"), renderer->text().render("", 16, "Mossbrook"));
    common::Log::startCapture();
    EXPECT_EQ(renderer->text().render("NoSuchFont", 16, "x"), nullptr);
    common::Log::stopCapture();
    EXPECT_TRUE(common::Log::contains("TextRenderer: no font \"NoSuchFont\""));
}

TEST_F(RendererTest, ScreenshotIsAPngOfTheOutput) {
    renderer->drawSprite(at(white, 32, 32, 64));
    enginetest::TempFolder folder("shot");
    const std::string path = folder.file("shot.png");
    ASSERT_TRUE(renderer->writeScreenshot(path));
    const auto back = engine::platform::PictureCodec::decodeFile(path);
    ASSERT_TRUE(back.picture);
    EXPECT_EQ(back.picture->width, 64);
    EXPECT_EQ(back.picture->pixel(10, 10), 0xffffffffu);
}

// A 64-pixel check pattern written under each name into a folder of its own, and two renderers
// reading it: "later" makes smaller copies only when a drawing needs one, "atOnce" when it loads.
struct CheckedPictures {
    explicit CheckedPictures(const char* name, std::initializer_list<const char*> pictures) : folder(name) {
        std::filesystem::create_directories(folder.path() / "gfx");
        Picture checks = Picture::filled(64, 64, 0);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) checks.setPixel(x, y, (x / 2 + y / 2) % 2 ? 0xffffffffu : 0x204060ffu);
        for (const char* picture : pictures)
            written = engine::platform::PictureCodec::writePng(
                          checks, (folder.path() / (std::string(picture) + ".png")).string()) &&
                      written;
        const std::vector<std::string> roots = {folder.path().string()};
        const auto locator = [roots](std::string_view p) { return engine::render::TextureCache::findIn(roots, p); };
        later = Renderer::createOffscreen(64, 64);
        atOnce = Renderer::createOffscreen(64, 64);
        if (!later || !atOnce) return;
        later->textures().setLocator(locator);
        atOnce->textures().setLocator(locator);
        later->textures().setLevelsOnDemand(true);
    }
    enginetest::TempFolder folder;
    bool written = true;
    std::unique_ptr<Renderer> later, atOnce;
};

// One frame with the picture drawn square at the output's middle, read back.
Picture drawCentred(Renderer& r, const char* picture, float size) {
    r.clear(Color::black());
    SpriteDraw s;
    s.texture = r.textures().get(picture);
    s.x = s.y = 32, s.width = s.height = size;
    r.drawSprite(s);
    const Picture out = r.readPixels();
    r.present();
    return out;
}

// Pictures from files get their smaller copies only once a drawing needs one, made on a
// worker: drawn near their own size they never get them, and once made they draw as copies made
// at loading do.
TEST(TextureCache, SmallerCopiesAreMadeWhenADrawingFirstNeedsThem) {
    CheckedPictures fixture("levels", {"gfx/checks"});
    ASSERT_TRUE(fixture.written && fixture.later && fixture.atOnce);
    Renderer &later = *fixture.later, &atOnce = *fixture.atOnce;
    const Texture* t = later.textures().get("gfx/checks");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->madeLevels(), 0);
    EXPECT_EQ(t->levelCount(), 3) << "32 and 16 pixels still to come";
    EXPECT_EQ(atOnce.textures().get("gfx/checks")->madeLevels(), 2);
    const auto draw = [](Renderer& r, float size) { return drawCentred(r, "gfx/checks", size); };
    draw(later, 64);
    draw(later, 40);
    EXPECT_FALSE(later.textures().wantsRepaint()) << "drawn above half its size: no copy needed";
    EXPECT_EQ(t->madeLevels(), 0);
    draw(later, 16);
    EXPECT_TRUE(later.textures().wantsRepaint()) << "being made";
    later.textures().waitForCopies();
    draw(later, 16);
    EXPECT_EQ(t->madeLevels(), 2);
    EXPECT_FALSE(later.textures().wantsRepaint());
    const Picture a = draw(later, 16), b = draw(atOnce, 16);
    EXPECT_EQ(a.rgba, b.rgba);
}

// A picture every drawing takes from a smaller level (a button baked for a 4K screen) keeps its
// levels alone after a while, and draws as before; drawn larger than what it kept, it is read
// whole again and draws as a picture loaded whole does, and is not made smaller again.
TEST(TextureCache, APictureDrawnOnlySmallerKeepsItsSmallerLevelsAloneUntilDrawnLarger) {
    CheckedPictures fixture("reduce", {"gfx/checks", "gfx/other"});
    ASSERT_TRUE(fixture.written && fixture.later && fixture.atOnce);
    Renderer &later = *fixture.later, &atOnce = *fixture.atOnce;
    const auto draw = drawCentred;
    const Texture* t = later.textures().get("gfx/checks");
    const Texture* other = later.textures().get("gfx/other");
    ASSERT_TRUE(t && other);
    draw(later, "gfx/checks", 16);
    draw(later, "gfx/other", 64); // wants no levels
    later.textures().waitForCopies();
    common::Log::startCapture();
    EXPECT_FALSE(t->reduced());
    for (int frame = 0; frame < engine::render::TextureCache::REDUCE_AFTER_FRAMES; ++frame)
        draw(later, "gfx/checks", 16);
    common::Log::stopCapture();
    ASSERT_TRUE(t->reduced());
    EXPECT_EQ(later.textures().get("gfx/checks"), t) << "the cache keeps its texture object";
    EXPECT_EQ(t->width(), 32);
    EXPECT_EQ(t->madeLevels(), 1);
    EXPECT_FLOAT_EQ(t->gameWidth(), 64.0f) << "placed at the same size";
    EXPECT_FALSE(other->reduced());
    EXPECT_EQ(other->width(), 64);
    EXPECT_TRUE(common::Log::contains("TextureCache: 1 pictures drawn only smaller keep their smaller sizes alone"));
    EXPECT_EQ(draw(later, "gfx/checks", 16).rgba, draw(atOnce, "gfx/checks", 16).rgba);

    draw(later, "gfx/checks", 64);
    EXPECT_TRUE(later.textures().wantsRepaint()) << "being read whole again";
    later.textures().waitForCopies();
    draw(later, "gfx/checks", 64);
    EXPECT_FALSE(t->reduced());
    EXPECT_EQ(t->width(), 64);
    EXPECT_EQ(t->madeLevels(), 2);
    EXPECT_EQ(draw(later, "gfx/checks", 64).rgba, draw(atOnce, "gfx/checks", 64).rgba);
    EXPECT_EQ(draw(later, "gfx/checks", 16).rgba, draw(atOnce, "gfx/checks", 16).rgba);
    for (int frame = 0; frame < 2 * engine::render::TextureCache::REDUCE_AFTER_FRAMES; ++frame)
        draw(later, "gfx/checks", 16);
    EXPECT_FALSE(t->reduced()) << "once read whole again, it stays whole";
}

// Once a new scene has drawn its first frames, the pictures it has not asked for go, a folder
// atlas none of whose pictures it drew too; what it draws stays, and a picture let go loads
// again when asked for.
TEST(TextureCache, PicturesANewSceneDoesNotDrawAreLetGo) {
    auto r = Renderer::createOffscreen(64, 64);
    ASSERT_NE(r, nullptr);
    engine::render::TextureCache& cache = r->textures();
    cache.setAtlasFolders({"gfx/tile/"});
    const Texture* kept = cache.put("test/kept", Picture::filled(8, 8, 0xffffffff));
    cache.put("test/made", Picture::filled(8, 8, 0xff0000ff));
    const Texture* old = cache.get("gfx/ui/fader");
    ASSERT_NE(old, nullptr);
    ASSERT_NE(cache.get("gfx/tile/tile01"), nullptr);
    ASSERT_EQ(cache.atlasCount(), 1u);
    const size_t before = cache.size();
    common::Log::startCapture();
    cache.sceneChanged();
    for (int frame = 0; frame < engine::render::TextureCache::FORGET_AFTER_FRAMES; ++frame) {
        EXPECT_EQ(cache.size(), before) << "nothing goes before the scene has drawn its first frames";
        EXPECT_EQ(cache.get("test/kept"), kept);
        cache.endFrame();
    }
    common::Log::stopCapture();
    EXPECT_EQ(cache.get("test/kept"), kept);
    EXPECT_EQ(cache.atlasCount(), 0u);
    EXPECT_EQ(cache.size(), 2u) << "the two pictures made at run time: nothing to load them from again";
    // Everything but the two: the folder's pictures and the one outside it.
    EXPECT_TRUE(common::Log::contains("TextureCache: let go of " + std::to_string(before - 2) +
                                      " pictures the new scene does not draw"));
    ASSERT_NE(cache.get("gfx/ui/fader"), nullptr) << "loaded again";
    ASSERT_NE(cache.get("gfx/tile/tile01"), nullptr) << "packed again";
    EXPECT_EQ(cache.atlasCount(), 1u);
    // A scene that draws everything loses nothing.
    const size_t now = cache.size();
    cache.sceneChanged();
    for (int frame = 0; frame < engine::render::TextureCache::FORGET_AFTER_FRAMES; ++frame) {
        cache.get("gfx/ui/fader");
        cache.get("gfx/tile/tile01");
        cache.endFrame();
    }
    EXPECT_EQ(cache.size(), now);
    EXPECT_EQ(cache.atlasCount(), 1u);
}

// A picture drawn fully transparent for now is read ahead on a worker: the frame that first
// shows it finds it ready, or waits only for what is left of the reading.
TEST(TextureCache, APictureNotYetSeenIsReadAheadOnAWorker) {
    auto r = Renderer::createOffscreen(64, 64);
    ASSERT_NE(r, nullptr);
    engine::render::TextureCache& cache = r->textures();
    cache.prefetch("gfx/ui/fader");
    EXPECT_TRUE(cache.prefetching());
    EXPECT_TRUE(cache.wantsRepaint()) << "frames go on until it is taken";
    EXPECT_EQ(cache.size(), 0u);
    cache.waitForCopies();
    cache.endFrame();
    EXPECT_FALSE(cache.prefetching());
    ASSERT_EQ(cache.size(), 1u);
    const Texture* fader = cache.get("gfx/ui/fader");
    ASSERT_NE(fader, nullptr);
    EXPECT_GT(fader->width(), 0);
    cache.prefetch("gfx/ui/fader"); // there already: nothing more
    EXPECT_FALSE(cache.prefetching());
    cache.prefetch("gfx/ui/star");
    const Texture* star = cache.get("gfx/ui/star"); // asked for before the worker is done
    ASSERT_NE(star, nullptr);
    EXPECT_GT(star->width(), 0);
    EXPECT_FALSE(cache.prefetching());
    common::Log::startCapture();
    cache.prefetch("gfx/ui/no_such_picture");
    EXPECT_FALSE(cache.prefetching());
    EXPECT_EQ(cache.get("gfx/ui/no_such_picture"), nullptr);
    common::Log::stopCapture();
    EXPECT_EQ(common::Log::count("TextureCache: no picture \"gfx/ui/no_such_picture\""), 1);
}

TEST(TextureCache, FindsFilesInOrderAndRemembersMissingOnes) {
    namespace fs = std::filesystem;
    enginetest::TempFolder folder("texcache");
    const fs::path root = folder.path();
    fs::create_directories(root / "a/gfx");
    fs::create_directories(root / "b/gfx");
    engine::platform::PictureCodec::writePng(Picture::filled(4, 2, 0x102030ff), (root / "b/gfx/pic.png").string());
    engine::platform::PictureCodec::writePng(Picture::filled(2, 2, 0x405060ff), (root / "a/gfx/pic.png").string());
    const std::vector<std::string> roots = {(root / "a").string(), (root / "b").string()};
    EXPECT_EQ(engine::render::TextureCache::findIn(roots, "gfx/pic"), (root / "a/gfx/pic.png").string());
    EXPECT_EQ(engine::render::TextureCache::findIn(roots, "../b/gfx/pic"), std::nullopt);

    auto renderer = Renderer::createOffscreen(8, 8);
    engine::render::TextureCache cache(
        renderer->sdl(), [&](std::string_view p) { return engine::render::TextureCache::findIn(roots, p); });
    cache.manifest().parse("gfx/pic\t8\t8\t4\n");
    const Texture* t = cache.get("gfx/pic");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 2);
    EXPECT_FLOAT_EQ(t->gameWidth(), 2.0f); // the override is drawn at the baked game size
    common::Log::startCapture();
    EXPECT_EQ(cache.get("gfx/none"), nullptr);
    EXPECT_EQ(cache.get("gfx/none"), nullptr);
    common::Log::stopCapture();
    EXPECT_EQ(common::Log::count("TextureCache: no picture \"gfx/none\""), 1);
}

} // namespace

namespace {

// An opaque picture: gradients, with fine stripes unless smooth (as a photograph is, mostly).
Picture opaquePicture(int w, int h, bool smooth = false) {
    Picture p = Picture::filled(w, h, 0xff);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int stripes = smooth ? (x + y) * 255 / (w + h) : ((x / 3 + y / 5) % 2) * 200 + 30;
            p.setPixel(x, y, uint32_t((x * 255 / w) << 24 | (y * 255 / h) << 16 | stripes << 8 | 0xff));
        }
    return p;
}

int largestDifference(const Picture& a, const Picture& b) {
    int most = a.rgba.size() == b.rgba.size() ? 0 : 256;
    for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i)
        most = std::max(most, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
    return most;
}

} // namespace

TEST(RendererScreenCopyTest, AStillBackgroundReachingPastTheEdgesDrawsAlikeEveryFrame) {
    auto r = Renderer::createOffscreen(160, 90);
    ASSERT_NE(r, nullptr);
    const Texture* back = r->textures().put("test/back", opaquePicture(256, 192));
    ASSERT_TRUE(back && back->opaque());
    // Scaled past the output on every side, as a close camera shows a level's background.
    SpriteDraw s;
    s.texture = back;
    s.x = 70.3f, s.y = 40.6f, s.width = 368.5f, s.height = 276.4f;
    std::vector<Picture> frames;
    for (int frame = 0; frame < 6; ++frame) {
        r->clear(Color::black());
        r->drawSprite(s);
        frames.push_back(r->readPixels());
        r->present();
    }
    for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(largestDifference(frames[0], frames[i]), 0) << i;
    // Over the tiles the board draws after it, and moved: every frame as drawn anew.
    s.x += 2;
    r->clear(Color::black());
    r->drawSprite(s);
    const Picture moved = r->readPixels();
    EXPECT_GT(largestDifference(frames[0], moved), 10) << "the copy of the old place is not shown";
}

TEST(RendererScreenCopyTest, APictureReachingFarPastTheOutputIsScaledOnlyWhereItShows) {
    // The same scaled picture on a small output, which sees a part of it, and on a large one
    // that holds all of it: the small one shows the same part, but for the rounding of where
    // its own part lands (under a pixel).
    auto small = Renderer::createOffscreen(160, 90);
    auto large = Renderer::createOffscreen(600, 420);
    ASSERT_TRUE(small && large);
    Picture clearEdged = opaquePicture(256, 192, true); // not opaque: no copy of the output is kept
    clearEdged.setPixel(0, 0, 0);
    const Texture* a = small->textures().put("test/back", clearEdged);
    const Texture* b = large->textures().put("test/back", clearEdged);
    const int shiftX = 200, shiftY = 150;
    SpriteDraw s;
    s.x = 70.3f, s.y = 40.6f, s.width = 368.5f, s.height = 276.4f;
    for (const bool flip : {false, true}) {
        SCOPED_TRACE(flip);
        s.flipX = flip;
        small->clear(Color::black());
        s.texture = a;
        small->drawSprite(s);
        large->clear(Color::black());
        s.texture = b;
        SpriteDraw moved = s;
        moved.x += shiftX, moved.y += shiftY;
        large->drawSprite(moved);
        const Picture part = small->readPixels(), whole = large->readPixels();
        int most = 0;
        double total = 0;
        for (int y = 0; y < part.height; ++y)
            for (int x = 0; x < part.width; ++x)
                for (int c = 0; c < 4; ++c) {
                    const int d = std::abs(int(part.rgba[(size_t(y) * part.width + x) * 4 + c]) -
                                           int(whole.rgba[(size_t(y + shiftY) * whole.width + x + shiftX) * 4 + c]));
                    most = std::max(most, d);
                    total += d;
                }
        EXPECT_LT(total / double(part.rgba.size()), 1.0);
        EXPECT_LE(most, 4);
    }
}

TEST(RendererTurnedDrawTest, ATurnedPictureAtTheOutputsEdgesDrawsWhatALargerOutputShowsOfIt) {
    // Each place puts the turned square just inside, on, or just past an edge (its corner
    // reaches 28.3 pixels from its centre at 45 degrees): the small output must show exactly
    // its part of what the large one draws, and nothing when the square lies past the edge.
    const int pad = 100;
    auto small = Renderer::createOffscreen(120, 80);
    auto large = Renderer::createOffscreen(120 + 2 * pad, 80 + 2 * pad);
    ASSERT_TRUE(small && large);
    const Picture square = opaquePicture(40, 40);
    const Texture* a = small->textures().put("test/square", square);
    const Texture* b = large->textures().put("test/square", square);
    struct Place {
        float x, y;
        bool shows;
    };
    for (const Place& p : {Place{-26, 40, true}, Place{-30, 40, false}, Place{146, 40, true}, Place{150, 40, false},
                           Place{60, -26, true}, Place{60, -30, false}, Place{60, 106, true}, Place{60, 110, false},
                           Place{-12, -12, true}, Place{-18, -18, false}}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        SpriteDraw s;
        s.width = s.height = 40;
        s.rotation = 45;
        s.x = p.x, s.y = p.y;
        s.texture = a;
        small->clear(Color::black());
        small->drawSprite(s);
        s.texture = b;
        s.x += pad, s.y += pad;
        large->clear(Color::black());
        large->drawSprite(s);
        const Picture part = small->readPixels(), whole = large->readPixels();
        int most = 0, lit = 0;
        for (int y = 0; y < part.height; ++y)
            for (int x = 0; x < part.width; ++x)
                for (int c = 0; c < 3; ++c) {
                    const int seen = part.rgba[(size_t(y) * part.width + x) * 4 + c];
                    const int full = whole.rgba[(size_t(y + pad) * whole.width + x + pad) * 4 + c];
                    most = std::max(most, std::abs(seen - full));
                    lit += seen > 0;
                }
        EXPECT_EQ(most, 0);
        EXPECT_EQ(lit > 0, p.shows);
    }
}

namespace {

// A picture with an opaque middle, a translucent rim, clear corners and a clear margin, as a
// tile's copy at the board's size is.
Picture tileLike(int w, int h) {
    Picture p = Picture::filled(w, h, 0);
    for (int y = 2; y < h - 2; ++y)
        for (int x = 2; x < w - 2; ++x) {
            const int dx = std::min(x - 2, w - 3 - x), dy = std::min(y - 2, h - 3 - y);
            if (dx + dy < 4) continue;
            const uint32_t alpha = dx < 2 || dy < 2 ? 0x60 + uint32_t(dx * 40 + dy * 20) : 0xff;
            p.setPixel(x, y, uint32_t(x * 7 % 256) << 24 | uint32_t(y * 5 % 256) << 16 | 0x5000 | alpha);
        }
    return p;
}

} // namespace

TEST(RendererOpaqueBandsTest, APictureDrawnInBandsGivesThePixelsOfItsBlend) {
    // The same copy drawn over a busy background whole (blended) and in bands (its opaque
    // middle copied): the very same pixels, wherever it lands and whatever part is drawn.
    auto r = Renderer::createOffscreen(120, 90);
    ASSERT_NE(r, nullptr);
    const Texture* back = r->textures().put("test/back", opaquePicture(120, 90));
    const Picture picture = tileLike(40, 52);
    Texture whole(r->sdl(), picture, Texture::PixelOrder::Argb), banded(r->sdl(), picture, Texture::PixelOrder::Argb);
    banded.setOpaqueBands(engine::render::OpaqueBands::of(picture));
    ASSERT_FALSE(banded.opaqueBands().empty());
    struct Place {
        float x, y;
        int srcX, srcY, srcW, srcH; // 0 wide: the whole picture
        float alpha;
    };
    for (const Place& p :
         {Place{40, 30, 0, 0, 0, 0, 1}, Place{-15, 20, 0, 0, 0, 0, 1}, Place{100, 70, 0, 0, 0, 0, 1},
          Place{50, -30, 0, 0, 0, 0, 1}, Place{30, 20, 3, 5, 30, 40, 1}, Place{30, 20, 0, 0, 0, 0, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y << " part " << p.srcW << " alpha " << p.alpha);
        std::vector<Picture> drawn;
        for (const Texture* t : std::initializer_list<const Texture*>{&whole, &banded, nullptr}) {
            r->clear(Color::black());
            SpriteDraw b;
            b.texture = back, b.x = 60, b.y = 45, b.width = 120, b.height = 90;
            r->drawSprite(b);
            SpriteDraw s;
            s.texture = t;
            s.pivotX = s.pivotY = 0;
            s.x = p.x, s.y = p.y;
            s.srcX = p.srcX, s.srcY = p.srcY, s.srcWidth = p.srcW, s.srcHeight = p.srcH;
            s.width = float(p.srcW > 0 ? p.srcW : picture.width),
            s.height = float(p.srcH > 0 ? p.srcH : picture.height);
            s.color.a = p.alpha;
            r->drawSprite(s);
            drawn.push_back(r->readPixels());
        }
        EXPECT_EQ(largestDifference(drawn[0], drawn[1]), 0);
        EXPECT_GT(largestDifference(drawn[1], drawn[2]), 50) << "the picture was drawn over the background";
    }
}

TEST(RendererOpaqueBandsTest, OverlappingTilesOverAStillBackgroundGiveThePixelsOfEachBlendedWhole) {
    // A board in little: the background kept as drawn, tiles overlapping it and each other, and
    // a translucent picture between them. Drawn in bands, with whatever a later tile covers left
    // out, every frame shows the very pixels of the same pictures blended whole in order.
    auto r = Renderer::createOffscreen(160, 90);
    ASSERT_NE(r, nullptr);
    const Texture* back = r->textures().put("test/back", opaquePicture(256, 192));
    const Texture* glass = r->textures().put("test/glass", Picture::filled(30, 30, 0x2080f0a0));
    const Picture picture = tileLike(40, 52);
    Texture whole(r->sdl(), picture, Texture::PixelOrder::Argb), banded(r->sdl(), picture, Texture::PixelOrder::Argb);
    banded.setOpaqueBands(engine::render::OpaqueBands::of(picture));
    const float at[][2] = {{-10, 5}, {20, 10}, {27, 14}, {50, 40}, {58, 30}, {65, 36}, {140, 60}, {33, 18}};
    std::vector<Picture> frames[2];
    for (int frame = 0; frame < 5; ++frame)
        for (int b = 0; b < 2; ++b) {
            r->clear(Color::black());
            SpriteDraw s;
            s.texture = back;
            s.x = 70.3f, s.y = 40.6f, s.width = 368.5f, s.height = 276.4f;
            r->drawSprite(s);
            for (size_t i = 0; i < std::size(at); ++i) {
                SpriteDraw t;
                t.texture = b ? &banded : &whole;
                t.pivotX = t.pivotY = 0;
                t.x = at[i][0], t.y = at[i][1], t.width = 40, t.height = 52;
                r->drawSprite(t);
                if (i != 4) continue;
                SpriteDraw g;
                g.texture = glass;
                g.x = 62, g.y = 44, g.width = 30, g.height = 30;
                r->drawSprite(g);
            }
            frames[b].push_back(r->readPixels());
            r->present();
        }
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(largestDifference(frames[0][size_t(frame)], frames[1][size_t(frame)]), 0);
    }
    EXPECT_GT(largestDifference(frames[1][0], opaquePicture(160, 90)), 50) << "nothing was drawn";
}

TEST(RendererOpaqueBandsTest, APictureInTheOutputsOrderBlendsWithinAPixelsRoundingOfTheSame) {
    // The copies at a board's size are kept in the order of the software output's pixels, where
    // SDL blends on its fast path; it rounds a translucent blend a little differently.
    auto r = Renderer::createOffscreen(80, 80);
    ASSERT_NE(r, nullptr);
    const Texture* back = r->textures().put("test/back", opaquePicture(80, 80));
    const Picture picture = tileLike(40, 52);
    Texture rgba(r->sdl(), picture), argb(r->sdl(), picture, Texture::PixelOrder::Argb);
    std::vector<Picture> drawn;
    for (const Texture* t : std::initializer_list<const Texture*>{&rgba, &argb, nullptr}) {
        r->clear(Color::black());
        SpriteDraw b;
        b.texture = back, b.x = 40, b.y = 40, b.width = 80, b.height = 80;
        r->drawSprite(b);
        SpriteDraw s;
        s.texture = t;
        s.x = 40, s.y = 40, s.width = 40, s.height = 52;
        r->drawSprite(s);
        drawn.push_back(r->readPixels());
    }
    EXPECT_LE(largestDifference(drawn[0], drawn[1]), 2);
    EXPECT_GT(largestDifference(drawn[1], drawn[2]), 50) << "the picture was drawn over the background";
}

TEST(RendererClearTest, AClearHeldBackShowsWhereverNothingIsDrawnOverIt) {
    // The clear waits for the first drawing (a background over the whole output makes it
    // needless); whatever comes first, a read-back, a sprite, a mesh or a present, finds it done.
    auto r = Renderer::createOffscreen(32, 32);
    ASSERT_NE(r, nullptr);
    const Texture* dot = r->textures().put("test/dot", Picture::filled(4, 4, 0x00ff00ff));
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    enum class First { ReadBack, Sprite, Mesh, Present };
    for (const First first : {First::ReadBack, First::Sprite, First::Mesh, First::Present}) {
        SCOPED_TRACE(int(first));
        r->clear(blue);
        r->present(); // the frame before, blue
        r->clear(red);
        if (first == First::Sprite) {
            SpriteDraw s;
            s.texture = dot;
            s.x = s.y = 16, s.width = s.height = 4;
            r->drawSprite(s);
        } else if (first == First::Mesh) {
            const MeshVertex v[3] = {{14, 14, 0, 0, {}}, {18, 14, 1, 0, {}}, {14, 18, 0, 1, {}}};
            r->drawMesh(dot, v, {});
        } else if (first == First::Present) {
            r->present();
        }
        const Picture p = r->readPixels();
        ASSERT_FALSE(p.empty());
        EXPECT_EQ(p.pixel(0, 0), 0xff0000ffu) << "the clear's colour";
        EXPECT_EQ(p.pixel(31, 31), 0xff0000ffu);
        if (first == First::Sprite || first == First::Mesh) {
            EXPECT_EQ(p.pixel(15, 15), 0x00ff00ffu);
        }
        r->present();
    }
}
