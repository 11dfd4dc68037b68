/*
 * Covers the object tree and the component lookups built on it: paths, sibling order, change of
 * parent, and search on an object, below it and above it. Both tests build a small tree in a fresh
 * Harness and compare addresses, so a lookup must return the very object that was made. Frames are
 * run only for the last part, where a destroyed component is torn down.
 */
#include <gtest/gtest.h>

#include "common/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "tests/engine/Probe.h"

using namespace engine;
using namespace enginetest;

TEST(ObjectTree, PathsSiblingOrderAndReparenting) {
    Harness h(fixtureConfig());
    World& w = h.world();
    GameObject& canvas = w.createObject("Canvas");
    GameObject& safe = w.createObject("safe_area", &canvas);
    GameObject& stars = w.createObject("topstars", &safe);
    GameObject& other = w.createObject("other", &canvas);
    EXPECT_EQ(w.find("Canvas/safe_area/topstars"), &stars);
    // The world's path starts with a root's name, while an object's path starts below itself.
    // findDescendant takes a bare name at a deeper level.
    EXPECT_EQ(canvas.find("safe_area/topstars"), &stars);
    EXPECT_EQ(canvas.find("safe_area/nothing"), nullptr);
    EXPECT_EQ(canvas.findDescendant("topstars"), &stars);
    EXPECT_EQ(w.find("Nothing/safe_area"), nullptr);

    // The children go from safe, other to other, safe, which gives safe index 1; index 0 then
    // restores the first order.
    safe.setAsLastSibling();
    EXPECT_EQ(canvas.child(0), &other);
    EXPECT_EQ(safe.siblingIndex(), 1u);
    safe.setSiblingIndex(0);
    EXPECT_EQ(canvas.child(0), &safe);

    // Reparenting keeps the world placement unless asked to keep the local one.
    other.setLocalPosition({5, 0, 0});
    other.setLocalScale({2, 2, 1});
    stars.setLocalPosition({1, 1, 0});
    stars.setParent(&other, true);
    EXPECT_EQ(stars.position(), (Vec3{1, 1, 0}));
    // Worked back from the new parent at (5, 0, 0) with scale 2: x is (1 - 5) / 2 = -2 and y is (1
    // - 0) / 2 = 0.5.
    EXPECT_EQ(stars.localPosition(), (Vec3{-2, 0.5f, 0}));
    stars.setParent(&safe, false);
    EXPECT_EQ(stars.localPosition(), (Vec3{-2, 0.5f, 0}));
    common::Log::clearCapture();
    // stars sits under safe, which sits under canvas, so this would close a loop. The call is
    // refused with a log line and canvas stays a root.
    canvas.setParent(&stars);
    EXPECT_EQ(canvas.parent(), nullptr) << "no cycles";
    EXPECT_TRUE(common::Log::contains("GameObject: 'Canvas' cannot become a child of its own descendant 'topstars'"));
}

TEST(ObjectTree, ComponentsAreFoundOnTheObjectItsChildrenAndItsParents) {
    Harness h(fixtureConfig());
    World& w = h.world();
    GameObject& top = w.createObject("top");
    GameObject& mid = w.createObject("mid", &top);
    GameObject& low = w.createObject("low", &mid);
    GameObject& hidden = w.createObject("hidden", &top);
    Probe& topProbe = top.addComponent<Probe>();
    auto& box = mid.addComponent<BoxCollider2D>();
    auto& circle = low.addComponent<CircleCollider2D>();
    auto& hiddenBox = hidden.addComponent<BoxCollider2D>();
    hidden.setActive(false);

    EXPECT_EQ(mid.getComponent<BoxCollider2D>(), &box);
    EXPECT_EQ(mid.getComponent<Collider2D>(), &box) << "found by base type";
    EXPECT_EQ(mid.getComponent<Probe>(), nullptr);
    EXPECT_EQ(low.getComponentInParent<Probe>(), &topProbe);
    EXPECT_EQ(top.getComponentInChildren<CircleCollider2D>(), &circle);
    // Inactive objects are left out unless true is passed. The order is depth first: low's circle
    // comes before hidden's box, although hidden is nearer to the top.
    EXPECT_EQ(top.getComponentsInChildren<Collider2D>(), (std::vector<Collider2D*>{&box, &circle}));
    EXPECT_EQ(top.getComponentsInChildren<Collider2D>(true), (std::vector<Collider2D*>{&box, &circle, &hiddenBox}));

    // A destroyed component is gone from lookups at once and torn down at the end of the frame.
    h.runFrames(1);
    // Set only after a frame has run, so the earlier hooks are not under "t" and its lines hold
    // just the teardown.
    topProbe.tag = "t";
    Ref<Probe> ref(topProbe);
    w.destroy(topProbe);
    EXPECT_EQ(top.getComponent<Probe>(), nullptr);
    // Handle and lookup differ for the rest of the frame: getComponent skips the component at
    // once, while the handle stays filled until teardown.
    EXPECT_TRUE(ref);
    h.runFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(linesOf("t"), (std::vector<std::string>{"disable", "destroy"}));
    EXPECT_EQ(top.components().size(), 0u);
}
