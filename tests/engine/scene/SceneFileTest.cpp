/*
 * Loads scenes from the fixture's data and checks what becomes of their objects, values, handles
 * and template instances. It then follows a change of scene: a request made inside a hook waits
 * for the end of the frame, the old objects are torn down, and a persistent object is carried over
 * while the new scene's copy of it gives way. The last tests cover failure: a scene that cannot be
 * loaded leaves the current one in place, whereas bad content inside a readable scene is logged
 * and skipped.
 */
#include <gtest/gtest.h>

#include "common/Log.h"
#include "engine/scene/Camera.h"
#include "tests/engine/Probe.h"

using namespace engine;
using namespace enginetest;
using Lines = std::vector<std::string>;

namespace {
// Gives null both when the path finds no object and when the object has no Probe, so a test must
// check the result before using it if either may happen.
Probe* probeOf(Harness& h, std::string_view path) {
    GameObject* o = h.find(path);
    return o ? o->getComponent<Probe>() : nullptr;
}
} // namespace

TEST(SceneFile, RootsChildrenInstancesAndValuesAreRead) {
    Harness h(fixtureConfig());
    ASSERT_TRUE(h.loadScene("first"));
    EXPECT_EQ(h.world().activeSceneName(), "first");
    GameObject* stars = h.find("Canvas/safe_area/topstars");
    ASSERT_NE(stars, nullptr);
    // The object was found by its path just above although it is inactive, so path lookup does not
    // skip such objects.
    EXPECT_FALSE(stars->activeSelf());
    EXPECT_EQ(h.find("camera")->position(), (Vec3{0, 0, -10}));
    EXPECT_FLOAT_EQ(h.find("camera")->getComponent<Camera>()->orthographicSize, 5);

    Probe* canvas = probeOf(h, "Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->target.get(), stars);
    EXPECT_EQ(canvas->other.get(), probeOf(h, "game"));
    EXPECT_EQ(canvas->names, (Lines{"a", "b", "c"}));
    // Every object of the file existed (with its values) when the first awake ran.
    EXPECT_EQ(linesOf("canvas").at(1), "sees topstars");

    // Instances keep the template's rotation and scale, take their own position and overrides,
    // and their handles point into their own copy.
    Probe* left = probeOf(h, "Canvas/left");
    Probe* right = probeOf(h, "Canvas/right");
    ASSERT_TRUE(left && right);
    // Two instances of one template: left overrides the value with 11, right shows the 7 it has
    // without an override.
    EXPECT_EQ(left->value, 11);
    EXPECT_EQ(right->value, 7);
    EXPECT_TRUE(left->flag);
    EXPECT_EQ(left->target.get(), h.find("Canvas/left/knob"));
    EXPECT_EQ(right->target.get(), h.find("Canvas/right/knob"));
    // An override can reach an object inside the instance, and it changes this copy only: right's
    // knob keeps its tag.
    EXPECT_EQ(probeOf(h, "Canvas/left/knob")->tag, "leftknob");
    EXPECT_EQ(probeOf(h, "Canvas/right/knob")->tag, "knob");
    EXPECT_EQ(probeOf(h, "Canvas/right/knob")->other.get(), right) << "\".\" is the template root";
    const Vec3 knob = h.find("Canvas/left/knob")->position();
    // A world position, into which the parent's placement, rotation and scale all enter, hence the
    // tolerance.
    EXPECT_NEAR(knob.x, -3, 1e-5);
    EXPECT_NEAR(knob.y, 1, 1e-5);
}

TEST(SceneFile, LoadTakesEffectAtFrameEndAndKeptObjectsSurvive) {
    Harness h(fixtureConfig());
    ASSERT_TRUE(h.loadScene("first"));
    GameObject* game = h.find("game");
    ASSERT_TRUE(game && game->isPersistent()) << "the first persistent object keeps itself alive";
    // Handles and not plain pointers, because the change of scene destroys Canvas and the test
    // asks about both objects afterwards.
    ObjectRef kept(game), canvas(h.find("Canvas"));
    h.runFrames(1);
    // The frame before this took the start hooks with it, so the lines compared below belong to
    // the frame of the change.
    journal().clear();

    probeOf(h, "Canvas")->onUpdate = [&](Probe& p) { p.world().loadScene("second"); };
    probeOf(h, "Canvas")->onLateUpdateCheck = [&](Probe& p) {
        EXPECT_EQ(p.world().activeSceneName(), "first") << "not before the end of the frame";
    };
    h.runFrames(1);
    EXPECT_EQ(h.world().activeSceneName(), "second");
    EXPECT_FALSE(canvas);
    // The old scene still finishes its frame, late pass included, before its teardown.
    EXPECT_EQ(linesOf("canvas"), (Lines{"update", "late", "disable", "destroy"}));
    ASSERT_TRUE(kept);
    EXPECT_TRUE(linesOf("game1") == (Lines{"update", "late"})) << "the kept object is left alone";
    // The kept "game" is found before the scene's own copy, also by the scene's own handles;
    // the copy removed itself when it woke.
    EXPECT_EQ(h.world().findRoot("game"), kept.get());
    // The board's handle was read from the second scene, yet it leads to the object kept from the
    // first.
    EXPECT_EQ(probeOf(h, "board")->target.get(), kept.get());
    // The kept game and the board; a surviving second copy of game would make three.
    EXPECT_EQ(h.world().roots().size(), 2u);
    // The copy goes without an enable or a start, so it never takes part in a frame.
    EXPECT_EQ(linesOf("game2"), (Lines{"awake", "destroy"}));

    ObjectRef board(h.find("board"));
    h.world().reloadScene();
    // A reload waits for the end of a frame just as a load does, so one must run before the result
    // can be seen.
    h.runFrames(1);
    EXPECT_FALSE(board) << "a reload makes the scene's objects anew";
    EXPECT_NE(h.find("board"), nullptr);
    EXPECT_TRUE(kept);
    EXPECT_EQ(h.world().roots().size(), 2u);
}

TEST(SceneFile, ASceneStartedAloneKeepsItsOwnPersistentObject) {
    Harness h(fixtureConfig());
    ASSERT_TRUE(h.loadScene("second"));
    GameObject* game = h.world().findRoot("game");
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->isPersistent());
    // The counterpart of the test above: with no earlier persistent game in the world, the scene's
    // own copy stays.
    EXPECT_EQ(game->getComponent<Probe>()->tag, "game2");
}

TEST(SceneFile, AMissingOrUnreadableSceneKeepsTheCurrentOne) {
    Harness h(fixtureConfig());
    ASSERT_TRUE(h.loadScene("second"));
    struct Case {
        const char* name;
        const char* line;
    };
    for (const Case& c : {Case{"nope", "World: scene 'nope' not found; staying in 'second'"},
                          Case{"malformed", "World: scene 'malformed' cannot be read; staying in 'second'"},
                          Case{"notascene", "World: scene 'notascene' cannot be read; staying in 'second'"}}) {
        // Cleared for each case, so the expected line must come from this load and not from an
        // earlier one.
        common::Log::clearCapture();
        EXPECT_FALSE(h.loadScene(c.name)) << c.name;
        EXPECT_TRUE(common::Log::contains(c.line)) << c.name;
        EXPECT_EQ(h.world().activeSceneName(), "second");
        // The name alone would not show whether the old objects were lost, so one of them is
        // looked up too.
        EXPECT_NE(h.find("board"), nullptr);
    }
}

TEST(SceneFile, BadContentIsLoggedWithFileAndLineAndSkipped) {
    Harness h(fixtureConfig());
    ASSERT_TRUE(h.loadScene("broken"));
    for (const char* line : {
             "scenes/broken.xml:3: unknown attribute 'colour' on <object>",
             "scenes/broken.xml:4: unknown component 'NoSuchThing'",
             "scenes/broken.xml:5: bad value 'fast' for Probe.speed",
             "scenes/broken.xml:5: component 'Probe' has no value 'nonsense'",
             "scenes/broken.xml:5: bad value 'nowhere/at/all' for Probe.target",
             "scenes/broken.xml:6: unknown element <gadget>",
             "Resources: missing template 'prefabs/missing'",
             "scenes/broken.xml:8: template 'prefabs/missing' cannot be loaded",
             "scenes/broken.xml:9: bad value '1 2 3 4' for 'position'",
         }) {
        EXPECT_TRUE(common::Log::contains(line)) << line;
    }
    // What could be read is there.
    ASSERT_NE(probeOf(h, "a"), nullptr);
    // The rejected 'fast' leaves speed at 1, and the rest of the object is still made.
    EXPECT_FLOAT_EQ(probeOf(h, "a")->speed, 1);
    EXPECT_EQ(probeOf(h, "c")->value, 3);
    // Four numbers are refused as a whole. Taking the first three would have given (1, 2, 3) and
    // not the zero vector.
    EXPECT_EQ(h.find("c")->position(), Vec3{});
    EXPECT_EQ(h.find("b"), nullptr);
}
