#include <gtest/gtest.h>

#include "tests/engine/Probe.h"

using namespace engine;
using namespace enginetest;

namespace {
// What a component sees of finger 3 in every frame.
struct TouchLog {
    std::vector<TouchPhase> phases;
    std::vector<Vec2> deltas;
    size_t maxCount = 0;
};
} // namespace

TEST(InputTest, TouchesGoThroughTheirPhasesFrameByFrame) {
    Harness h(fixtureConfig());
    TouchLog log;
    Probe& p = h.world().createObject("reader").addComponent<Probe>();
    p.onUpdate = [&](Probe& self) {
        const Input& in = self.input();
        log.maxCount = std::max(log.maxCount, in.touchCount());
        for (const Touch& t : in.touches()) {
            if (t.fingerId != 3) continue;
            log.phases.push_back(t.phase);
            log.deltas.push_back(t.deltaPosition);
        }
    };
    h.runFrames(1);
    h.touchDown(3, {100, 200});
    h.touchDown(4, {5, 5});
    h.runFrames(2);
    h.touchMove(3, {110, 190});
    h.touchMove(3, {120, 180});
    h.runFrames(1);
    h.touchUp(3);
    h.touchCancel(4);
    h.runFrames(2);
    using P = TouchPhase;
    EXPECT_EQ(log.phases, (std::vector<P>{P::Began, P::Stationary, P::Moved, P::Ended}));
    EXPECT_EQ(log.deltas[2], (Vec2{20, -20})) << "the moves of one frame add up";
    EXPECT_EQ(log.deltas[3], Vec2{});
    EXPECT_EQ(log.maxCount, 2u);
    EXPECT_EQ(h.input().touchCount(), 0u) << "ended and cancelled touches are gone a frame later";
}

TEST(InputTest, MouseWheelKeysAndTextLastOneFrame) {
    Harness h(fixtureConfig());
    h.mouseMove({30, 40});
    h.mouseDown(1);
    h.wheel(1.5f);
    h.keyDown(Key::Escape);
    h.text("zé");
    h.runFrames(1);
    const Input& in = h.input();
    EXPECT_EQ(in.mousePosition(), (Vec2{30, 40}));
    EXPECT_TRUE(in.mouseButton(1) && in.mouseButtonDown(1) && !in.mouseButtonUp(1));
    EXPECT_FALSE(in.mouseButton(0));
    EXPECT_FLOAT_EQ(in.axis("Mouse ScrollWheel"), 1.5f);
    EXPECT_TRUE(in.keyDown(Key::Escape) && in.key(Key::Escape));
    EXPECT_EQ(in.inputString(), "zé");
    h.runFrames(1);
    EXPECT_TRUE(in.mouseButton(1) && !in.mouseButtonDown(1));
    EXPECT_FLOAT_EQ(in.axis("Mouse ScrollWheel"), 0);
    EXPECT_TRUE(in.key(Key::Escape) && !in.keyDown(Key::Escape));
    EXPECT_EQ(in.inputString(), "");
    h.mouseUp(1);
    h.keyUp(Key::Escape);
    h.runFrames(1);
    EXPECT_TRUE(!in.mouseButton(1) && in.mouseButtonUp(1));
    EXPECT_TRUE(in.keyUp(Key::Escape));
    EXPECT_FALSE(in.mouseButton(7)) << "buttons beyond 0..2 are never held";
    // Losing focus lets go of everything held.
    h.mouseDown(0);
    h.runFrames(1);
    h.engine().notifyFocus(false);
    EXPECT_FALSE(in.mouseButton(0));
}
