/*
 * Plays the splash scene in a headless harness and checks which pictures it shows, how large, for
 * how long, and that the main menu follows. Each test first writes pictures into its own temporary
 * content folder and then calls start(), which loads the scene and runs one frame; pictures
 * written later would miss that load. SplashScript holds the list of pictures and the current
 * plane, and each plane goes through Appear, Stay and Disappear before the next takes its place.
 * Two tests also render the world off screen and compare pixels.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/Log.h"
#include "engine/headless/Harness.h"
#include "engine/platform/PictureCodec.h"
#include "engine/present/SpriteRenderer.h"
#include "engine/present/WorldPainter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "game/app/GameComponents.h"
#include "game/audio/SoundManager.h"
#include "game/services/Analytics.h"
#include "game/splash/SplashScript.h"

using core::SplashPlaneScript;
using core::SplashScript;
using St = core::SplashPlaneScript::SplashPlaneState;

namespace {

class SplashTest : public ::testing::Test {
protected:
    std::filesystem::path content;
    std::unique_ptr<engine::Harness> h;

    void SetUp() override {
        services::Analytics::resetForTesting();
        // mkdtemp writes the real name over the X's, so it needs a string it can change, and
        // content is taken from it only afterwards.
        std::string tmpl = (std::filesystem::temp_directory_path() / "mossbrook-splash-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        content = tmpl;
    }
    void TearDown() override {
        // The game goes first, before the clips it may be playing and the folder its pictures came
        // from are taken away.
        h.reset();
        audio::SoundManager::releaseClips();
        services::Analytics::resetForTesting();
        std::filesystem::remove_all(content);
    }
    void writePng(const std::string& name, int w, int hgt) {
        std::filesystem::create_directories(content / "splash");
        // An assertion in a helper only leaves the helper; the test itself carries on after the
        // failure.
        ASSERT_TRUE(engine::platform::PictureCodec::writePng(engine::platform::Picture::filled(w, hgt, 0x336699ff),
                                                             (content / "splash" / name).string()));
    }
    // Made with SDL directly. JPEG is lossy, so tests that compare pixel colours use PNG pictures
    // instead.
    void writeJpg(const std::string& name, int w, int hgt) {
        std::filesystem::create_directories(content / "splash");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, hgt, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
        ASSERT_EQ(IMG_SaveJPG(s, (content / "splash" / name).string().c_str(), 90), 0);
        SDL_FreeSurface(s);
    }
    // withBuildPictures: the build's baked splash pictures are resources too.
    void start(bool withBuildPictures = false) {
        engine::HarnessConfig c;
        // the game's scenes and templates, with the content folder of this test under them
        c.roots = engine::ResourceRoots{TEST_CONTENT_DIR, withBuildPictures ? TEST_BAKED_DIR : "", content.string()};
        c.registerComponents = game::registerComponents;
        // A test that starts again replaces the earlier harness.
        h = std::make_unique<engine::Harness>(c);
        ASSERT_TRUE(h->loadScene("splash"));
        // The first frame lets the scripts run, so that the first plane exists when a test asks
        // for it.
        h->runFrames(1);
    }
    SplashScript* splash() { return h->find("camera")->getComponent<SplashScript>(); }
    // Looked up afresh on each call, so it moves on to the next picture's plane. A test that
    // follows one plane to its end has to keep its own reference.
    SplashPlaneScript* plane() { return splash()->CurrentSplash.get(); }
    std::string scene() { return h->world().activeSceneName(); }
};

} // namespace

TEST_F(SplashTest, ContentPicturesAreTakenInOrderUpToTheFirstGap) {
    writePng("splash1.png", 64, 40);
    writeJpg("splash2.jpg", 32, 108);
    // A good picture behind the gap: it must not be taken, because the search ends at splash3.
    writePng("splash4.png", 16, 16);
    std::filesystem::create_directories(content / "splash");
    // The file exists but cannot be decoded, and that ends the sequence just as a missing file
    // would.
    std::ofstream(content / "splash" / "splash3.png") << "not a picture";
    start();
    const auto& sprites = splash()->Sprites;
    // Asserted, since the lines below index both entries.
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0].Source, "splash/splash1.png");
    EXPECT_EQ(sprites[1].Source, "splash/splash2.jpg");
    ASSERT_TRUE(sprites[1].Pixels);
    EXPECT_EQ(sprites[1].Pixels->height, 108);
    // the same on-screen height whatever the picture's: height / 1080 x 93 pixels per unit
    EXPECT_FLOAT_EQ(sprites[0].PixelsPerUnit, 40.0f / 1080.0f * 93.0f);
    // 108 / 1080 x 93 is 9.3 pixels per unit, and 108 / 9.3 is about 11.61 units. The 40-pixel
    // picture gets about 3.44 pixels per unit and comes out at the same 11.61 units.
    EXPECT_FLOAT_EQ(sprites[1].PixelsPerUnit, 108.0f / 1080.0f * 93.0f);
    EXPECT_TRUE(common::Log::containsPrefix("SplashScript: splash/splash3.png is not a picture"));
}

TEST_F(SplashTest, AContentPictureIsDrawnItselfAtTheScreensHeightOverTheBuildsOwn) {
    writePng("splash1.png", 64, 40); // all 0x336699
    // Both sources have a first picture here, and the one in the content folder has to win.
    start(true);
    ASSERT_NE(plane(), nullptr);
    const auto* sprite = plane()->gameObject().getComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_NEAR(sprite->sprite.boundsSize().y, 1080.0f / 93.0f, 1e-3);
    // The width follows the picture's own proportions: 64 / 40 x 11.61 is about 18.58 units.
    EXPECT_NEAR(sprite->sprite.boundsSize().x, 64.0f / 40.0f * 1080.0f / 93.0f, 1e-3);
    // During Stay the picture is fully opaque; earlier, the background would show through and
    // change the colours read below.
    ASSERT_TRUE(h->runUntil([&] { return plane()->State() == St::Stay; }, 1.0f));
    auto renderer = engine::render::Renderer::createOffscreen(1920, 1080);
    ASSERT_NE(renderer, nullptr);
    engine::WorldPainter painter(*renderer);
    painter.paint();
    const engine::platform::Picture shot = renderer->readPixels();
    // Compares red, green and blue with a tolerance of 2 each. The shift starts at 8, so the
    // lowest byte, alpha, is ignored.
    const auto near = [](uint32_t got, uint32_t want) {
        for (int shift = 8; shift < 32; shift += 8)
            if (std::abs(int((got >> shift) & 0xff) - int((want >> shift) & 0xff)) > 2) return false;
        return true;
    };
    // The picture up to its left edge, and the background beside it.
    const float edge = engine::Camera::main()->worldToScreen({-sprite->sprite.boundsSize().x / 2, 0, 0}).x;
    // At full height the picture is 64 / 40 x 1080 = 1728 pixels wide, which leaves (1920 - 1728)
    // / 2 = 96 on each side. The samples ten pixels either side of the edge then fall at about 106
    // and 86; the check makes sure there is background to sample.
    ASSERT_GT(edge, 40.0f);
    EXPECT_TRUE(near(shot.pixel(960, 540), 0x336699ff)) << std::hex << shot.pixel(960, 540);
    EXPECT_TRUE(near(shot.pixel(int(edge) + 10, 540), 0x336699ff)) << std::hex << shot.pixel(int(edge) + 10, 540);
    EXPECT_FALSE(near(shot.pixel(int(edge) - 10, 540), 0x336699ff)) << std::hex << shot.pixel(int(edge) - 10, 540);
}

TEST_F(SplashTest, EachPictureAppearsStaysAndDisappearsThenTheMainMenu) {
    writePng("splash1.png", 8, 8);
    writePng("splash2.png", 8, 8);
    start();
    ASSERT_NE(plane(), nullptr);
    // start() has already run one frame, so the clock is set back by one.
    const double t0 = h->time().time() - 1.0 / 60.0; // the plane's first frame
    // These follow the first plane, while plane() changes to the second. The reference turns false
    // once its object is destroyed, which is how the end is noticed below.
    const engine::ObjectRef first(plane()->gameObject());
    const engine::Ref<SplashPlaneScript> firstPlane(plane());
    EXPECT_EQ(plane()->State(), St::Appear);
    // the picture is drawn by the plane's sprite, faded through its colour
    const auto* sprite = plane()->gameObject().getComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->sprite.picture, "splash/splash1.png");
    EXPECT_FLOAT_EQ(sprite->sprite.pixelsPerUnit, 8.0f / 1080.0f * 93.0f);
    h->runFrames(6);
    EXPECT_GT(plane()->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(sprite->color.a, plane()->Alpha());
    EXPECT_FLOAT_EQ(sprite->color.r, 1.0f);
    // 0.5 s in, 5 s staying, 2 s out
    struct Step {
        // Counted from t0, not from the previous step: 0.5, then 0.5 + 5 = 5.5.
        float seconds;
        St state;
    };
    for (const Step s : {Step{0.5f, St::Stay}, Step{5.5f, St::Disappear}}) {
        // Waiting for any change, not for the expected state, means that a skipped or wrong state
        // fails on the next line instead of running into the time limit.
        const St before = firstPlane->State();
        ASSERT_TRUE(h->runUntil([&] { return firstPlane->State() != before; }, 8.0f));
        EXPECT_EQ(firstPlane->State(), s.state);
        // Two and a half frames of slack, because states change only on whole frames.
        EXPECT_NEAR(h->time().time() - t0, s.seconds, 2.5 / 60.0);
    }
    // gone (Disappeared, then removed in the same frame) after 2 s more
    ASSERT_TRUE(h->runUntil([&] { return !first; }, 3.0f));
    EXPECT_NEAR(h->time().time() - t0, 7.5, 2.5 / 60.0);
    // The next plane is already in place when the first one has gone, with no empty frame between
    // them.
    ASSERT_NE(plane(), nullptr); // the second picture
    EXPECT_EQ(plane()->Picture.Source, "splash/splash2.png");
    ASSERT_TRUE(h->runUntil([&] { return scene() == "mainmenu"; }, 8.0f));
}

TEST_F(SplashTest, ATapShortensOnlyTheStay) {
    writePng("splash1.png", 8, 8);
    start();
    h->runFrames(5);
    ASSERT_EQ(plane()->State(), St::Appear);
    const float alpha = plane()->Alpha();
    h->tap({10, 10}); // down for a frame, up in the next
    EXPECT_EQ(plane()->State(), St::Appear);
    // The fade-in carries on through the tap at its own pace.
    EXPECT_GT(plane()->Alpha(), alpha);
    ASSERT_TRUE(h->runUntil([&] { return plane()->State() == St::Stay; }, 1.0f));
    h->runFor(1.0f);
    // One second into a stay of five, so without the tap the state would not change for another
    // four.
    h->tap({10, 10}); // the stay ends at the touch-up, and the fade-out starts on the next frame
    EXPECT_EQ(plane()->State(), St::Stay);
    EXPECT_FLOAT_EQ(plane()->Progress(), 1.0f);
    h->runFrames(1);
    EXPECT_EQ(plane()->State(), St::Disappear);
    h->runFor(0.5f);
    const float progress = plane()->Progress();
    h->tap({10, 10});
    // The tap takes two frames, and a fade of 2 s advances 0.5 / 60 per frame, so progress grows
    // by 1 / 60 just from time passing.
    EXPECT_NEAR(plane()->Progress(), progress + 2 * 0.5f / 60.0f, 1e-4); // a tap changes nothing
    EXPECT_NEAR(plane()->Alpha(), 1.0f - plane()->Progress(), 1e-5);
}

TEST_F(SplashTest, WithoutPicturesTheMainMenuFollowsAtOnce) {
    // start() runs a single frame, so the change of scene has to happen within it.
    start(); // the first frame ends with the main menu
    EXPECT_EQ(scene(), "mainmenu");
}

TEST_F(SplashTest, WithoutContentPicturesTheBuildsOwnPicturesAreShown) {
    // Builds the harness itself instead of calling start(), which would put the test's own folders
    // in as roots.
    engine::HarnessConfig c; // the build's folders: the baked splash pictures are resources
    c.registerComponents = game::registerComponents;
    h = std::make_unique<engine::Harness>(c);
    ASSERT_TRUE(h->loadScene("splash"));
    h->runFrames(1);
    const auto& sprites = splash()->Sprites;
    ASSERT_EQ(sprites.size(), 2u);
    // A build picture is named as a resource, without an ending, and its Pixels stay null; content
    // pictures keep their file name and carry decoded pixels.
    EXPECT_EQ(sprites[0].Source, "splash/splash1");
    EXPECT_EQ(sprites[1].Source, "splash/splash2");
    EXPECT_EQ(sprites[0].Pixels, nullptr);
    // drawn at the screen's height: 1080 / 93 world units
    const auto* sprite = plane()->gameObject().getComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->sprite.picture, "splash/splash1");
    EXPECT_NEAR(sprite->sprite.boundsSize().y, 1080.0f / 93.0f, 1e-3);
    // fully shown after half a second; kept in the build tree for people reviewing the look
    h->runFor(0.6f);
    ASSERT_EQ(plane()->State(), St::Stay);
    auto renderer = engine::render::Renderer::createOffscreen(1920, 1080);
    ASSERT_NE(renderer, nullptr);
    engine::WorldPainter painter(*renderer);
    painter.paint();
    std::filesystem::create_directories("screenshots");
    renderer->writeScreenshot("screenshots/splash1.png");
    const engine::platform::Picture shot = renderer->readPixels();
    const engine::Color bg = engine::Camera::main()->background;
    // Rounds to the nearest step instead of cutting off: 0.5 x 255 + 0.5 gives 128.
    const auto channel = [](float v) { return static_cast<uint32_t>(v * 255.0f + 0.5f); };
    // Packed as red, green, blue, alpha from the highest byte down, the layout that pixel()
    // returns.
    const uint32_t bgPixel = (channel(bg.r) << 24) | (channel(bg.g) << 16) | (channel(bg.b) << 8) | 0xff;
    EXPECT_NE(shot.pixel(960, 540), bgPixel);
}
