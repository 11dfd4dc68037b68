// Animators driven by triggers and bools on a headless scene with a fixed frame of 0.05 s: a
// trigger plays its clip and the state ends back at rest, a bool switches between states and
// a looping clip keeps going, offsets add to moves made by code, sprites and world texts fade
// with their objects, and broken controllers and unknown names are reported.
#include <gtest/gtest.h>

#include "common/Log.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Easing.h"
#include "engine/headless/Harness.h"
#include "engine/present/SpriteRenderer.h"
#include "engine/present/TextMesh.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class Animated : public ::testing::Test {
protected:
    static HarnessConfig config() {
        HarnessConfig c = uitest::uiConfig();
        c.frameSeconds = 0.05f;
        return c;
    }
    void SetUp() override {
        ASSERT_TRUE(h.loadScene("animated"));
        badge = h.find("Canvas/badge");
        animator = badge->getComponent<Animator>();
        image = badge->getComponent<Image>();
        h.runFrames(1);
    }
    Harness h{config()};
    GameObject* badge = nullptr;
    Animator* animator = nullptr;
    Image* image = nullptr;
};

TEST_F(Animated, ATriggerPlaysItsClipAndTheStateEndsAtRest) {
    ASSERT_TRUE(animator->hasController());
    EXPECT_EQ(animator->currentState(), "idle");
    animator->setTrigger("show");
    h.runFrames(1);
    EXPECT_EQ(animator->currentState(), "appear");
    EXPECT_FALSE(animator->isTriggerSet("show")); // used up by the transition
    // The clip starts from its first values, on top of the object's own scale of 2.
    EXPECT_FLOAT_EQ(badge->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    h.runFrames(5); // 0.25 s: the fade is done, the scale half way (linear)
    EXPECT_NEAR(badge->localScale().x, 2 * 0.75f, 1e-4f);
    EXPECT_NEAR(image->color.a, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(image->color.r, 1.0f); // a fade keeps the colour
    EXPECT_TRUE(h.runUntil([&] { return animator->currentState() == "idle"; }, 1));
    EXPECT_FLOAT_EQ(badge->localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(badge->localScale().y, 2.0f);
}

TEST_F(Animated, ABoolSwitchesStatesAndALoopingClipKeepsGoing) {
    animator->setBool("over", true);
    h.runFrames(1);
    EXPECT_EQ(animator->currentState(), "over");
    float lowest = 10, highest = 0;
    for (int i = 0; i < 40; ++i) { // two seconds: two times forth and back
        h.runFrames(1);
        lowest = std::min(lowest, badge->localScale().x);
        highest = std::max(highest, badge->localScale().x);
    }
    EXPECT_EQ(animator->currentState(), "over");
    EXPECT_NEAR(lowest, 2.0f, 0.02f);
    EXPECT_NEAR(highest, 2.4f, 0.02f);
    animator->setBool("over", false);
    h.runFrames(1);
    EXPECT_EQ(animator->currentState(), "idle");
    EXPECT_FLOAT_EQ(badge->localScale().x, 2.0f);
}

TEST_F(Animated, ATriggerWithoutATransitionFromThisStateWaitsForOne) {
    animator->setBool("over", true);
    h.runFrames(1);
    animator->setTrigger("nudge"); // only "idle" leaves on a nudge
    h.runFrames(3);
    EXPECT_EQ(animator->currentState(), "over");
    EXPECT_TRUE(animator->isTriggerSet("nudge"));
    animator->setBool("over", false);
    h.runFrames(2);
    EXPECT_EQ(animator->currentState(), "nudged");
}

TEST_F(Animated, OffsetsAddToWhereCodeMovesTheObject) {
    GameObject* dot = h.find("Canvas/badge/dot");
    const Vec3 start = dot->localPosition();
    animator->setTrigger("nudge");
    h.runFrames(1);
    h.runFrames(5); // 0.25 s: the dot is 30 units out
    EXPECT_NEAR(dot->localPosition().x, start.x + 30, 1e-3f);
    EXPECT_NEAR(badge->localRotation(), 45, 1e-3f);
    dot->setLocalPosition({dot->localPosition().x, start.y + 7, start.z}); // moved by code meanwhile
    EXPECT_TRUE(h.runUntil([&] { return animator->currentState() == "idle"; }, 1));
    h.runFrames(1);
    EXPECT_NEAR(dot->localPosition().x, start.x, 1e-3f);
    EXPECT_NEAR(dot->localPosition().y, start.y + 7, 1e-3f);
    EXPECT_NEAR(badge->localRotation(), 0, 1e-3f);
}

TEST_F(Animated, ASpriteFadesWithItsCaptionAndComesBackToItsOwnOpacity) {
    GameObject* character = h.find("character");
    auto* sprite = character->getComponent<SpriteRenderer>();
    auto* caption = h.find("character/caption")->getComponent<TextMesh>();
    auto* fade = character->getComponent<Animator>();
    fade->setTrigger("disappear");
    h.runFrames(1);
    EXPECT_EQ(fade->currentState(), "gone");
    h.runFor(0.5f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.0f);
    EXPECT_FLOAT_EQ(caption->color.a, 0.0f);
    EXPECT_FLOAT_EQ(caption->color.g, 0.9f);
    fade->setTrigger("appear");
    h.runFrames(1);
    EXPECT_EQ(fade->currentState(), "shown");
    EXPECT_FLOAT_EQ(sprite->color.a, 0.8f); // as the file set it, not the clip's 1
    EXPECT_FLOAT_EQ(caption->color.a, 1.0f);
}

TEST_F(Animated, BrokenControllersAndUnknownNamesAreReported) {
    EXPECT_FALSE(h.find("Canvas/plain")->getComponent<Animator>()->hasController());
    EXPECT_TRUE(common::Log::containsPrefix("anim/broken: a transition names a state that does not exist"));
    EXPECT_TRUE(common::Log::contains("Animator: no controller \"anim/broken\" on plain"));
    animator->setTrigger("wave");
    EXPECT_FALSE(animator->isTriggerSet("wave"));
    EXPECT_TRUE(common::Log::contains("Animator: badge has no trigger \"wave\""));
    const struct {
        const char* xml;
        const char* line;
    } bad[] = {
        {"<animator/>", "t: an animator needs a state"},
        {"<animator><state name='a'><tween property='size' from='0' to='1'/></state></animator>",
         "t: unknown property \"size\""},
        {"<animator><state name='a'><tween property='scale' from='0' to='1'/></state></animator>",
         "t: a tween of scale needs from and to as \"x y\""},
        // A blank after the first number and nothing after it once threw out of the reader.
        {"<animator><state name='a'><tween property='scale' from='1 ' to='1 1'/></state></animator>",
         "t: a tween of scale needs from and to as \"x y\""},
        {"<animator><state name='a'><tween property='alpha' from='0' to='1' ease='wobbly'/></state></animator>",
         "t: unknown ease \"wobbly\""},
        {"<animator><state name='a'/><transition to='a'/></animator>", "t: a transition needs a condition"},
        {"<animator><state name='a'/><transition to='a' trigger='go'/></animator>", "t: unknown trigger \"go\""},
    };
    for (const auto& b : bad) {
        EXPECT_EQ(anim::AnimatorController::parse(b.xml, "t"), nullptr) << b.xml;
        EXPECT_TRUE(common::Log::containsPrefix(b.line)) << b.line;
    }
}

TEST(Easing, EveryCurveRunsFromZeroToOne) {
    for (const char* name : {"linear", "inQuad", "outQuad", "inOutQuad", "inCubic", "outCubic", "inOutCubic", "inSine",
                             "outSine", "inOutSine", "inBack", "outBack", "outElastic", "outBounce"}) {
        const auto curve = anim::easeByName(name);
        ASSERT_TRUE(curve) << name;
        EXPECT_NEAR(anim::ease(*curve, 0), 0, 1e-5f) << name;
        EXPECT_NEAR(anim::ease(*curve, 1), 1, 1e-5f) << name;
        EXPECT_NEAR(anim::ease(*curve, 2), 1, 1e-5f) << name; // clamped
    }
    EXPECT_NEAR(anim::ease(anim::Ease::InQuad, 0.5f), 0.25f, 1e-6f);
    EXPECT_NEAR(anim::ease(anim::Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
    EXPECT_GT(anim::ease(anim::Ease::OutBack, 0.7f), 1.0f); // overshoots before settling
    EXPECT_FALSE(anim::easeByName("Linear"));
}

} // namespace
