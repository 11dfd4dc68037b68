/*
 * Checks how Time turns the real seconds given to advance() into a frame's scaled and unscaled
 * time, under a fixed step, a scale, a cap, a planned gap and a hold. Each row uses a fresh Time,
 * so the rows do not depend on one another.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"

using engine::Time;

TEST(TimeTest, FrameTimeIsClampedScaledOrFixed) {
    struct Case {
        float fixed, scale, maxDelta;
        double real;
        float delta, unscaled;
    };
    // A fixed step replaces the real time and is not capped: a step of 0.25 with a cap of 0.1 and
    // a scale of 2 gives 0.25 unscaled and 0.5 scaled. Negative real time counts as zero.
    for (const Case& c : {Case{0, 1, 0.1f, 0.016, 0.016f, 0.016f}, Case{0, 1, 0.1f, 3.0, 0.1f, 0.1f},
                          Case{0, 0.5f, 0.1f, 0.05, 0.025f, 0.05f}, Case{0, 0, 0.1f, 0.05, 0, 0.05f},
                          Case{0.02f, 1, 0.1f, 7.0, 0.02f, 0.02f}, Case{0.25f, 2, 0.1f, 0.01, 0.5f, 0.25f},
                          Case{0, 1, 0.1f, -1.0, 0, 0}}) {
        Time t;
        t.setFixedDeltaTime(c.fixed);
        t.setTimeScale(c.scale);
        t.setMaxDeltaTime(c.maxDelta);
        t.advance(c.real);
        t.advance(c.real);
        EXPECT_FLOAT_EQ(t.deltaTime(), c.delta) << c.real;
        EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), c.unscaled) << c.real;
        EXPECT_NEAR(t.time(), 2.0 * c.delta, 1e-6);
        EXPECT_EQ(t.frameCount(), 2u);
    }
}

TEST(TimeTest, AGapSleptOnPurposeIsTakenWholeAndAHeldClockStandsStill) {
    struct Case {
        float fixed;
        double real, planned;
        bool held;
        float delta, unscaled;
    };
    // The cap applies to the time beyond the plan: 30 s with 4.95 planned gives 4.95 + 0.1 = 5.05.
    // A planned gap also outweighs the fixed step, so 2 s are taken instead of 1/60.
    for (const Case& c : {
             Case{0, 5.0, 4.95, false, 5.0f, 5.0f},    // a still screen slept through
             Case{0, 30.0, 4.95, false, 5.05f, 5.05f}, // and stalled beyond that: clamped after it
             Case{0, 3.0, 0, false, 0.1f, 0.1f},       // a stall that nobody planned
             Case{1.0f / 60, 0.016, 2.0, false, 2.0f, 2.0f},
             Case{0, 0.05, 0, true, 0, 0.05f}, // held: real time passes, game time does not
             Case{0, 5.0, 5.0, true, 0, 5.0f},
         }) {
        Time t;
        t.setFixedDeltaTime(c.fixed);
        t.setHeld(c.held);
        t.advance(c.real, c.planned);
        EXPECT_FLOAT_EQ(t.deltaTime(), c.delta) << c.real << " " << c.planned;
        EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), c.unscaled) << c.real << " " << c.planned;
        EXPECT_NEAR(t.time(), c.delta, 1e-6);
    }
}
