/*
 * Drives a CameraCtrl by hand over an orthographic camera in a headless engine and checks zoom,
 * flight and the limits of the view. A test gets its controller from make() and steps its
 * animations with run(); zooming shows in the camera's orthographicSize. Zoom 0.3 is the widest
 * view and 2.0 the closest, and the size is linear in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/headless/Harness.h"
#include "engine/scene/Camera.h"
#include "game/input/CameraCtrl.h"

using board::CameraCtrl;
using Mode = board::CameraCtrl::ZoomTargetMode;
using engine::Vec2;

namespace {

class CameraCtrlTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::Harness> h;
    engine::Camera* camera = nullptr;

    // The controller works on this harness's camera, so one from an earlier call must not be used
    // after the next call.
    CameraCtrl make(int width, int height) {
        engine::HarnessConfig c;
        c.screenWidth = width;
        c.screenHeight = height;
        // Assigning alone would build the new harness before the old one is destroyed.
        h.reset(); // one engine at a time
        h = std::make_unique<engine::Harness>(c);
        engine::GameObject& o = h->world().createObject("camera");
        o.setPosition({0, 0, -10});
        camera = &o.addComponent<engine::Camera>();
        return CameraCtrl(*camera, false);
    }
    void run(CameraCtrl& ctrl, float seconds, float dt = 0.05f) {
        // Rounded, because a float quotient can fall just short of a whole number: 0.25 s must
        // give 5 frames of 0.05 s, not 4.
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) ctrl.update(dt);
    }
};

} // namespace

TEST_F(CameraCtrlTest, SizesFollowTheAspectRatio) {
    struct Case {
        int w, h;
        float maxSize, minSize; // half-heights of the widest and the closest view
        // The half-width is maxSize times the aspect ratio, as in 5.658 * 1920 / 1080 = 10.0587,
        // so the widest view has no room to move sideways.
        float boundsHalfWidth, boundsHalfHeight;
        // minSize times the aspect ratio: 3 * 1920 / 1080 = 5.3333.
        float closestHalfWidth;
    };
    // 4:3 and 16:9, the two shapes the sizes are made for; 21:9 is wider: a smaller MINSIZE,
    // bounds taller than the view.
    const std::vector<Case> cases = {
        {1024, 768, 6.79914f, 3.57339f, 9.06553f, 6.79914f, 4.76453f},
        {1920, 1080, 5.65800f, 3.0f, 10.05867f, 6.70552f, 5.33333f},
        {2560, 1080, 4.13648f, 2.23547f, 9.80499f, 6.53606f, 5.29890f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        CameraCtrl ctrl = make(c.w, c.h);
        EXPECT_NEAR(ctrl.MAXSIZE, c.maxSize, 1e-4);
        EXPECT_NEAR(ctrl.MINSIZE, c.minSize, 1e-4);
        EXPECT_NEAR(camera->orthographicSize, c.maxSize, 1e-4); // zoom starts at 0.3
        // The bounds are centred on the origin with y pointing up: left and bottom are negative,
        // right and top positive.
        EXPECT_NEAR(ctrl.SceneBoundsLT().x, -c.boundsHalfWidth, 1e-4);
        EXPECT_NEAR(ctrl.SceneBoundsRB().x, c.boundsHalfWidth, 1e-4);
        EXPECT_NEAR(ctrl.SceneBoundsRB().y, -c.boundsHalfHeight, 1e-4);
        EXPECT_NEAR(ctrl.SceneBoundsLT().y, c.boundsHalfHeight, 1e-4);
        EXPECT_NEAR(ctrl.getScreenOrthographicSize(2.0f).y, c.minSize, 1e-4);
        EXPECT_NEAR(ctrl.getScreenOrthographicSize(2.0f).x, c.closestHalfWidth, 1e-4);
    }
}

TEST_F(CameraCtrlTest, LinearZoomRequestsAccumulate) {
    CameraCtrl ctrl = make(1920, 1080);
    ctrl.zoomIn(0.1f, 2.0f);
    // No update has run yet, so the zoom is still 0.3; the second request must add to the first
    // one's target: 0.3 + 0.1 + 0.1 = 0.5.
    ctrl.zoomIn(0.1f, 2.0f);
    EXPECT_NEAR(ctrl.ZoomTarget(), 0.5f, 1e-6);
    EXPECT_EQ(ctrl.ZoomBusy(), Mode::ZoomIn);
    EXPECT_TRUE(ctrl.Busy());
    run(ctrl, 0.05f); // 4 per second: 0.2 in 0.05 s
    EXPECT_NEAR(ctrl.Zoom(), 0.5f, 1e-6);
    EXPECT_EQ(ctrl.ZoomBusy(), Mode::None);
    EXPECT_NEAR(camera->orthographicSize, 5.34530f, 1e-4); // 0.2 of 1.7 of the way from 5.658 to 3
    ctrl.zoom(-5.0f, 1.0f, 0.3f, 2.0f);                    // clamped at the lower limit, at 1 per second
    EXPECT_EQ(ctrl.ZoomBusy(), Mode::ZoomOut);
    EXPECT_NEAR(ctrl.ZoomTarget(), 0.3f, 1e-6);
    run(ctrl, 0.1f);
    EXPECT_NEAR(ctrl.Zoom(), 0.4f, 1e-5);
    run(ctrl, 0.1f);
    EXPECT_NEAR(ctrl.Zoom(), 0.3f, 1e-6);
    EXPECT_FALSE(ctrl.Busy());
}

TEST_F(CameraCtrlTest, ZoomToIsEasedAndIgnoresSmallSteps) {
    CameraCtrl ctrl = make(1920, 1080);
    // A step of 0.05 from 0.3 is too small to start an animation.
    ctrl.zoomTo(0.35f, 1.0f);
    EXPECT_FALSE(ctrl.Busy());
    ctrl.zoomTo(1.3f, 0.0f); // no duration: a quarter second
    EXPECT_NEAR(ctrl.ZoomSpeed(), 1.0f / 0.25f, 1e-5);
    run(ctrl, 0.1f);
    // At 0.1 s of 0.25 s the progress is 0.4, eased to 3 * 0.16 - 2 * 0.064 = 0.352, so the zoom
    // is 0.652; a linear one would be at 0.7.
    EXPECT_NEAR(ctrl.Zoom(), 0.3f + 1.0f * (3 * 0.16f - 2 * 0.064f), 1e-4); // smoothLerp(0.4)
    run(ctrl, 0.1f);
    EXPECT_TRUE(ctrl.Busy());
    run(ctrl, 0.05f);
    EXPECT_FALSE(ctrl.Busy());
    EXPECT_NEAR(ctrl.Zoom(), 1.3f, 1e-5);
    ctrl.zoomTo(9.0f, 0.5f); // clamped to 2
    EXPECT_EQ(ctrl.ZoomBusy(), Mode::ZoomIn);
    run(ctrl, 0.5f);
    EXPECT_NEAR(ctrl.Zoom(), 2.0f, 1e-5);
}

TEST_F(CameraCtrlTest, SetZoomClampsAndTheZoomValueStopsAnimations) {
    CameraCtrl ctrl = make(1920, 1080);
    ctrl.zoomTo(1.5f, 1.0f);
    // setZoom limits the value to 2 and leaves the animation running, while setZoomValue below
    // takes 2.5 as it is and ends it.
    ctrl.setZoom(5.0f);
    EXPECT_FLOAT_EQ(ctrl.Zoom(), 2.0f);
    EXPECT_TRUE(ctrl.Busy()); // the animation goes on
    ctrl.setZoomValue(2.5f);
    EXPECT_FLOAT_EQ(ctrl.Zoom(), 2.5f);
    EXPECT_FALSE(ctrl.Busy());
    // The linear size runs on beyond zoom 2: 5.658 - 2.658 * 2.2 / 1.7 = 2.218.
    EXPECT_NEAR(camera->orthographicSize, 2.21823f, 1e-4); // past the closest view, 3
}

TEST_F(CameraCtrlTest, FlyToIsEasedAndSettingThePositionEndsIt) {
    CameraCtrl ctrl = make(1920, 1080);
    ctrl.setZoom(2.0f); // the closest view has room to move
    ctrl.flyTo({2, 1}, 0.5f);
    EXPECT_TRUE(ctrl.Busy());
    run(ctrl, 0.25f);
    // Half the time is also half the eased way: 3 * 0.25 - 2 * 0.125 = 0.5, so x is 1 of 2.
    EXPECT_NEAR(ctrl.Position().x, 1.0f, 1e-4);
    run(ctrl, 0.25f);
    EXPECT_FALSE(ctrl.Busy());
    EXPECT_NEAR(ctrl.Position().x, 2.0f, 1e-5);
    EXPECT_NEAR(ctrl.Position().y, 1.0f, 1e-5);
    // Flying changes x and y only; the camera keeps its depth.
    EXPECT_FLOAT_EQ(camera->gameObject().position().z, -10.0f);

    ctrl.flyTo({-3, 0}, 1.0f);
    run(ctrl, 0.2f);
    ctrl.setPosition({0.5f, -0.5f});
    EXPECT_FALSE(ctrl.Busy());
    // Enough frames for the cut-off flight to show itself if it were still pulling towards -3.
    run(ctrl, 0.5f);
    EXPECT_EQ(ctrl.Position(), Vec2(0.5f, -0.5f));
    const CameraCtrl::Cache c = ctrl.cache();
    EXPECT_EQ(c.Position, Vec2(0.5f, -0.5f));
    EXPECT_FLOAT_EQ(c.Zoom, 2.0f);
}

TEST_F(CameraCtrlTest, TheViewIsKeptInsideTheBounds) {
    CameraCtrl ctrl = make(1920, 1080);
    ctrl.translate(100, 0); // the widest view fills the bounds horizontally
    EXPECT_NEAR(ctrl.Position().x, 0.0f, 1e-4);
    ctrl.setZoom(2.0f);
    // the closest view (5.33 x 3 half-sizes) in bounds of 10.06 x 6.71 (half-sizes)
    ctrl.translate(100, -100);
    // The room is the bounds less the view: 10.05867 - 5.33333 = 4.72534 across and 6.70552 - 3 =
    // 3.70552 up and down.
    EXPECT_NEAR(ctrl.Position().x, 4.72534f, 1e-4);
    EXPECT_NEAR(ctrl.Position().y, -3.70552f, 1e-4);
    ctrl.translate(-1000, 1000);
    EXPECT_NEAR(ctrl.Position().x, -4.72534f, 1e-4);
    EXPECT_NEAR(ctrl.Position().y, 3.70552f, 1e-4);
    // zooming out from a corner pulls the view back in
    ctrl.zoomOut(1.7f, 0.3f);
    // The zoom falls from 2.0 to 0.3 in this time, where the view is as wide as the bounds and
    // only x = 0 fits.
    run(ctrl, 1.0f);
    EXPECT_NEAR(ctrl.Position().x, 0.0f, 1e-3);
}
