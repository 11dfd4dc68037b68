// Canvases fitted to the safe area at several screens and orientations, with and without the
// fake notched frame; the watch on the phone build (rotation, a safe area that moves) and on
// other builds (a resized window); the sizes other code asks for.
#include <gtest/gtest.h>

#include "common/Log.h"
#include "tests/game/ui/FittingFixture.h"

using engine::Orientation;
using engine::Rect;
using engine::Vec2;
using fittingtest::near;
using ui::SafeAreaScript;

namespace {

struct FitCase {
    const char* what;
    fittingtest::Screen screen;
    bool fakeFrame;
    Vec2 anchorMin, anchorMax;
    Rect pixels; // the safe area on the screen
};

const FitCase kFits[] = {
    {"notch at both sides", {1000, 500, {50, 0, 900, 500}}, false, {0.05f, 0}, {0.95f, 1}, {50, 0, 900, 500}},
    {"no notch", {1920, 1080}, false, {0, 0}, {1, 1}, {0, 0, 1920, 1080}},
    {"landscape, notch on the left, home bar below",
     {2436, 1125, {132, 63, 2172, 1062}, Orientation::LandscapeLeft},
     false,
     {132.0f / 2436, 63.0f / 1125},
     {2304.0f / 2436, 1},
     {132, 63, 2172, 1062}},
    {"portrait, notch above, home bar below",
     {1125, 2436, {0, 102, 1125, 2202}, Orientation::Portrait},
     false,
     {0, 102.0f / 2436},
     {1, 2304.0f / 2436},
     {0, 102, 1125, 2202}},
    {"fake frame on a plain screen", {1000, 500}, true, {0.05f, 0.05f}, {0.95f, 0.95f}, {50, 25, 900, 450}},
    {"fake frame ignores the real safe area",
     {2000, 1000, {100, 0, 1800, 1000}},
     true,
     {0.025f, 0.025f},
     {0.975f, 0.975f},
     {50, 25, 1900, 950}},
};

class SafeAreaFit : public fittingtest::FittingTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(SafeAreaFit, TheSafeAreaChildCoversTheSafeArea) {
    const FitCase& k = GetParam();
    core::PlatformHelper::FakeIPhoneXFrame = k.fakeFrame;
    start(k.screen);
    ASSERT_TRUE(h->loadScene("safe_area"));
    h->runFrames(1);
    for (const char* canvas : {"Canvas", "Canvas2"}) {
        SCOPED_TRACE(canvas);
        const engine::RectTransform* area = rt((std::string(canvas) + "/safe_area").c_str());
        EXPECT_TRUE(near(area->anchorMin, k.anchorMin));
        EXPECT_TRUE(near(area->anchorMax, k.anchorMax));
        EXPECT_TRUE(near(area->screenRect(), k.pixels));
    }
    // What is laid out inside keeps to it: 100 x 50 canvas units in its top-right corner.
    const Rect& p = k.pixels;
    EXPECT_TRUE(near(rt("Canvas/safe_area/corner")->screenRect(), {p.x + p.width - 100, p.y + p.height - 50, 100, 50}));
    EXPECT_TRUE(
        near(rt("Canvas2/safe_area/corner")->screenRect(), {p.x + p.width - 200, p.y + p.height - 100, 200, 100}));
    // The canvas size is the first instance's (no safe area child, scale 1), the safe area size
    // that of the first canvas with one (scale 1).
    EXPECT_TRUE(near(SafeAreaScript::GetCanvasSize(), {float(k.screen.width), float(k.screen.height)}));
    EXPECT_TRUE(near(SafeAreaScript::GetSafeAreaSize(), {p.width, p.height}, 0.01f));
    EXPECT_EQ(SafeAreaScript::helpers().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Screens, SafeAreaFit, ::testing::ValuesIn(kFits));

class SafeAreaWatch : public fittingtest::FittingTest {
protected:
    int orientationEvents = 0, resolutionEvents = 0;

    void load() {
        ASSERT_TRUE(h->loadScene("safe_area"));
        SafeAreaScript::onOrientationChange.add([this] { ++orientationEvents; });
        SafeAreaScript::onResolutionChange.add([this] { ++resolutionEvents; });
        h->runFrames(1);
    }
    Vec2 minOf(const char* canvas) { return rt((std::string(canvas) + "/safe_area").c_str())->anchorMin; }
    Vec2 maxOf(const char* canvas) { return rt((std::string(canvas) + "/safe_area").c_str())->anchorMax; }
};

TEST_F(SafeAreaWatch, OnThePhoneBuildARotationFiresAndASafeAreaChangeRefitsEveryCanvas) {
    start({1000, 500, {50, 0, 900, 500}, Orientation::LandscapeLeft});
    load();
    EXPECT_FALSE(SafeAreaScript::isLandscape()); // nothing handled yet

    // Turned upright: the event fires once, and the new safe area refits the canvases.
    h->setScreen(500, 1000, {0, 40, 500, 920}, Orientation::Portrait);
    h->runFrames(2);
    EXPECT_EQ(orientationEvents, 1);
    EXPECT_FALSE(SafeAreaScript::isLandscape());
    for (const char* c : {"Canvas", "Canvas2"}) {
        EXPECT_TRUE(near(minOf(c), {0, 0.04f})) << c;
        EXPECT_TRUE(near(maxOf(c), {1, 0.96f})) << c;
    }

    // Turned the other way: the event again, landscape again.
    h->setScreen(1000, 500, {50, 0, 900, 500}, Orientation::LandscapeRight);
    h->runFrames(1);
    EXPECT_EQ(orientationEvents, 2);
    EXPECT_TRUE(SafeAreaScript::isLandscape());
    EXPECT_TRUE(near(minOf("Canvas"), {0.05f, 0}));

    // The safe area alone changes (a status bar appears): refitted, no event.
    h->setScreen(1000, 500, {50, 0, 900, 450}, Orientation::LandscapeRight);
    h->runFrames(1);
    EXPECT_EQ(orientationEvents, 2);
    EXPECT_EQ(resolutionEvents, 0);
    for (const char* c : {"Canvas", "Canvas2"}) EXPECT_TRUE(near(maxOf(c), {0.95f, 0.9f})) << c;

    // The watching instance goes: the next one in the list takes over.
    h->world().destroy(*h->find("Plain"));
    h->runFrames(1);
    ASSERT_EQ(SafeAreaScript::helpers().size(), 2u);
    h->setScreen(1000, 500, {100, 0, 800, 450}, Orientation::LandscapeRight);
    h->runFrames(1);
    EXPECT_TRUE(near(minOf("Canvas"), {0.1f, 0}));
    EXPECT_TRUE(near(maxOf("Canvas2"), {0.9f, 0.9f}));
    EXPECT_EQ(resolutionEvents, 0); // a window size is not watched on the phone build
}

TEST_F(SafeAreaWatch, ElsewhereAResizeFiresButDoesNotRefit) {
    start({1000, 500, {50, 0, 900, 500}}, false);
    load();
    const struct {
        int width, height;
        bool landscape;
        int events;
    } resizes[] = {{800, 600, true, 1}, {800, 600, true, 1}, {600, 800, false, 2}, {1280, 720, true, 3}};
    for (const auto& r : resizes) {
        h->setScreen(r.width, r.height, {0, 0, float(r.width) / 2, float(r.height)},
                     r.width > r.height ? Orientation::LandscapeLeft : Orientation::Portrait);
        h->runFrames(1);
        EXPECT_EQ(resolutionEvents, r.events) << r.width << " x " << r.height;
        EXPECT_EQ(SafeAreaScript::isLandscape(), r.landscape) << r.width << " x " << r.height;
        // Still fitted to the first screen: neither the new size nor its safe area refit.
        EXPECT_TRUE(near(minOf("Canvas"), {0.05f, 0}));
        EXPECT_TRUE(near(maxOf("Canvas2"), {0.95f, 1}));
    }
    EXPECT_EQ(orientationEvents, 0);
}

TEST_F(SafeAreaWatch, UnderTheFakeFrameAResizeIsSeenOnce) {
    core::PlatformHelper::FakeIPhoneXFrame = true;
    start({1000, 500}, false);
    load();
    EXPECT_EQ(SafeAreaScript::ScreenWidth(), 900);
    EXPECT_EQ(SafeAreaScript::ScreenHeight(), 450);
    // The window takes the size the fake frame had shown: still a change of what it shows.
    h->setScreen(900, 450);
    h->runFrames(3);
    EXPECT_EQ(resolutionEvents, 1);
    EXPECT_EQ(SafeAreaScript::ScreenWidth(), 800);
    // Asked again without a change, the handler does nothing.
    SafeAreaScript::ResolutionChanged();
    EXPECT_EQ(resolutionEvents, 1);
}

TEST_F(SafeAreaWatch, ACanvasWithoutASafeAreaChildIsLeftAlone) {
    start({1000, 500, {50, 0, 900, 500}});
    ASSERT_TRUE(h->loadScene("safe_area"));
    h->world().destroyNow(*h->find("Canvas/safe_area"));
    h->world().destroyNow(*h->find("Canvas2/safe_area"));
    h->runFrames(1);
    EXPECT_EQ(SafeAreaScript::helpers().size(), 3u);
    EXPECT_TRUE(near(SafeAreaScript::GetSafeAreaSize(), SafeAreaScript::GetCanvasSize()));
    EXPECT_TRUE(near(SafeAreaScript::GetCanvasSize(), {1000, 500}));
    SafeAreaScript::SafeAreaChanged(); // nothing to fit, nothing breaks
    // Without an instance there is no canvas to measure.
    h->world().destroy(*h->find("Plain"));
    h->world().destroy(*h->find("Canvas"));
    h->world().destroy(*h->find("Canvas2"));
    h->runFrames(1);
    EXPECT_TRUE(SafeAreaScript::helpers().empty());
    EXPECT_EQ(SafeAreaScript::GetCanvasSize(), (Vec2{}));
}

} // namespace
