// The custom scaler at several aspect ratios: the virtual resolution always covers the screen,
// overflowing on one axis, and a changed screen is followed from the next frame.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/ui/CustomGuiScaler.h"
#include "tests/game/ui/FittingFixture.h"

using engine::Vec2;
using ui::CustomGuiScaler;

namespace {

struct ScaleCase {
    int width, height;
    float factor; // for the virtual 1024 x 768
};

const ScaleCase kScales[] = {
    {2048, 1152, 2.0f},           // wider than 4:3: the width governs
    {1536, 2048, 2048.0f / 768},  // upright: the height governs
    {1024, 768, 1.0f},            // the virtual resolution itself
    {512, 384, 0.5f},             // smaller, same shape
    {1920, 1080, 1.875f},         // 16:9
    {800, 800, 800.0f / 768},     // square: narrower than 4:3
    {3000, 1000, 3000.0f / 1024}, // very wide
};

class ScalerAtAspect : public fittingtest::FittingTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScalerAtAspect, TheVirtualAreaCoversTheScreen) {
    const ScaleCase& k = GetParam();
    start({k.width, k.height});
    ASSERT_TRUE(h->loadScene("scaler"));
    h->runFrames(1);
    const auto* scaler = h->find("Canvas")->getComponent<CustomGuiScaler>();
    EXPECT_EQ(scaler->VirtualResolution, (Vec2{1024, 768}));
    const auto* canvas = h->find("Canvas")->getComponent<engine::Canvas>();
    EXPECT_NEAR(canvas->scaleFactor(), k.factor, 1e-4f);
    // In canvas units the screen is the virtual area cut down on one axis only.
    const Vec2 size = canvas->size();
    EXPECT_LE(size.x, 1024 + 0.01f);
    EXPECT_LE(size.y, 768 + 0.01f);
    EXPECT_TRUE(std::abs(size.x - 1024) < 0.01f || std::abs(size.y - 768) < 0.01f);
    EXPECT_NEAR(CustomGuiScaler::scaleFor({float(k.width), float(k.height)}, {1024, 768}), k.factor, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScalerAtAspect, ::testing::ValuesIn(kScales));

class ScalerOnChange : public fittingtest::FittingTest {};

TEST_F(ScalerOnChange, TheScalerFollowsAChangedScreen) {
    start({2048, 1152});
    ASSERT_TRUE(h->loadScene("scaler"));
    h->runFrames(1);
    const auto* canvas = h->find("Canvas")->getComponent<engine::Canvas>();
    EXPECT_NEAR(canvas->scaleFactor(), 2.0f, 1e-4f);
    h->setScreen(1536, 2048);
    h->runFrames(1);
    EXPECT_NEAR(canvas->scaleFactor(), 2048.0f / 768, 1e-4f);
    // The file asked the scaler to scale with the screen; the custom scaler's factor stands.
    EXPECT_EQ(h->find("Canvas")->getComponent<engine::CanvasScaler>()->uiScaleMode,
              engine::CanvasScaler::ScaleMode::ConstantPixelSize);
}

TEST(CustomGuiScalerTest, SizesWithoutAnAreaGiveOne) {
    const struct {
        Vec2 screen, virtualResolution;
    } cases[] = {{{0, 768}, {1024, 768}}, {{1024, 0}, {1024, 768}}, {{1024, 768}, {0, 768}}, {{1024, 768}, {1024, -1}}};
    for (const auto& k : cases) EXPECT_EQ(CustomGuiScaler::scaleFor(k.screen, k.virtualResolution), 1.0f);
}

} // namespace
