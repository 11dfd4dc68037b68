// Rect transforms on a canvas at several screen sizes and scale factors: the pixel rectangles
// that anchors, pivots and sizes give, points between screen and canvas, a width set while the
// anchors stay, and a move made by code kept relative to the anchors.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using uitest::rectNear;

namespace {

struct LayoutCase {
    int width, height;
    float scale;
    Rect corner, bottom, stretch, inner;
};

// corner: 100 x 50 units, its top-right 10 units in from the screen's top-right corner.
// bottom: 200 x 40 units, centred, 20 units above the bottom edge.
// stretch: the whole canvas less 20 units on each side; inner: 50 x 10 units, 5 units in
// from stretch's left edge, centred vertically.
const LayoutCase kCases[] = {
    {1920, 1080, 1, {1810, 1020, 100, 50}, {860, 20, 200, 40}, {20, 20, 1880, 1040}, {25, 535, 50, 10}},
    {1280, 720, 0.5f, {1225, 690, 50, 25}, {590, 10, 100, 20}, {10, 10, 1260, 700}, {12.5f, 357.5f, 25, 5}},
    {1000, 500, 2, {780, 380, 200, 100}, {300, 40, 400, 80}, {40, 40, 920, 420}, {50, 240, 100, 20}},
    {768, 1024, 1.5f, {603, 934, 150, 75}, {234, 30, 300, 60}, {30, 30, 708, 964}, {37.5f, 504.5f, 75, 15}},
};

class RectLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayout, AnchorsPivotsAndSizesGiveTheScreenRectangles) {
    const LayoutCase& c = GetParam();
    Harness h(uitest::uiConfig(c.width, c.height));
    ASSERT_TRUE(h.loadScene("layout"));
    h.find("Canvas")->getComponent<CanvasScaler>()->scaleFactor = c.scale;
    h.runFrames(1);
    auto rectOf = [&](const char* path) { return h.find(path)->getComponent<RectTransform>()->screenRect(); };
    EXPECT_TRUE(rectNear(rectOf("Canvas/corner"), c.corner));
    EXPECT_TRUE(rectNear(rectOf("Canvas/bottom"), c.bottom));
    EXPECT_TRUE(rectNear(rectOf("Canvas/stretch"), c.stretch));
    EXPECT_TRUE(rectNear(rectOf("Canvas/stretch/inner"), c.inner));
    // The canvas covers the screen; its pixel rectangle is the screen's.
    const Canvas* canvas = h.find("Canvas")->getComponent<Canvas>();
    EXPECT_TRUE(rectNear(canvas->pixelRect(), Rect{0, 0, float(c.width), float(c.height)}));
    EXPECT_FLOAT_EQ(canvas->size().x, c.width / c.scale);
    // The world position of an element is its pivot's screen point.
    const Vec3 p = h.find("Canvas/corner")->position();
    EXPECT_NEAR(p.x, c.corner.x + c.corner.width, 0.01f);
    EXPECT_NEAR(p.y, c.corner.y + c.corner.height, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, RectLayout, ::testing::ValuesIn(kCases));

TEST(RectTransform, ScreenAndCanvasPointsConvertBothWays) {
    Harness h(uitest::uiConfig(1000, 500));
    ASSERT_TRUE(h.loadScene("layout"));
    h.find("Canvas")->getComponent<CanvasScaler>()->scaleFactor = 2;
    h.runFrames(1);
    const Canvas* canvas = h.find("Canvas")->getComponent<Canvas>();
    const struct {
        Vec2 screen, canvasPoint;
    } cases[] = {{{500, 250}, {0, 0}}, {{0, 0}, {-250, -125}}, {{1000, 500}, {250, 125}}, {{700, 150}, {100, -50}}};
    for (const auto& k : cases) {
        const Vec2 c = canvas->screenToCanvas(k.screen);
        EXPECT_NEAR(c.x, k.canvasPoint.x, 1e-3f);
        EXPECT_NEAR(c.y, k.canvasPoint.y, 1e-3f);
        const Vec2 back = canvas->canvasToScreen(k.canvasPoint);
        EXPECT_NEAR(back.x, k.screen.x, 1e-3f);
        EXPECT_NEAR(back.y, k.screen.y, 1e-3f);
    }
    // Into an element's own space: corner's pivot (its top-right) is its origin.
    const auto* corner = h.find("Canvas/corner")->getComponent<RectTransform>();
    Vec2 local;
    ASSERT_TRUE(corner->screenPointToLocal({880, 430}, local)); // 100 px left of and 50 below the pivot
    EXPECT_NEAR(local.x, -50, 1e-3f);
    EXPECT_NEAR(local.y, -25, 1e-3f);
    EXPECT_TRUE(corner->containsScreenPoint({880, 430}));
    EXPECT_FALSE(corner->containsScreenPoint({981, 430}));
}

TEST(RectTransform, SetWidthKeepsTheAnchorsOfAStretchedAndOfAPointAnchoredElement) {
    Harness h(uitest::uiConfig());
    ASSERT_TRUE(h.loadScene("layout"));
    h.runFrames(1);
    auto* stretch = h.find("Canvas/stretch")->getComponent<RectTransform>();
    auto* inner = h.find("Canvas/stretch/inner")->getComponent<RectTransform>();
    stretch->setWidth(300);
    inner->setWidth(120);
    EXPECT_EQ(stretch->anchorMin, Vec2(0, 0));
    EXPECT_EQ(stretch->anchorMax, Vec2(1, 1));
    EXPECT_FLOAT_EQ(stretch->rect().width, 300);
    EXPECT_FLOAT_EQ(stretch->sizeDelta.x, 300 - 1920);
    EXPECT_FLOAT_EQ(inner->rect().width, 120);
    EXPECT_FLOAT_EQ(inner->sizeDelta.x, 120);
    // On a wider screen the stretched element would grow again; its width of 300 was
    // relative to the anchors of the 1920 screen.
    h.setScreen(2000, 1080);
    h.runFrames(1);
    EXPECT_FLOAT_EQ(stretch->rect().width, 380);
}

TEST(RectTransform, AMoveByCodeStaysRelativeToTheAnchorsWhenTheScreenChanges) {
    Harness h(uitest::uiConfig());
    ASSERT_TRUE(h.loadScene("layout"));
    h.runFrames(1);
    GameObject* corner = h.find("Canvas/corner");
    corner->setPosition({1800, 1000, 0}); // 110 and 70 px in from the top-right corner
    h.runFrames(1);
    const auto* rt = corner->getComponent<RectTransform>();
    EXPECT_NEAR(rt->anchoredPosition.x, -120, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition.y, -80, 1e-3f);
    h.setScreen(1280, 720);
    h.runFrames(1);
    EXPECT_NEAR(corner->position().x, 1280 - 120, 1e-3f);
    EXPECT_NEAR(corner->position().y, 720 - 80, 1e-3f);
}

TEST(RectTransform, AnElementMovedToAnotherParentKeepsItsPlaceOnTheScreenThere) {
    Harness h(uitest::uiConfig());
    ASSERT_TRUE(h.loadScene("layout"));
    h.runFrames(1);
    GameObject* inner = h.find("Canvas/stretch/inner");
    GameObject* corner = h.find("Canvas/corner");
    const Rect before = inner->getComponent<RectTransform>()->screenRect();
    inner->setParent(corner, true);
    h.runFrames(1);
    EXPECT_TRUE(rectNear(inner->getComponent<RectTransform>()->screenRect(), before));
    // From now on it follows its new parent's anchors.
    corner->setPosition(corner->position() + Vec3{-100, 0, 0});
    h.runFrames(1);
    EXPECT_TRUE(rectNear(inner->getComponent<RectTransform>()->screenRect(),
                         Rect{before.x - 100, before.y, before.width, before.height}));
}

TEST(CanvasScaler, ScreenSizeModeBlendsWidthAndHeightRatios) {
    CanvasScaler s;
    s.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    s.referenceResolution = {1024, 768};
    const struct {
        float w, h, match, factor;
    } cases[] = {
        {2048, 1152, 0, 2},          {2048, 1152, 1, 1.5f}, {2048, 1152, 0.5f, 1.7320508f},
        {1536, 2048, 1, 2.6666667f}, {1024, 768, 0.3f, 1},  {0, 768, 0, 1},
    };
    for (const auto& c : cases) {
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.scaleFactorFor(c.w, c.h), c.factor, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
    }
    s.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    s.scaleFactor = 0;
    EXPECT_EQ(s.scaleFactorFor(1920, 1080), 1.0f); // a factor of 0 would collapse the canvas
}

} // namespace
