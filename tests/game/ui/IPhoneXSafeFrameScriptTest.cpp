// The notched-phone mock-up: switched off unless the fake frame is on; when on, moved over the
// rest of its canvas a tenth of a second after it starts, and the safe areas fit the fake
// notch.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/ui/IPhoneXSafeFrameScript.h"
#include "tests/game/ui/FittingFixture.h"

namespace {

class FakeFrame : public fittingtest::FittingTest {
protected:
    engine::GameObject* frame() { return h->find("Canvas/iphonex_frame"); }
};

TEST_F(FakeFrame, OffTheFrameSwitchesItselfOff) {
    start({1280, 720});
    ASSERT_TRUE(h->loadScene("frame"));
    ASSERT_NE(frame(), nullptr);
    EXPECT_TRUE(frame()->activeSelf());
    h->runFrames(1);
    EXPECT_FALSE(frame()->activeSelf());
    EXPECT_FALSE(h->find("Canvas/bare")->activeSelf());
    h->runFor(0.5f);
    EXPECT_FALSE(frame()->activeSelf());
    EXPECT_EQ(frame()->siblingIndex(), 0u);
}

TEST_F(FakeFrame, OnItIsRaisedOverTheCanvasAfterATenthOfASecond) {
    core::PlatformHelper::FakeIPhoneXFrame = true;
    start({1280, 720});
    ASSERT_TRUE(h->loadScene("frame"));
    h->runFrames(1);
    ASSERT_TRUE(frame()->activeInHierarchy());
    EXPECT_EQ(frame()->siblingIndex(), 0u);
    // Without an image there is no frame to show, switch or not.
    EXPECT_FALSE(h->find("Canvas/bare")->activeSelf());
    const auto* script = frame()->getComponent<ui::IPhoneXSafeFrameScript>();
    ASSERT_TRUE(script->Image);
    EXPECT_EQ(script->Image->picture, "gfx/ui/iphonex_frame");
    EXPECT_FALSE(script->Image->raycastTarget); // the screen under it stays usable
    // Three frames of a sixtieth are not yet a tenth of a second.
    h->runFrames(3);
    EXPECT_EQ(frame()->siblingIndex(), 0u);
    h->runFor(0.1f);
    EXPECT_EQ(frame()->siblingIndex(), h->find("Canvas")->childCount() - 1);
    // Stretched over the whole canvas.
    const engine::Rect r = frame()->getComponent<engine::RectTransform>()->screenRect();
    EXPECT_TRUE(fittingtest::near(r, {0, 0, 1280, 720}));
}

} // namespace
