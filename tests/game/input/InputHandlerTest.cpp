/*
 * Feeds touches, mouse and wheel into a headless engine and checks which gesture state
 * InputHandler makes of them. Events are queued on the harness; frame() runs an engine frame and
 * then the handler's update, whose callback appends the new and previous state to calls. The
 * handler and its state live through a whole test, so a gesture has to be ended by lifting before
 * a new one can begin. The base fixture is a handheld device, where idle frames report nothing,
 * and the derived one a desktop, where they do.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/headless/Harness.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/input/InputHandler.h"

using board::InputHandler;
using S = board::InputHandler::InputState;
using engine::Vec2;

namespace {

// A reported state change or repeat; the equality operator lets whole call lists be compared.
struct Call {
    S state;
    S last;
    friend bool operator==(const Call&, const Call&) = default;
};

class InputHandlerTest : public ::testing::Test {
protected:
    // Static because it runs in the constructor's initialiser list, before the harness member
    // exists.
    static engine::HarnessConfig config(engine::DeviceKind kind) {
        engine::HarnessConfig c;
        c.screenWidth = 800;
        c.screenHeight = 600;
        c.device = kind;
        return c;
    }
    explicit InputHandlerTest(engine::DeviceKind kind = engine::DeviceKind::Handheld) : h(config(kind)) {
        engine::GameObject& cam = h.world().createObject("camera");
        cam.setPosition({0, 0, -10});
        // Half-height 3 on an 800 x 600 screen makes the view 4 world units wide on either side of
        // the centre.
        cam.addComponent<engine::Camera>().orthographicSize = 3;
        h.runFrames(1);
    }
    engine::Harness h;
    InputHandler input;
    std::vector<Call> calls;

    // One frame with whatever was queued, then the handler's update.
    void frame() {
        // The engine frame has to come first, or update would read the input as it was before the
        // queued events.
        h.runFrames(1);
        input.update([this](S s, S l) { calls.push_back({s, l}); });
    }
};

class DesktopInputTest : public InputHandlerTest {
protected:
    DesktopInputTest() : InputHandlerTest(engine::DeviceKind::Desktop) {}
};

} // namespace

TEST_F(InputHandlerTest, OneFingerNavigatesAndLiftingEndsIt) {
    frame();
    EXPECT_TRUE(calls.empty()); // a phone with no touch reports nothing
    h.touchDown(1, {100, 200});
    frame();
    EXPECT_EQ(input.State(), S::Navigate);
    EXPECT_EQ(input.Position(), Vec2(100, 200));
    h.touchMove(1, {130, 200});
    frame();
    EXPECT_EQ(input.State(), S::Navigate);
    EXPECT_EQ(input.PositionLast(), Vec2(100, 200));
    EXPECT_EQ(input.BeginNavigatePosition(), Vec2(100, 200));
    ASSERT_TRUE(input.Touch(0).has_value());
    EXPECT_EQ(input.Touch(0)->PositionLast(), Vec2(100, 200));
    EXPECT_FALSE(input.Touch(1).has_value());
    // 800 x 600 at half-height 3: x 130 lies at (130 / 400 - 1) * 4 world units
    EXPECT_NEAR(input.WorldPosition().x, (130.0f / 400.0f - 1.0f) * 4.0f, 1e-4);
    h.touchUp(1);
    frame();
    EXPECT_EQ(input.State(), S::None);
    frame(); // no touch: the mouse path, no button held
    EXPECT_EQ(input.State(), S::None);
    // Five frames give three calls: an unchanged Navigate is reported again, as is the lift, but
    // the touchless frames before and after are not.
    const std::vector<Call> want = {{S::Navigate, S::None}, {S::Navigate, S::Navigate}, {S::None, S::Navigate}};
    EXPECT_EQ(calls, want);
}

TEST_F(InputHandlerTest, TheFirstCallbackOfAGestureSeesThePreviousPositions) {
    h.touchDown(1, {10, 10});
    frame();
    h.touchUp(1);
    frame();
    // Values no touch here uses, so a callback that never ran would show.
    Vec2 beginSeen{-1, -1};
    Vec2 lastSeen{-1, -1};
    h.touchDown(2, {300, 300});
    h.runFrames(1);
    // The callback runs before the handler stores the new gesture's positions, so it still sees
    // (10, 10) from the last one. Code that needs the new start must read it after update returns.
    input.update([&](S, S) {
        beginSeen = input.BeginNavigatePosition();
        lastSeen = input.PositionLast();
    });
    EXPECT_EQ(beginSeen, Vec2(10, 10));
    EXPECT_EQ(lastSeen, Vec2(10, 10));
    EXPECT_EQ(input.BeginNavigatePosition(), Vec2(300, 300));
    EXPECT_EQ(input.PositionLast(), Vec2(300, 300));
}

TEST_F(InputHandlerTest, TwoFingersScrollAndPinch) {
    struct Case {
        const char* name;
        bool together; // both land in one frame, or the second joins a Navigate
    };
    for (const Case c : {Case{"together", true}, Case{"joining", false}}) {
        SCOPED_TRACE(c.name);
        h.touchDown(1, {100, 300});
        if (!c.together) {
            frame();
            EXPECT_EQ(input.State(), S::Navigate);
        }
        h.touchDown(2, {300, 300});
        frame();
        EXPECT_EQ(input.State(), S::Scroll);
        // The landing frame has no earlier finger distance to compare with, so it must not zoom.
        EXPECT_FLOAT_EQ(input.RelativeZoom(), 0.0f);
        // With two fingers the position is their midpoint: (100 + 300) / 2 = 200.
        EXPECT_EQ(input.Position(), Vec2(200, 300));
        h.touchMove(2, {400, 300}); // spread by 100 px
        frame();
        // The zoom is the change in finger distance over 500: from 200 to 300 px is +0.2, and from
        // 300 to 150 px below is -0.3.
        EXPECT_NEAR(input.RelativeZoom(), 0.2f, 1e-6);
        h.touchMove(1, {250, 300}); // pinch by 150 px
        frame();
        EXPECT_NEAR(input.RelativeZoom(), -0.3f, 1e-6);
        // Resting fingers give 0, as the zoom is measured from the previous frame and not from the
        // start of the gesture.
        frame();
        EXPECT_FLOAT_EQ(input.RelativeZoom(), 0.0f);
        h.touchUp(1);
        frame();
        EXPECT_EQ(input.State(), S::Scroll);
        // The midpoint was (325, 300) and the finger left is at (400, 300), a jump that is no real
        // movement; the flag is up for this one frame.
        EXPECT_TRUE(input.SkipScrolling());
        frame();
        EXPECT_FALSE(input.SkipScrolling());
        EXPECT_EQ(input.State(), S::Scroll);
        h.touchUp(2);
        frame();
        EXPECT_EQ(input.State(), S::None);
        // An extra frame without fingers, so that the next case starts from rest on the same
        // handler.
        frame();
    }
}

TEST_F(InputHandlerTest, AThirdFingerEndsNavigateAndAllMustLiftBeforeTheNextGesture) {
    h.touchDown(1, {10, 10});
    frame();
    h.touchDown(2, {20, 10});
    // Both land in the same frame, so the count goes from one to three without a two-finger frame
    // that could start a scroll.
    h.touchDown(3, {30, 10});
    frame();
    EXPECT_EQ(input.State(), S::None);
    h.touchUp(3);
    frame();
    EXPECT_EQ(input.State(), S::None); // fingers still down: no new gesture
    h.touchUp(2);
    h.touchUp(1);
    // The handler has to see a frame with no finger down before it accepts a new gesture.
    frame();
    h.touchDown(4, {50, 50});
    frame();
    EXPECT_EQ(input.State(), S::Navigate);
}

TEST_F(InputHandlerTest, SwitchToStateTellsTheOwnerOnlyOnAChange) {
    h.touchDown(1, {10, 10});
    frame();
    // Drops the report of the Navigate that the touch began, leaving just those of the direct
    // switches.
    calls.clear();
    auto cb = [this](S s, S l) { calls.push_back({s, l}); };
    input.switchToState(S::Scroll, cb);
    input.switchToState(S::Scroll, cb);
    // The second switch asks for the state already set, so it adds no call.
    EXPECT_EQ(calls, (std::vector<Call>{{S::Scroll, S::Navigate}}));
    h.touchMove(1, {15, 10});
    frame();
    EXPECT_EQ(input.State(), S::Scroll); // one finger keeps scrolling
}

TEST_F(DesktopInputTest, TheMousePathReportsEveryFrame) {
    h.mouseMove({50, 60});
    frame();
    EXPECT_EQ(calls, (std::vector<Call>{{S::None, S::None}}));
    EXPECT_EQ(input.Position(), Vec2(50, 60));
    h.mouseDown(0);
    frame();
    EXPECT_EQ(input.State(), S::Navigate);
    // A second button pressed while the primary is held turns the navigation into a scroll.
    h.mouseDown(1);
    frame();
    EXPECT_EQ(input.State(), S::Scroll);
    h.mouseUp(1);
    frame();
    EXPECT_EQ(input.State(), S::Scroll); // the primary press became a scroll and stays one
    h.mouseUp(0);
    frame();
    EXPECT_EQ(input.State(), S::None);
    h.wheel(0.5f);
    frame();
    // The wheel amount arrives unscaled, unlike a pinch.
    EXPECT_FLOAT_EQ(input.RelativeZoom(), 0.5f);
    // Six frames, six calls, the idle first one included.
    EXPECT_EQ(calls.size(), 6u);
}

TEST_F(InputHandlerTest, PointerOverTheInterfaceForTheMouseAndEachFinger) {
    // A panel over the left half of the 800 x 600 screen.
    engine::GameObject& canvas = h.world().createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    engine::GameObject& panel = h.world().createObject("panel", &canvas);
    auto& rect = panel.addComponent<engine::RectTransform>();
    // The anchors are fractions of the screen: x from 0 to 400 over the full height, so 600 and
    // 700 below miss the panel and 100 and 200 hit it.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {0.5f, 1};
    panel.addComponent<engine::Image>();
    frame();
    EXPECT_FALSE(input.isPointerOverUI());
    h.touchDown(3, {600, 300});
    frame();
    EXPECT_FALSE(input.isPointerOverUI());
    h.touchUp(3);
    frame();
    // Another finger id than before, so the check must follow whichever finger is down.
    h.touchDown(4, {100, 300});
    frame();
    EXPECT_TRUE(input.isPointerOverUI());
    h.touchUp(4);
    frame();
    // The lift frame still belongs to the touch; this one has none, which puts the handler back on
    // the mouse.
    frame();
    h.mouseMove({200, 100});
    frame();
    EXPECT_TRUE(input.isPointerOverUI());
    h.mouseMove({700, 100});
    frame();
    EXPECT_FALSE(input.isPointerOverUI());
}
