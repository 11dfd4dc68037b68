/*
 * Pins down when component hooks run and when objects really go away. Probes write "tag:hook"
 * lines into a shared journal; a test typically clears it, runs whole frames and compares either
 * the full journal or linesOf(tag), which gives one probe's hooks without the tag. A probe writes
 * under "p" until its tag is set, so hooks that run inside addComponent show up there. The later
 * tests cover pause and focus, which also hold game time, and changes to the tree in the middle of
 * a pass.
 */
#include <gtest/gtest.h>

#include "common/Log.h"
#include "tests/engine/Probe.h"

using namespace engine;
using namespace enginetest;
using Lines = std::vector<std::string>;

TEST(Lifecycle, HooksRunInOrderAcrossFrames) {
    Harness h(fixtureConfig());
    Probe& a = h.world().createObject("a").addComponent<Probe>();
    a.tag = "a";
    // Created outside a frame: awake and enable at once (tag set after, so they read "p").
    EXPECT_EQ(linesOf("p"), (Lines{"awake", "enable"}));
    Probe& b = h.world().createObject("b").addComponent<Probe>();
    b.tag = "b";
    journal().clear();
    h.runFrames(2);
    // Each pass goes through all components before the next pass begins, so "b:update" comes
    // before "a:late". Start appears once per probe: 2 starts, 4 updates and 4 lates over two
    // frames.
    EXPECT_EQ(journal(), (Lines{"a:start", "b:start", "a:update", "b:update", "a:late", "b:late", "a:update",
                                "b:update", "a:late", "b:late"}));
}

TEST(Lifecycle, ObjectMadeDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
    Harness h(fixtureConfig());
    Probe& maker = h.world().createObject("maker").addComponent<Probe>();
    maker.tag = "m";
    maker.onUpdate = [&](Probe& self) {
        // Without this the maker would add another child in the second frame.
        if (self.time().frameCount() != 1) return;
        Probe& c = h.world().createObject("child").addComponent<Probe>();
        // Set after addComponent has returned, so the child's awake and enable went out under "p"
        // and the lines of "c" begin with start. One update and one late over two frames show that
        // frame 1 skipped the late pass for it too.
        c.tag = "c";
        EXPECT_TRUE(h.find("child")) << "findable at once";
    };
    journal().clear();
    h.runFrames(2);
    // The new component is not updated in the frame it was made; it starts first in the next.
    EXPECT_EQ(linesOf("c"), (Lines{"start", "update", "late"}));
}

TEST(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndHandlesEmpty) {
    Harness h(fixtureConfig());
    GameObject& o = h.world().createObject("victim");
    Probe& p = o.addComponent<Probe>();
    p.tag = "v";
    GameObject& kid = h.world().createObject("kid", &o);
    ObjectRef ref(o), kidRef(kid), lateRef;
    Ref<Probe> pref(p);
    Probe& killer = h.world().createObject("killer").addComponent<Probe>();
    killer.tag = "k";
    killer.onUpdate = [&](Probe&) {
        // The handle must be tested before it is dereferenced below, since it empties once the
        // victim is gone.
        if (!ref) return;
        h.world().destroy(*ref);
        EXPECT_TRUE(ref) << "alive until the end of the frame";
        EXPECT_EQ(h.find("victim"), nullptr) << "but no longer found";
        // What is made under it now shares its end without ever waking.
        h.world().createObject("late", ref.get()).addComponent<Probe>();
        // findChild on the dying parent still reaches the new child, although the world's own
        // lookup no longer finds the parent.
        lateRef = ObjectRef(ref->findChild("late"));
    };
    // Also drops the awake and enable lines written under "p" during the setup. The late probe
    // keeps that default tag, so a "p" line after this point could only be its own.
    journal().clear();
    h.runFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(kidRef) << "children go with it";
    EXPECT_FALSE(lateRef);
    EXPECT_TRUE(linesOf("p").empty()) << "the late child's probe never woke";
    EXPECT_FALSE(pref);
    EXPECT_EQ(pref.get(), nullptr);
    // The victim was updated before the killer ran; after that nothing but teardown.
    EXPECT_EQ(linesOf("v"), (Lines{"start", "update", "disable", "destroy"}));
    // A copy of an emptied handle must stay empty while another object is created and destroyed.
    ObjectRef stale = ref;
    h.world().destroy(h.world().createObject("other")); // using stale handles is harmless
    EXPECT_EQ(stale.get(), nullptr);
}

TEST(Lifecycle, DestroyNowIsUnreachableAtOnceAndTornDownAtFrameEnd) {
    Harness h(fixtureConfig());
    GameObject& parent = h.world().createObject("parent");
    GameObject& o = h.world().createObject("gone", &parent);
    Probe& p = o.addComponent<Probe>();
    p.tag = "g";
    h.runFrames(1);
    journal().clear();
    ObjectRef ref(o);
    // Unlike destroy(), this empties handles, unlinks the object from its parent and runs disable
    // inside the call. Only the destroy hook is left for the end of the next frame.
    h.world().destroyNow(o);
    EXPECT_FALSE(ref);
    EXPECT_EQ(parent.childCount(), 0u);
    EXPECT_EQ(parent.findChild("gone"), nullptr);
    EXPECT_EQ(linesOf("g"), (Lines{"disable"}));
    h.runFrames(1);
    EXPECT_EQ(linesOf("g"), (Lines{"disable", "destroy"}));
}

TEST(Lifecycle, DelayedDestroyHappensAtTheEndOfTheFrameInWhichTheDelayHasPassed) {
    Harness h(fixtureConfig(0.1f));
    GameObject& o = h.world().createObject("later");
    ObjectRef ref(o);
    // With frames of 0.1 s the delay is not over after three (0.3 s) but is after the fourth (0.4
    // s).
    h.world().destroy(o, 0.35f);
    h.runFrames(3);
    EXPECT_TRUE(ref);
    h.runFrames(1);
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, DisablingAndDeactivating) {
    Harness h(fixtureConfig());
    GameObject& root = h.world().createObject("root");
    GameObject& leaf = h.world().createObject("leaf", &root);
    Probe& p = leaf.addComponent<Probe>();
    p.tag = "l";
    h.runFrames(1);
    journal().clear();

    p.setEnabled(false);
    h.runFrames(1);
    p.setEnabled(true);
    h.runFrames(1);
    // The frame run while disabled adds no line, and enabling again brings neither a second awake
    // nor a second start.
    EXPECT_EQ(linesOf("l"), (Lines{"disable", "enable", "update", "late"}));

    journal().clear();
    // Only the root's own flag changes. The leaf keeps activeSelf, which is why activating the
    // root again is enough to bring it back.
    root.setActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_TRUE(leaf.activeSelf());
    h.runFrames(1);
    root.setActive(true);
    h.runFrames(1);
    EXPECT_EQ(linesOf("l"), (Lines{"disable", "enable", "update", "late"}));
}

TEST(Lifecycle, InactiveObjectWakesWhenFirstActivatedAndStartsOnce) {
    Harness h(fixtureConfig());
    GameObject& o = h.world().createObject("sleeper");
    // Must come before addComponent: on an active object awake would run inside that call. The
    // delay also lets the tag be set first, so here awake is written under "s".
    o.setActive(false);
    Probe& p = o.addComponent<Probe>();
    p.tag = "s";
    h.runFrames(1);
    EXPECT_TRUE(linesOf("s").empty());
    o.setActive(true);
    h.runFrames(1);
    // Switching off and on between frames writes disable and enable at once, with no frame needed,
    // and repeats neither awake nor start.
    o.setActive(false);
    o.setActive(true);
    h.runFrames(1);
    EXPECT_EQ(linesOf("s"),
              (Lines{"awake", "enable", "start", "update", "late", "disable", "enable", "update", "late"}));
}

TEST(Lifecycle, ApplicationNotificationsReachLiveComponents) {
    Harness h(fixtureConfig());
    Probe& p = h.world().createObject("a").addComponent<Probe>();
    p.tag = "a";
    Probe& off = h.world().createObject("b").addComponent<Probe>();
    off.tag = "b";
    // The whole journal is compared below, so a single notification reaching this disabled probe
    // would fail the test.
    off.setEnabled(false);
    h.runFrames(1);
    journal().clear();
    h.engine().notifyPause(true);
    h.engine().notifyPause(false);
    h.engine().notifyFocus(false);
    h.engine().notifyFocus(true);
    h.engine().notifyQuit();
    h.engine().notifyQuit(); // once
    EXPECT_EQ(journal(), (Lines{"a:pause", "a:resume", "a:blur", "a:focus", "a:quit"}));
}

// Minimised or in the background, the game stands still: timers, cool-downs and waits with it.
TEST(Lifecycle, GameTimeIsHeldWhileMinimisedOrInTheBackground) {
    Harness h(fixtureConfig());
    h.runFrames(1);
    const double start = h.time().time();
    h.engine().notifyFocus(false);
    h.runFrames(30);
    EXPECT_DOUBLE_EQ(h.time().time(), start);
    EXPECT_EQ(h.time().deltaTime(), 0.0f);
    h.engine().notifyPause(true); // minimised as well
    // Pause and lost focus hold the time independently; it moves again only when both have been
    // lifted.
    h.engine().notifyFocus(true); // the focus comes back first: still minimised
    h.runFrames(30);
    EXPECT_DOUBLE_EQ(h.time().time(), start);
    h.engine().notifyPause(false);
    h.runFrames(30);
    // Just the last 30 frames count. The 60 held ones are not made up for in one jump. The
    // tolerance allows for rounding in the summed frame times.
    EXPECT_NEAR(h.time().time(), start + 30 * double(h.time().fixedDeltaTime()), 1e-5);
}

TEST(Lifecycle, HooksMayReshapeTheTreeWhileAPassRuns) {
    Harness h(fixtureConfig());
    GameObject& holder = h.world().createObject("holder");
    std::vector<Probe*> ps;
    for (int i = 0; i < 4; ++i) {
        Probe& p = h.world().createObject("c" + std::to_string(i), &holder).addComponent<Probe>();
        p.tag = "c" + std::to_string(i);
        ps.push_back(&p);
    }
    // In the second frame c0 destroys c1 at once, moves c2 to the front and adds a child.
    ps[0]->onUpdate = [&](Probe& self) {
        if (self.time().frameCount() != 2) return;
        if (GameObject* c1 = holder.findChild("c1")) h.world().destroyNow(*c1);
        // A pass that walked the live child list by index would go wrong here: the list becomes
        // c2, c0, c3, late, so after index 0 it would meet c0 again at index 1 and never reach c2.
        if (GameObject* c2 = holder.findChild("c2")) c2->setAsFirstSibling();
        h.world().createObject("late", &holder).addComponent<Probe>().tag = "n";
    };
    h.runFrames(1);
    // All four probes have started by now, so the lines of the second frame hold no start.
    journal().clear();
    h.runFrames(1);
    EXPECT_EQ(linesOf("c1"), (Lines{"disable", "destroy"})) << "never updated once destroyed";
    EXPECT_EQ(linesOf("c2"), (Lines{"update", "late"})) << "moved, still updated once";
    EXPECT_EQ(linesOf("c3"), (Lines{"update", "late"}));
    EXPECT_TRUE(linesOf("n").empty()) << "made during the pass, runs next frame";
    ASSERT_NE(holder.findChild("late"), nullptr);
    EXPECT_EQ(holder.child(0)->name(), "c2");
    h.runFrames(1);
    EXPECT_EQ(linesOf("n"), (Lines{"start", "update", "late"}));
}
