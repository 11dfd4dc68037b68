/*
 * Exercises sequences, the coroutines that a component starts and the world resumes while frames
 * run. The fixture gives each frame 0.1 s and runs one before a test begins, so waits can be
 * counted in frames from frame 1. Steps write "name@frame" into a shared trace, which shows both
 * order and timing. Other tests look at when a coroutine's frame is freed, what ends a sequence
 * from outside or from within, and how long the world says the loop may sleep.
 */
#include <gtest/gtest.h>

#include <limits>

#include "common/Log.h"
#include "tests/engine/Probe.h"

using namespace engine;
using namespace enginetest;

namespace {

// Each sequence writes the frame it reaches each step in.
std::vector<std::string> trace;
void mark(Component& c, const std::string& what) {
    trace.push_back(what + "@" + std::to_string(c.time().frameCount()));
}

Sequence waitsInTurn(Probe& p) {
    mark(p, "begin");
    co_await nextFrame();
    mark(p, "next");
    co_await waitSeconds(0.3f);
    mark(p, "0.3s");
    co_await endOfFrame();
    mark(p, "end");
    co_await waitSeconds(0);
    mark(p, "0s");
}

Sequence inner(Probe& p) {
    mark(p, "inner-begin");
    co_await waitSeconds(0.2f);
    mark(p, "inner-done");
}

// Awaits the inner sequence directly instead of starting it, so only the outer one is handed to
// the owner.
Sequence outer(Probe& p) {
    mark(p, "outer-begin");
    co_await inner(p);
    mark(p, "outer-after");
    co_await nextFrame();
    mark(p, "outer-done");
}

// The coroutine keeps the reference, not a copy of the number, so the caller's steps must outlive
// the sequence.
Sequence forever(Probe& p, int& steps) {
    for (;;) {
        ++steps;
        (void)p;
        co_await nextFrame();
    }
}

Sequence waitOn(Probe& p, SequenceHandle h) {
    co_await h;
    mark(p, "other-ended");
}

// Counts the destruction of a coroutine's locals, which also happens when the coroutine is freed
// while suspended.
struct Guard {
    int* counter;
    ~Guard() { ++*counter; }
};
Sequence holdsGuard(int& destroyed) {
    Guard g{&destroyed};
    // Far longer than the tests run, so the guard can only be counted because the sequence was
    // ended from outside.
    co_await waitSeconds(100);
}

// The wait comes first so that the exception leaves a resumed sequence during a frame, and not the
// call that starts it.
Sequence throws() {
    co_await nextFrame();
    throw std::runtime_error("boom");
}

} // namespace

class SequenceTest : public ::testing::Test {
protected:
    SequenceTest() : h(fixtureConfig(0.1f)) {
        // The trace is shared by all tests of the program, so what an earlier one wrote must go.
        trace.clear();
        owner = &h.world().createObject("owner").addComponent<Probe>();
        h.runFrames(1); // frame 1
    }
    Harness h;
    // A plain pointer: once a test has destroyed the owner it must not be used again, and
    // h.find("owner") is asked instead.
    Probe* owner;
};

TEST_F(SequenceTest, WaitsUnderAFixedFrameTime) {
    owner->startSequence(waitsInTurn(*owner)); // between frames 1 and 2
    h.runFrames(8);
    // The start runs the body up to its first wait, hence begin@1. The 0.3 s take three frames,
    // from 2 to 5. The end of frame 5 is still ahead at that point, so "end" is marked in 5 as
    // well, and a wait of 0 s from there lasts until frame 6.
    EXPECT_EQ(trace, (std::vector<std::string>{"begin@1", "next@2", "0.3s@5", "end@5", "0s@6"}));
}

TEST_F(SequenceTest, NestedSequenceRunsToItsEndInsideTheOuter) {
    owner->startSequence(outer(*owner));
    h.runFrames(5);
    // Entering and leaving the inner sequence costs no frame: both begin in 1, the 0.2 s end in 3,
    // and the outer goes on in that same frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"outer-begin@1", "inner-begin@1", "inner-done@3", "outer-after@3",
                                               "outer-done@4"}));
}

TEST_F(SequenceTest, StartedInUpdateResumesInTheSamePassOrder) {
    owner->onUpdate = [](Probe& p) {
        if (p.time().frameCount() == 2) p.startSequence(waitsInTurn(p));
    };
    h.runFrames(3);
    // nextFrame() in a sequence started during update is not satisfied later in that frame. The
    // 0.3 s wait is still open when the test ends, so the trace stops here.
    EXPECT_EQ(trace, (std::vector<std::string>{"begin@2", "next@3"}));
}

TEST_F(SequenceTest, AwaitingAHandleWaitsForTheOtherSequence) {
    SequenceHandle longer = owner->startSequence(inner(*owner));
    owner->startSequence(waitOn(*owner, longer));
    h.runFrames(4);
    // The waiter goes on in the very frame in which the other sequence ends, not one later.
    EXPECT_EQ(trace, (std::vector<std::string>{"inner-begin@1", "inner-done@3", "other-ended@3"}));
    // A handle that was stopped ends the wait as well; an ended one does not wait at all.
    trace.clear();
    int steps = 0;
    SequenceHandle loop = owner->startSequence(forever(*owner, steps));
    owner->startSequence(waitOn(*owner, loop));
    owner->stopSequence(loop);
    EXPECT_FALSE(loop.running());
    h.runFrames(1);
    ASSERT_EQ(trace.size(), 1u);
    owner->startSequence(waitOn(*owner, loop));
    // No frame has run since the start, so the mark was made inside startSequence: the await on an
    // ended handle did not suspend.
    EXPECT_EQ(trace.size(), 2u);
}

TEST_F(SequenceTest, StoppingByHandleAndByOwnerEndsIt) {
    int steps = 0;
    SequenceHandle s = owner->startSequence(forever(*owner, steps));
    EXPECT_TRUE(s.running());
    h.runFrames(2);
    // One step at the start, then one in each of the two frames.
    EXPECT_EQ(steps, 3);
    owner->stopSequence(s);
    h.runFrames(2);
    EXPECT_EQ(steps, 3);

    int destroyed = 0;
    owner->startSequence(holdsGuard(destroyed));
    owner->startSequence(holdsGuard(destroyed));
    EXPECT_EQ(owner->runningSequenceCount(), 2u);
    // This is the deferred destroy: the object itself lasts until the end of the frame, but both
    // guards are counted before any frame runs.
    h.world().destroy(owner->gameObject());
    EXPECT_EQ(destroyed, 2) << "frames are freed as soon as the owner is destroyed";
    h.runFrames(1);
    EXPECT_EQ(h.world().runningSequenceCount(), 0u);
}

TEST_F(SequenceTest, DeactivatingTheObjectStopsItsSequencesAndRefusesNewOnes) {
    int steps = 0;
    SequenceHandle s = owner->startSequence(forever(*owner, steps));
    owner->gameObject().setActive(false);
    EXPECT_FALSE(s.running());
    common::Log::clearCapture();
    // The refusal still returns a handle, one that is not running, so a caller can test it in the
    // usual way.
    EXPECT_FALSE(owner->startSequence(forever(*owner, steps)).running());
    EXPECT_TRUE(common::Log::contains("World: sequence not started: 'owner' is inactive or destroyed"));
    // Disabling only the component does not stop them.
    owner->gameObject().setActive(true);
    // A new start is needed, as the earlier sequence was ended by the deactivation and not merely
    // held.
    s = owner->startSequence(forever(*owner, steps));
    owner->setEnabled(false);
    h.runFrames(1);
    EXPECT_TRUE(s.running());
}

TEST_F(SequenceTest, ASequenceThatDestroysItsOwnerOrStopsItselfEndsCleanly) {
    int destroyed = 0;
    auto selfStop = [](Probe& p, int& count) -> Sequence {
        Guard g{&count};
        co_await nextFrame();
        // The coroutine is running at this moment, and a coroutine may be destroyed only while
        // suspended. So it carries on to the next co_await and ends there, and its guard is
        // counted exactly once.
        p.stopAllSequences();
        co_await nextFrame();
        ADD_FAILURE() << "resumed after stopping itself";
    };
    owner->startSequence(selfStop(*owner, destroyed));
    h.runFrames(2);
    EXPECT_EQ(destroyed, 1);

    auto selfDestroy = [](Probe& p) -> Sequence {
        co_await nextFrame();
        // Here the owner goes away under its own running sequence. From this line on p must not be
        // touched.
        p.world().destroyNow(p.gameObject());
        co_await nextFrame();
        ADD_FAILURE() << "resumed after its owner died";
    };
    owner->startSequence(selfDestroy(*owner));
    h.runFrames(3);
    EXPECT_EQ(h.find("owner"), nullptr);
}

TEST_F(SequenceTest, DelayedCallsRunOnceAfterTheirDelay) {
    std::vector<uint64_t> ran;
    owner->invoke(0.15f, [&] { ran.push_back(h.time().frameCount()); });
    SequenceHandle cancelled = owner->invoke(0.1f, [&] { ran.push_back(999); });
    // invoke returns a sequence handle, so a delayed call is cancelled like any sequence. Left
    // alone, it would have added 999.
    owner->stopSequence(cancelled);
    h.runFrames(4);
    // From frame 1, frame 2 brings 0.1 s, less than the 0.15 s asked for, and frame 3 brings 0.2
    // s. The later frames add no second call.
    EXPECT_EQ(ran, (std::vector<uint64_t>{3}));
}

TEST_F(SequenceTest, AnExceptionEndsTheSequenceWithALogLine) {
    SequenceHandle s = owner->startSequence(throws());
    h.runFrames(1);
    EXPECT_FALSE(s.running());
    EXPECT_TRUE(common::Log::contains("Sequence: stopped by an exception: boom"));
}

TEST_F(SequenceTest, WaitUntilResumesAtTheFirstSequencePointAtWhichItHolds) {
    bool answered = false;
    owner->onUpdate = [&](Probe& p) {
        if (p.time().frameCount() == 4) answered = true;
    };
    auto request = [](Probe& p, bool& flag) -> Sequence {
        mark(p, "asked");
        co_await waitUntil([&flag] { return flag; });
        mark(p, "answered");
        co_await waitUntil([] { return true; });
        mark(p, "again");
    };
    owner->startSequence(request(*owner, answered));
    h.runFrames(5);
    // The flag is set in the update of frame 4 and seen in the same frame, so conditions are
    // checked after update. A condition that holds from the outset still costs a frame, hence
    // again@5.
    EXPECT_EQ(trace, (std::vector<std::string>{"asked@1", "answered@4", "again@5"}));

    // A predicate that destroys the owner ends its own sequence safely.
    trace.clear();
    auto suicidal = [](Probe& p) -> Sequence {
        co_await waitUntil([&p] {
            // Ends the sequence while its own condition is being checked. The true returned
            // afterwards must not resume it.
            p.world().destroyNow(p.gameObject());
            return true;
        });
        ADD_FAILURE() << "resumed after its owner died";
    };
    owner->startSequence(suicidal(*owner));
    h.runFrames(2);
    EXPECT_EQ(h.find("owner"), nullptr);
    EXPECT_EQ(h.world().runningSequenceCount(), 0u);
}

// A still screen sleeps until the first wait that is due: the world says how long that is.
Sequence sleeps(float seconds) { co_await waitSeconds(seconds); }

TEST_F(SequenceTest, TheWorldTellsWhenTheNextWaitIsDue) {
    // Infinity means that no wait will fall due by the passing of time.
    EXPECT_EQ(h.world().secondsUntilDue(), std::numeric_limits<double>::infinity()); // nothing waits
    owner->startSequence(sleeps(2.0f));
    SequenceHandle soon = owner->startSequence(sleeps(0.5f));
    EXPECT_NEAR(h.world().secondsUntilDue(), 0.5, 1e-6);
    h.runFrames(2); // 0.2 s
    EXPECT_NEAR(h.world().secondsUntilDue(), 0.3, 1e-6);
    owner->stopSequence(soon);
    // With the nearer wait stopped, the other counts again: 2.0 s less the 0.2 s already run.
    EXPECT_NEAR(h.world().secondsUntilDue(), 1.8, 1e-6);
    int steps = 0;
    SequenceHandle each = owner->startSequence(forever(*owner, steps));
    EXPECT_EQ(h.world().secondsUntilDue(), 0.0); // a sequence that runs every frame needs every frame
    owner->stopSequence(each);
    h.world().destroy(h.world().createObject("later"), 1.0f);
    // A delayed destroy counts as something due as well, and at 1.0 s it comes before the 1.8 s
    // still left on the sequence.
    EXPECT_NEAR(h.world().secondsUntilDue(), 1.0, 1e-6);
}

// A wait for the player is checked every frame the loop runs, yet it is no reason to run one:
// the player's input wakes the loop by itself.
TEST_F(SequenceTest, AWaitForThePlayerLetsAStillScreenSleepAndResumesOnTheFrameAfterThePress) {
    bool pressed = false;
    owner->onUpdate = [&](Probe& p) {
        if (p.time().frameCount() == 4) pressed = true;
    };
    auto greeting = [](Probe& p, bool& flag) -> Sequence {
        mark(p, "shown");
        co_await waitForPlayer([&flag] { return flag; });
        mark(p, "pressed");
        co_await waitForPlayer([] { return true; });
        mark(p, "again");
    };
    owner->startSequence(greeting(*owner, pressed));
    // The sequence is suspended in its wait, yet it adds nothing to the time due.
    EXPECT_EQ(h.world().secondsUntilDue(), std::numeric_limits<double>::infinity());
    owner->startSequence(sleeps(2.0f));
    EXPECT_NEAR(h.world().secondsUntilDue(), 2.0, 1e-6); // only the timed wait is due
    h.runFrames(5);
    // While frames do run, this wait keeps the same timing as waitUntil: seen in frame 4 right
    // after update, and one frame spent on a condition that already holds.
    EXPECT_EQ(trace, (std::vector<std::string>{"shown@1", "pressed@4", "again@5"}));
    // The same wait for a frame-by-frame condition keeps the screen awake.
    bool never = false;
    // The flag is passed as a parameter because the lambda object is gone after this statement. A
    // capture would go with it, while parameters live in the coroutine's own frame.
    owner->startSequence([](bool& flag) -> Sequence { co_await waitUntil([&flag] { return flag; }); }(never));
    // Zero wins over the time still left on the 2 s wait started above.
    EXPECT_EQ(h.world().secondsUntilDue(), 0.0);
}
