/*
 * Checks the geometry of colliders and cameras against positions worked out by hand. Collider
 * tests place objects in a Harness world, then ask for the colliders at a point or along a ray and
 * compare the objects they belong to. Changes of state, such as disabling, deactivating or
 * destroying, are made between queries without running a frame, so they have to count at once.
 * Camera tests convert between screen and world in both directions, and the rays cast at planes
 * come from a camera's screen points.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/Camera.h"
#include "tests/engine/Probe.h"

using namespace engine;
using namespace enginetest;

namespace {
// Sorts the names so that the expected text does not depend on the order in which overlapPointAll
// returns its colliders. No hit gives an empty string.
std::string namesAt(Vec2 p) {
    std::vector<std::string> names;
    for (Collider2D* c : Collider2D::overlapPointAll(p)) names.push_back(c->gameObject().name());
    std::sort(names.begin(), names.end());
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ",") + n;
    return out;
}
} // namespace

TEST(HitTest, CollidersFollowTheirObjectsPlacementAndState) {
    Harness h(fixtureConfig());
    World& w = h.world();
    // A 2 x 1 box turned 90 degrees at (10, 0): it covers x 9.5..10.5, y -1..1.
    GameObject& box = w.createObject("box");
    box.setLocalPosition({10, 0, 0});
    box.setLocalRotation(90);
    box.addComponent<BoxCollider2D>().size = {2, 1};
    // A circle of radius 0.5 under a parent scaled 2: radius 1 around (0, 5).
    GameObject& scaled = w.createObject("scaled");
    scaled.setLocalScale({2, 2, 1});
    GameObject& circle = w.createObject("circle", &scaled);
    circle.setLocalPosition({0, 2.5f, 0});
    circle.addComponent<CircleCollider2D>();
    // A square ring: outline 4 x 4 with a 2 x 2 hole, around (0, -10).
    GameObject& ring = w.createObject("ring");
    ring.setLocalPosition({0, -10, 0});
    auto& poly = ring.addComponent<PolygonCollider2D>();
    poly.setPath(0, {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}});
    // The second path lies inside the first and cuts a hole: the centre (0, -10) is not hit, but
    // (0, -8.5), 1.5 above it and so between the edges at 1 and 2, is.
    poly.setPath(1, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    // Overlapping the box, but disabled, and one on an inactive object.
    GameObject& off = w.createObject("off");
    off.setLocalPosition({10, 0, 0});
    off.addComponent<BoxCollider2D>().setEnabled(false);
    GameObject& sleeping = w.createObject("sleeping");
    sleeping.setLocalPosition({10, 0, 0});
    sleeping.addComponent<CircleCollider2D>();
    sleeping.setActive(false);
    GameObject& second = w.createObject("second");
    second.setLocalPosition({10, 0.8f, 0});
    // Covers y 0.5 to 1.1 at x 10, so it shares the top end of the turned box.
    second.addComponent<CircleCollider2D>().radius = 0.3f;

    struct Case {
        Vec2 point;
        const char* hits;
    };
    // The points sit close to the edges on purpose. Without its rotation the box would reach x 11
    // and include (10.8, 0), but would end at y -0.5 and miss (10.4, -0.9). For the circle of
    // radius 1 around (0, 5), (0.7, 5.7) is 0.99 away and inside, (0.8, 5.8) is 1.13 away and
    // outside.
    for (const Case& c : {Case{{10, 0.9f}, "box,second"}, Case{{10.4f, -0.9f}, "box"}, Case{{10.8f, 0}, ""},
                          Case{{0.7f, 5.7f}, "circle"}, Case{{0.8f, 5.8f}, ""}, Case{{0, -8.5f}, "ring"},
                          Case{{0, -10}, ""}, Case{{2.5f, -10}, ""}}) {
        EXPECT_EQ(namesAt(c.point), c.hits) << c.point.x << "," << c.point.y;
    }
    off.getComponent<BoxCollider2D>()->setEnabled(true);
    EXPECT_EQ(namesAt({10.4f, -0.4f}), "box,off");
    // Removes the object immediately, so the reference box must not be used from here on.
    w.destroyNow(box);
    EXPECT_EQ(namesAt({10.4f, -0.4f}), "off");
    auto* offBox = off.getComponent<BoxCollider2D>();
    offBox->setEnabled(false);
    // overlapPoint asks one collider directly instead of going through overlapPointAll, so it has
    // to honour the enabled state itself.
    EXPECT_FALSE(offBox->overlapPoint({10.4f, -0.4f})) << "a disabled collider is not hit when asked alone";
    // Enabled again, so that the empty result below can only come from the pending destroy.
    offBox->setEnabled(true);
    w.destroy(off); // freed at the end of the frame, but not hit from now on
    EXPECT_EQ(namesAt({10.4f, -0.4f}), "");
}

TEST(CameraTest, ScreenAndWorldAgreeAtSeveralAspects) {
    struct Case {
        int width, height;
    };
    for (const Case& c : {Case{1920, 1080}, Case{1024, 768}, Case{1080, 1920}, Case{2340, 1080}}) {
        HarnessConfig cfg = fixtureConfig();
        cfg.screenWidth = c.width;
        cfg.screenHeight = c.height;
        Harness h(cfg);
        GameObject& o = h.world().createObject("camera");
        o.setLocalPosition({2, 1, -10});
        Camera& cam = o.addComponent<Camera>();
        // Half the height of the view in world units. The width follows from the aspect: at 1920 x
        // 1080 the half width is 5 * 1.778 = 8.89, at 1080 x 1920 only 2.81.
        cam.orthographicSize = 5;
        ASSERT_EQ(Camera::main(), &cam);
        const float aspect = float(c.width) / float(c.height);
        EXPECT_FLOAT_EQ(cam.aspect(), aspect);
        // The z of a screen point is the distance in front of the camera: 10 from a camera at z
        // -10 lands on z 0.
        const Vec3 centre = cam.screenToWorld({c.width / 2.0f, c.height / 2.0f, 10});
        EXPECT_NEAR(centre.x, 2, 1e-4);
        EXPECT_NEAR(centre.y, 1, 1e-4);
        EXPECT_NEAR(centre.z, 0, 1e-4);
        // The origin of the screen is its bottom left.
        const Vec3 corner = cam.screenToWorld({float(c.width), float(c.height), 0});
        EXPECT_NEAR(corner.x, 2 + 5 * aspect, 1e-3);
        EXPECT_NEAR(corner.y, 6, 1e-4);
        const Vec3 back = cam.worldToScreen({0.5f, -3, 4});
        // A round trip through both conversions must give the point back. The depth kept in back.z
        // is 4 - (-10) = 14.
        const Vec3 again = cam.screenToWorld(back);
        EXPECT_NEAR(again.x, 0.5f, 1e-3);
        EXPECT_NEAR(again.y, -3, 1e-3);
        EXPECT_NEAR(back.z, 14, 1e-4);
    }
}

TEST(CameraTest, RaysFromTheScreenHitPlanesWithinTheirReach) {
    Harness h(fixtureConfig());
    GameObject& camObj = h.world().createObject("camera");
    camObj.setLocalPosition({0, 0, -10});
    Camera& cam = camObj.addComponent<Camera>();
    GameObject& near = h.world().createObject("near");
    near.setLocalPosition({0, 0, 2});
    near.addComponent<PlaneCollider>().size = {4, 4};
    GameObject& far = h.world().createObject("far");
    far.setLocalPosition({0, 0, 5});
    far.addComponent<PlaneCollider>().size = {40, 40};

    // Both planes lie on this ray, at z 2 and z 5, so the test can tell whether the nearer one is
    // chosen.
    const Ray centre = cam.screenPointToRay({960, 540});
    auto hit = PlaneCollider::raycastAll(centre, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), &near) << "the nearest plane wins";
    // The ray starts at the near clip plane, not at the camera, so nearClip comes off the 12 units
    // between z -10 and z 2.
    EXPECT_NEAR(hit->distance, 12 - cam.nearClip, 1e-4);
    EXPECT_FALSE(PlaneCollider::raycastAll(centre, 5)) << "beyond the maximum distance";
    // Off the small plane (4 x 4 around the centre) only the big one is hit.
    const Ray side = cam.screenPointToRay({1900, 540});
    hit = PlaneCollider::raycastAll(side, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), &far);
    // With the small plane inactive, the same centre ray passes on to the big one behind it.
    near.setActive(false);
    EXPECT_EQ(&PlaneCollider::raycastAll(centre, 100)->collider->gameObject(), &far);
    h.world().destroy(camObj); // freed at the end of the frame, but no longer the main camera
    EXPECT_EQ(Camera::main(), nullptr);
}
