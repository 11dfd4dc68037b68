/*
 * Steps move and fade animations by hand with chosen frame times and checks the list that runs
 * them. A Processor holds at most one item of a kind for a live object, steps its items from last
 * to first, and drops an item in the update that finishes it. PointLerp moves an object in x and y
 * along an eased curve, while AppearLerp fades and scales a panel together with its children. Both
 * change alpha through the AlphaSetters registry, so the fixture installs TestGraphic there before
 * a test runs and clears it afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestGraphic.h"
#include "engine/headless/Harness.h"
#include "game/proc/AppearLerp.h"
#include "game/proc/PointLerp.h"
#include "game/proc/Processor.h"

using boardtest::TestGraphic;
using engine::GameObject;
using engine::Vec2;
using proc::AppearLerp;
using proc::PointLerp;
using proc::Processor;

namespace {

class ProcessorTest : public ::testing::Test {
protected:
    engine::Harness h;
    void SetUp() override { TestGraphic::install(); }
    // The registry is static and outlives the fixture, so setters left in it would carry over into
    // the next test.
    void TearDown() override { proc::AlphaSetters::clear(); }
    GameObject& object(const char* name) { return h.world().createObject(name); }
    // Leaves out z, which a move must not change; the tests that care about it check it
    // separately.
    static Vec2 xy(const GameObject& o) { return {o.position().x, o.position().y}; }
};

} // namespace

TEST_F(ProcessorTest, SmoothLerpIsTheCubicEase) {
    // The curve is a * a * (3 - 2a). For 0.25 that is 0.0625 * 2.5 = 0.15625, and 0.75 gives the
    // mirrored 0.84375.
    const std::vector<std::pair<float, float>> cases = {
        {0.0f, 0.0f}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1.0f, 1.0f}};
    for (auto [a, want] : cases) EXPECT_FLOAT_EQ(PointLerp::smoothLerp(a), want) << a;
}

TEST_F(ProcessorTest, PointLerpLastsTimeWhenFastAndTwiceOtherwise) {
    for (bool fast : {true, false}) {
        SCOPED_TRACE(fast);
        GameObject& o = object("tile");
        // Starts away from both end points and with its own z, so the checks show that the
        // constructor places x and y at once and leaves z alone.
        o.setPosition({9, 9, 3});
        PointLerp lerp(o, {0, 0}, {4, -2}, 0.5f, fast);
        EXPECT_EQ(xy(o), Vec2(0, 0)); // stands at from before the first frame
        EXPECT_FLOAT_EQ(o.position().z, 3.0f);
        // The time argument is 0.5 s. A fast move lasts that long, 5 frames of 0.1 s; any other
        // move lasts twice as long, 10 frames.
        const int frames = fast ? 5 : 10; // 0.1 s frames
        // Stops one frame short of the end, to show that the move does not finish early.
        for (int i = 0; i < frames - 1; ++i) lerp.update(0.1f);
        EXPECT_FALSE(lerp.Finished());
        lerp.update(0.1f);
        EXPECT_TRUE(lerp.Finished());
        EXPECT_FLOAT_EQ(lerp.Progress(), 1.0f);
        EXPECT_EQ(xy(o), Vec2(4, -2));
        EXPECT_FLOAT_EQ(o.position().z, 3.0f);
    }
}

TEST_F(ProcessorTest, PointLerpStandsOnTheEasedCurve) {
    GameObject& o = object("tile");
    PointLerp lerp(o, {0, 0}, {8, 16}, 1.0f, true);
    lerp.update(0.25f);
    // A quarter of the time covers 0.15625 of the way, so x is 1.25 and y is 2.5, where a linear
    // move would be at 2 and 4.
    EXPECT_NEAR(o.position().x, 8 * 0.15625f, 1e-5);
    EXPECT_NEAR(o.position().y, 16 * 0.15625f, 1e-5);
    lerp.update(0.25f);
    EXPECT_NEAR(o.position().x, 4.0f, 1e-5);
}

TEST_F(ProcessorTest, PointLerpFadesItsSpriteInOverTheFirstHalf) {
    GameObject& o = object("tile");
    GameObject& face = object("face");
    TestGraphic& g = face.addComponent<TestGraphic>();
    PointLerp lerp(o, {0, 0}, {1, 0}, 1.0f, true);
    // Attaching the sprite makes it transparent at once, before any update, so it does not flash
    // up at full alpha for a frame.
    lerp.setAppearAlpha(engine::ObjectRef(face));
    EXPECT_FLOAT_EQ(g.color.a, 0.0f);
    lerp.update(0.25f);
    // The alpha is twice the linear progress: 0.25 gives 0.5. Following the eased curve would give
    // 0.3125 instead.
    EXPECT_FLOAT_EQ(g.color.a, 0.5f);
    EXPECT_FLOAT_EQ(g.color.r, 0.2f); // colour kept
    lerp.update(0.25f);
    EXPECT_FLOAT_EQ(g.color.a, 1.0f);
    // The reference is let go once the fade reaches 1, which is why later updates leave the alpha
    // to others.
    EXPECT_FALSE(lerp.AppearAlpha());
    g.color.a = 0.3f; // no longer touched after half-way
    lerp.update(0.25f);
    EXPECT_FLOAT_EQ(g.color.a, 0.3f);
}

TEST_F(ProcessorTest, InstantJumpsAMoveToItsEndWithoutTouchingTheFade) {
    GameObject& o = object("tile");
    GameObject& face = object("face");
    TestGraphic& g = face.addComponent<TestGraphic>();
    PointLerp lerp(o, {0, 0}, {5, 5}, 1.0f, true);
    lerp.setAppearAlpha(engine::ObjectRef(face));
    lerp.instant();
    EXPECT_TRUE(lerp.Finished());
    EXPECT_EQ(xy(o), Vec2(5, 5));
    // The face still has the 0 it got from setAppearAlpha. Jumping the move to its end does not
    // make a fading sprite visible.
    EXPECT_FLOAT_EQ(g.color.a, 0.0f);
}

TEST_F(ProcessorTest, AddingASecondItemOfTheSameKindDropsTheFirstWhereItStands) {
    GameObject& o = object("tile");
    Processor p;
    auto first = std::make_shared<PointLerp>(o, Vec2(0, 0), Vec2(10, 0), 1.0f, true);
    p.add(first);
    p.update(0.5f);
    const Vec2 midway = xy(o);
    // The ease passes through 0.5 at half time, so the midpoint is exact here.
    EXPECT_FLOAT_EQ(midway.x, 5.0f);
    auto fade = std::make_shared<AppearLerp>(o, true, false);
    p.add(fade); // another kind: runs alongside
    auto second = std::make_shared<PointLerp>(o, Vec2(20, 0), Vec2(30, 0), 1.0f, true);
    p.add(second);
    // The first move is taken out and the second goes to the end of the list, so the fade moves up
    // to the front.
    ASSERT_EQ(p.Processables().size(), 2u);
    EXPECT_EQ(p.Processables()[0], fade);
    EXPECT_EQ(p.Processables()[1], second);
    // A replaced item is dropped as it is: it is neither run to its end nor marked finished, so
    // code waiting on Finished() would not be released by a replacement.
    EXPECT_FALSE(first->Finished());
    EXPECT_FLOAT_EQ(first->Progress(), 0.5f);
    EXPECT_EQ(xy(o), Vec2(20, 0)); // the new one starts from its own from
    // Two items now animate this object, and the lookup returns the one that comes first in the
    // list.
    EXPECT_EQ(p.getProcessable(o), fade);
}

TEST_F(ProcessorTest, FinishedItemsLeaveInTheUpdateThatFinishesThem) {
    GameObject& a = object("a");
    GameObject& b = object("b");
    Processor p;
    EXPECT_TRUE(p.isFinished(a)); // nothing animates it
    EXPECT_FALSE(p.Busy());
    p.add(std::make_shared<PointLerp>(a, Vec2(0, 0), Vec2(1, 0), 0.2f, true));
    p.add(std::make_shared<PointLerp>(b, Vec2(0, 0), Vec2(1, 0), 0.4f, true));
    EXPECT_FALSE(p.isFinished(a));
    // One step covers all 0.2 s of the first move and half of the second, so one item leaves while
    // the other stays.
    p.update(0.2f);
    EXPECT_TRUE(p.isFinished(a));
    EXPECT_EQ(xy(a), Vec2(1, 0)); // drew its end state first
    ASSERT_EQ(p.Processables().size(), 1u);
    EXPECT_EQ(p.Processables()[0]->Object(), engine::ObjectRef(b));
    p.update(0.2f);
    EXPECT_FALSE(p.Busy());
}

TEST_F(ProcessorTest, PausedCancelAndInstant) {
    GameObject& a = object("a");
    Processor p;
    auto move = std::make_shared<PointLerp>(a, Vec2(0, 0), Vec2(2, 0), 1.0f, true);
    p.add(move);
    p.setPaused(true);
    p.update(0.5f);
    EXPECT_FLOAT_EQ(move->Progress(), 0.0f);
    // Pausing stops the stepping but keeps the items listed, so a paused processor still counts as
    // busy.
    EXPECT_TRUE(p.Busy());
    p.setPaused(false);
    p.update(0.5f);
    p.cancel(move);
    EXPECT_FALSE(p.Busy());
    EXPECT_FALSE(move->Finished());
    // Half of the 2 units. The 0.5 s that passed while paused was dropped, not made up later;
    // otherwise the move would have reached 2.
    EXPECT_FLOAT_EQ(a.position().x, 1.0f); // stays as last drawn
    p.instant(move);                       // no longer listed: left alone
    EXPECT_FALSE(move->Finished());
    EXPECT_FLOAT_EQ(a.position().x, 1.0f);
    // A cancelled item keeps its progress and can be listed again. This time instant() finds it,
    // moves it to its end and removes it without waiting for an update.
    p.add(move);
    p.instant(move);
    EXPECT_TRUE(move->Finished());
    EXPECT_FLOAT_EQ(a.position().x, 2.0f);
    EXPECT_FALSE(p.Busy());
}

TEST_F(ProcessorTest, AppearLerpFadesAndScalesThePanelAndItsChildren) {
    GameObject& panel = object("panel");
    GameObject& label = h.world().createObject("label", &panel);
    GameObject& plain = h.world().createObject("plain", &panel);
    // Sits below an object with no graphic, so the fade has to walk the whole tree and not stop at
    // the first object it cannot colour.
    GameObject& icon = h.world().createObject("icon", &plain);
    TestGraphic& pg = panel.addComponent<TestGraphic>();
    TestGraphic& lg = label.addComponent<TestGraphic>();
    TestGraphic& ig = icon.addComponent<TestGraphic>();
    // The fade-in must switch a hidden panel on by itself.
    panel.setActive(false);
    AppearLerp in(panel, true, false);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FLOAT_EQ(pg.color.a, 0.0f);
    EXPECT_FLOAT_EQ(panel.localScale().x, 0.75f);
    EXPECT_FLOAT_EQ(panel.localScale().z, 1.0f);
    // Progress grows by six times the frame time, with a cap of 0.2. This frame asks for 6 and
    // gets 0.2, so a long hitch cannot skip the whole fade.
    in.update(1.0f); // one long frame moves only 0.2
    EXPECT_FLOAT_EQ(in.Progress(), 0.2f);
    EXPECT_FLOAT_EQ(lg.color.a, 0.2f);
    EXPECT_FLOAT_EQ(ig.color.a, 0.2f); // through an object without a graphic
    // The scale runs from 0.75 to 1 with the progress: 0.75 + 0.25 * 0.2 = 0.8.
    EXPECT_FLOAT_EQ(panel.localScale().y, 0.8f);
    int frames = 0;
    while (!in.Finished()) {
        in.update(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_EQ(frames, 8); // (1 - 0.2) / (6 / 60): a 60 Hz fade lasts 1/6 s
    EXPECT_FLOAT_EQ(pg.color.a, 1.0f);
    EXPECT_FLOAT_EQ(lg.color.b, 0.6f);
    EXPECT_FLOAT_EQ(panel.localScale().x, 1.0f);
}

TEST_F(ProcessorTest, AFadeOutHidesOrDestroysThePanel) {
    for (bool allowDestroy : {false, true}) {
        SCOPED_TRACE(allowDestroy);
        GameObject& panel = object("panel");
        TestGraphic& g = panel.addComponent<TestGraphic>();
        // A weak handle taken before the fade, because the panel reference itself must not be used
        // once the object is destroyed.
        const engine::ObjectRef ref(panel);
        Processor p;
        auto out = std::make_shared<AppearLerp>(panel, false, allowDestroy);
        EXPECT_FLOAT_EQ(g.color.a, 1.0f);
        EXPECT_FLOAT_EQ(panel.localScale().x, 1.0f);
        p.add(out);
        // A 0.2 s frame asks for 1.2 and is capped at 0.2, so five updates take the progress
        // exactly from one end to the other.
        for (int i = 0; i < 5; ++i) p.update(0.2f);
        EXPECT_TRUE(out->Finished());
        EXPECT_FALSE(p.Busy());
        if (allowDestroy) {
            // The item gives up its object in the step that finishes it; the handle is checked
            // after one more frame has run.
            EXPECT_FALSE(out->Object());
            h.runFrames(1);
            EXPECT_FALSE(ref);
        } else {
            EXPECT_TRUE(out->Object());
            EXPECT_FALSE(panel.activeSelf());
            EXPECT_FLOAT_EQ(g.color.a, 0.0f);
            EXPECT_FLOAT_EQ(panel.localScale().x, 0.75f);
        }
    }
}

TEST_F(ProcessorTest, AnItemWhoseObjectDiedIsAppendedAndStillRuns) {
    GameObject& doomed = object("doomed");
    // Built while the object is alive, since the constructor needs a real object to place at the
    // start point.
    auto move = std::make_shared<PointLerp>(doomed, Vec2(0, 0), Vec2(1, 0), 0.1f, true);
    h.world().destroyNow(doomed);
    h.runFrames(1);
    EXPECT_FALSE(move->Object());
    Processor p;
    p.add(move);
    p.add(std::make_shared<PointLerp>(object("other"), Vec2(0, 0), Vec2(1, 0), 0.1f, true));
    EXPECT_EQ(p.Processables().size(), 2u);
    p.update(0.1f);
    // An item without an object still has to count its time down, or the processor would stay busy
    // for good.
    EXPECT_FALSE(p.Busy());
}

namespace {

// Counts its steps and, in its first, takes another item out of the processor that steps it.
class Canceller : public proc::Processable {
public:
    Canceller(Processor& processor, std::shared_ptr<Processable> victim)
        : mProcessor(processor), mVictim(std::move(victim)) {}
    void update(float) override {
        ++steps;
        if (mVictim) mProcessor.cancel(mVictim);
        // The victim is cancelled in the first step alone; later steps just count. The reset also
        // gives up this item's share of the victim.
        mVictim.reset();
    }
    void instant() override {}
    // Stays unfinished, so it is still in the list when the test looks at it after the update.
    bool Finished() const override { return false; }
    // Without an object, two Cancellers can be listed together; two items of one kind on the same
    // live object would replace one another.
    engine::ObjectRef Object() const override { return {}; }
    int steps = 0;

private:
    Processor& mProcessor;
    std::shared_ptr<Processable> mVictim;
};

} // namespace

TEST_F(ProcessorTest, AnItemThatCancelsAnotherIsSteppedOnceAndTheCancelledOneNotAtAll) {
    // Last to first: the canceller runs first and takes out an item before it in the list and
    // one after it that has already run.
    Processor p;
    auto early = std::make_shared<PointLerp>(object("early"), Vec2(0, 0), Vec2(1, 0), 1.0f, true);
    auto late = std::make_shared<PointLerp>(object("late"), Vec2(0, 0), Vec2(1, 0), 1.0f, true);
    auto canceller = std::make_shared<Canceller>(p, early);
    auto second = std::make_shared<Canceller>(p, late);
    p.add(early);
    p.add(second);
    p.add(canceller);
    p.add(late);
    // The list is early, second, canceller, late. late steps to 0.25, then canceller removes
    // early, which shifts the others down by one place. second must still get its single step, in
    // which it removes late.
    p.update(0.25f);
    EXPECT_EQ(canceller->steps, 1);
    EXPECT_EQ(second->steps, 1);
    EXPECT_FLOAT_EQ(early->Progress(), 0.0f); // ended before its turn in the pass
    EXPECT_FLOAT_EQ(late->Progress(), 0.25f); // had its step before it was taken out
    ASSERT_EQ(p.Processables().size(), 2u);
    EXPECT_EQ(p.Processables()[0], second);
    EXPECT_EQ(p.Processables()[1], canceller);
}

TEST_F(ProcessorTest, AFadeKeepsEachGraphicsAuthoredAlpha) {
    // A panel with a translucent child: faded in it comes back to its own alpha, not to opaque,
    // and a panel faded out (hidden at 0) and in again comes back to it too.
    GameObject& panel = object("panel");
    GameObject& shade = h.world().createObject("shade", &panel);
    TestGraphic& pg = panel.addComponent<TestGraphic>();
    TestGraphic& sg = shade.addComponent<TestGraphic>();
    sg.color = {0.1f, 0.3f, 0.5f, 0.4f};
    // A 0.1 s frame asks for 0.6 and is capped at 0.2, so a full fade ends after about five
    // rounds.
    const auto run = [](AppearLerp& lerp) {
        while (!lerp.Finished()) lerp.update(0.1f);
    };
    AppearLerp in(panel, true, false);
    EXPECT_FLOAT_EQ(sg.color.a, 0.0f);
    in.update(0.1f);
    EXPECT_FLOAT_EQ(sg.color.a, 0.4f * 0.2f); // a step of at most 0.2
    run(in);
    EXPECT_FLOAT_EQ(pg.color.a, 1.0f);
    EXPECT_FLOAT_EQ(sg.color.a, 0.4f);
    EXPECT_FLOAT_EQ(sg.color.g, 0.3f);

    AppearLerp out(panel, false, false);
    run(out);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FLOAT_EQ(sg.color.a, 0.0f);
    // shade stands at 0 now. Taking its current alpha as the target would leave it invisible, and
    // this is a new item, so the authored 0.4 has to be remembered outside the item that first
    // faded it.
    AppearLerp again(panel, true, false);
    run(again);
    EXPECT_FLOAT_EQ(pg.color.a, 1.0f);
    EXPECT_FLOAT_EQ(sg.color.a, 0.4f);
    EXPECT_FLOAT_EQ(sg.color.b, 0.5f);
}
