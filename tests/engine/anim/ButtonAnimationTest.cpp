// The shipped button look ("anim/ui_button") on the sandbox's play button, wired the way the
// interface kit wires a button group: pointer enter and exit set "over", a click fires "click".
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/headless/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// Walks one button through appear, idle, hover, push, hover and idle again. Simulated mouse input
// reaches the EventTrigger, its callbacks set the animator's parameters, and the test reads back
// the state and the scale. Each step starts from the state the one before left, so their order
// can't change.
TEST(ButtonAnimation, ShowHoverClickAndLeaveTakeTheButtonThroughItsStates) {
    Harness h;
    ASSERT_TRUE(h.loadScene("sandbox"));
    h.runFrames(1);
    GameObject* button = h.find("Canvas/panel/play_button");
    auto* anim = button->getComponent<Animator>();
    auto* trigger = button->getComponent<EventTrigger>();
    ASSERT_TRUE(anim && anim->hasController() && trigger);
    trigger->add(PointerEventKind::Enter, [&](const PointerEventData&) { anim->setBool("over", true); });
    trigger->add(PointerEventKind::Exit, [&](const PointerEventData&) { anim->setBool("over", false); });
    trigger->add(PointerEventKind::Click, [&](const PointerEventData&) { anim->setTrigger("click"); });
    int clicks = 0;
    // Counted apart from the trigger's Click callback, so the one click below has to reach both
    // components.
    button->getComponent<Button>()->onClick.add([&] { ++clicks; });

    anim->setTrigger("show");
    h.runFrames(1);
    EXPECT_EQ(anim->currentState(), "appear");
    EXPECT_LT(button->localScale().x, 0.7f);
    EXPECT_TRUE(h.runUntil([&] { return anim->currentState() == "idle"; }, 1));
    EXPECT_FLOAT_EQ(button->localScale().x, 1);

    const Vec2 centre = uitest::centreOf(h, "Canvas/panel/play_button");
    h.mouseMove(centre);
    h.runFor(0.3f);
    EXPECT_EQ(anim->currentState(), "hover");
    EXPECT_NEAR(button->localScale().x, 1.06f, 1e-4f);

    h.click(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(anim->currentState(), "push");
    // No exit has fired, so "over" is still true and the push ends in hover, not in idle.
    EXPECT_TRUE(h.runUntil([&] { return anim->currentState() == "hover"; }, 1)); // still under the pointer

    // Moving 400 units off the centre leaves the button, and the exit callback clears "over".
    h.mouseMove({centre.x, centre.y + 400});
    h.runFrames(2);
    EXPECT_EQ(anim->currentState(), "idle");
    EXPECT_FLOAT_EQ(button->localScale().x, 1);
}

} // namespace
