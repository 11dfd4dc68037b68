// The canvas pass of the world painter: elements drawn in tree order inside a canvas, the top
// canvas over the scene's canvas, tints and hidden elements, and the change check that tells a
// still window when the interface changed.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/present/WorldPainter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// Alpha is dropped, so the result matches a pixel only where the colour is drawn opaque. A channel
// of 0.4 becomes 102.
Rgb expected(Color c) {
    auto byte = [](float v) { return int(std::lround(v * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b)};
}

::testing::AssertionResult near(Rgb a, Rgb e) {
    // Up to 3 steps of difference are allowed in each channel: 105 passes for an expected 102, 106
    // does not.
    if (std::abs(a.r - e.r) <= 3 && std::abs(a.g - e.g) <= 3 && std::abs(a.b - e.b) <= 3)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << a.r << ", " << a.g << ", " << a.b << "), expected (" << e.r
                                         << ", " << e.g << ", " << e.b << ")";
}

// Loads the controls scene and paints it offscreen. A failed ASSERT in SetUp keeps the test body
// from running, so tests use renderer and painter without null checks. Members are destroyed in
// reverse order, so the painter goes before the renderer it was built on.
class CanvasPass : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.loadScene("controls"));
        h.runFrames(1);
        renderer = render::Renderer::createOffscreen(1920, 1080);
        ASSERT_NE(renderer, nullptr);
        painter = std::make_unique<WorldPainter>(*renderer);
    }
    // Paints afresh on each call, so a change made just before is already in the picture.
    Rgb at(Vec2 screen) {
        painter->paint();
        const platform::Picture shot = renderer->readPixels();
        // Screen y counts up from the bottom and picture rows count down from the top: y 240 is
        // row 839. Red sits in the highest byte of the pixel.
        const uint32_t p = shot.pixel(int(screen.x), 1080 - 1 - int(screen.y));
        return {int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255)};
    }
    Color colorOf(const char* path) { return h.find(path)->getComponent<Image>()->drawColor(); }

    Harness h{uitest::uiConfig()};
    std::unique_ptr<render::Renderer> renderer;
    std::unique_ptr<WorldPainter> painter;
};

TEST_F(CanvasPass, LaterElementsAndTheTopCanvasDrawOverEarlierOnes) {
    EXPECT_TRUE(near(at({910, 240}), expected(colorOf("Canvas/above"))));    // over "below"
    EXPECT_TRUE(near(at({835, 220}), expected(colorOf("Canvas/below"))));    // below's own part
    EXPECT_TRUE(near(at({760, 240}), expected(colorOf("CanvasTop/cover")))); // the top canvas
    EXPECT_TRUE(near(at({1300, 240}), Rgb{0, 0, 0}));                        // no camera: black
}

TEST_F(CanvasPass, TintsAndHiddenElementsShowInThePicture) {
    h.mouseMove({1100, 240});
    h.runFrames(1);
    const Color hover = colorOf("Canvas/above");
    // The drawn colour is the image's own green, 0.4, multiplied by the button's hover tint.
    EXPECT_EQ(hover.g, 0.4f * h.find("Canvas/above")->getComponent<Button>()->highlightedColor.g);
    EXPECT_TRUE(near(at({1100, 240}), expected(hover)));
    h.find("Canvas/above")->getComponent<Image>()->setEnabled(false);
    // Nothing else lies under this point, so the bare background shows.
    EXPECT_TRUE(near(at({1100, 240}), Rgb{0, 0, 0}));
    h.find("Canvas/below")->setActive(false);
    EXPECT_TRUE(near(at({835, 220}), Rgb{0, 0, 0}));
}

TEST_F(CanvasPass, AStillInterfaceNeedsNoPaintAndAChangedOneDoes) {
    // The first paint sets the look that needsPaint compares against.
    painter->paint();
    EXPECT_FALSE(painter->needsPaint());
    h.runFrames(2);
    EXPECT_FALSE(painter->needsPaint());
    h.mouseMove({1100, 240}); // the hover tint changes the look
    h.runFrames(1);
    EXPECT_TRUE(painter->needsPaint());
    // Painting again takes in the hover change; without it the last check would pass even if the
    // move went unnoticed.
    painter->paint();
    h.find("Canvas/field")->getComponent<RectTransform>()->anchoredPosition.x += 10;
    h.runFrames(1);
    EXPECT_TRUE(painter->needsPaint());
}

} // namespace
