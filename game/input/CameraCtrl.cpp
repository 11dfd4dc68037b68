/*
 * Turns a zoom value into the half-height of an orthographic camera and animates zoom and position
 * over frames. The zoom and fly-to calls only record a target; update advances towards it, writes
 * the size to the camera and pushes the view back inside the scene bounds. The widest view and the
 * bounds come from the camera's aspect ratio in init, so another camera or screen shape needs init
 * again.
 */
#include "game/input/CameraCtrl.h"

#include <algorithm>
#include <cmath>

namespace board {

CameraCtrl::CameraCtrl(engine::Camera& camera, bool /*bringCloserOnSmallScreen*/) {
    init(camera);
    const float aspect = camera.aspect();
    // Set after init, whose first size does not depend on it: the zoom is still MINZOOM there, and
    // MINSIZE has no weight at that end. A 16:9 screen gives 3.0, a 4:3 one about 3.57.
    MINSIZE = std::max(1.5f, 3.0f + 0.5f * (aspect - 1.7777778f) / -0.38755548f);
}

float CameraCtrl::getAspectDelta(const engine::Camera& camera) {
    return (camera.aspect() - MINASPECT) / -0.444f + 1.0f;
}

// About 5.66 at 16:9 and 6.8 at 4:3, so a narrower screen is shown more height.
void CameraCtrl::calcMaxSize(const engine::Camera& camera) { MAXSIZE = getAspectDelta(camera) * 1.1400003f + 5.66f; }

void CameraCtrl::init(engine::Camera& camera) {
    mCamera = engine::Ref<engine::Camera>(camera);
    calcMaxSize(camera);
    updateOrthographicSize();
    const float aspect = camera.aspect();
    const float w = MAXSIZE * aspect;
    // Above an aspect of 1.5 the bounds become taller than the widest view, which leaves room to
    // pan up and down: at 16:9 k is about 1.185, so h is about 6.7 against a view of 5.66.
    const float k = std::max(1.0f, 1.0f + (aspect - 1.5f) * 0.6665f);
    const float h = MAXSIZE * k;
    mSceneBoundsLT = {-w, h};
    mSceneBoundsRB = {w, -h};
}

engine::Vec2 CameraCtrl::getScreenOrthographicSize(float zoom) const {
    const engine::Camera* cam = mCamera.get();
    const float aspect = cam ? cam->aspect() : 1.0f;
    // Linear between the ends: MINZOOM gives MAXSIZE, MAXZOOM gives MINSIZE, and 1.15, halfway,
    // gives their mean. Values outside the range extrapolate.
    const float h = MAXSIZE + (zoom - MINZOOM) / (MAXZOOM - MINZOOM) * (MINSIZE - MAXSIZE);
    return {h * aspect, h};
}

void CameraCtrl::updateOrthographicSize() {
    if (engine::Camera* cam = mCamera.get()) cam->orthographicSize = getScreenOrthographicSize(mZoom).y;
}

void CameraCtrl::update(float dt) {
    bool moved = false;
    if (mPositionLerp) {
        mPositionLerp->update(dt);
        if (mPositionLerp->Finished()) mPositionLerp.reset();
        moved = true;
    }
    if (mZoomTargetMode != ZoomTargetMode::None) {
        if (mSmoothZoom) {
            const float distance = std::fabs(mZoomTargerFrom - mZoomTarget);
            // With the speed set by zoomTo this adds dt / duration. Equal ends would divide by
            // zero, so they finish at once.
            mZoomProgress += distance > 0 ? mZoomSpeed / distance * dt : 1.0f;
            if (mZoomProgress >= 1.0f) {
                mZoomProgress = 1.0f;
                mZoomTargetMode = ZoomTargetMode::None;
            }
            mZoom = mZoomTargerFrom + proc::PointLerp::smoothLerp(mZoomProgress) * (mZoomTarget - mZoomTargerFrom);
        } else {
            const float step = mZoomSpeed * dt;
            if (mZoomTargetMode == ZoomTargetMode::ZoomIn) {
                mZoom += step;
                if (mZoom >= mZoomTarget) {
                    mZoom = mZoomTarget;
                    mZoomTargetMode = ZoomTargetMode::None;
                }
            } else {
                mZoom -= step;
                if (mZoom <= mZoomTarget) {
                    mZoom = mZoomTarget;
                    mZoomTargetMode = ZoomTargetMode::None;
                }
            }
        }
        updateOrthographicSize();
        fitInBounds();
    } else if (moved) {
        fitInBounds();
    }
}

// Measures how far the given view sticks out and moves the camera from where it is now by that
// much. With the right bound at 10, a centre at 8 and a half-width of 3, the right edge is at 11,
// dxR is -1 and the camera moves 1 to the left.
void CameraCtrl::fitInBounds(engine::Vec2 position, float zoom) {
    engine::Camera* cam = mCamera.get();
    if (!cam) return;
    const engine::Vec2 size = getScreenOrthographicSize(zoom);
    const float dxR = mSceneBoundsRB.x - (position.x + size.x);
    const float dxL = mSceneBoundsLT.x - (position.x - size.x);
    const float dyB = mSceneBoundsRB.y - (position.y - size.y);
    const float dyT = mSceneBoundsLT.y - (position.y + size.y);
    const float sx = std::min(dxR, 0.0f) + std::max(dxL, 0.0f);
    const float sy = std::max(dyB, 0.0f) + std::min(dyT, 0.0f);
    engine::GameObject& o = cam->gameObject();
    const engine::Vec3 p = o.position();
    o.setPosition({p.x + sx, p.y + sy, p.z});
}

void CameraCtrl::fitInBounds() { fitInBounds(Position(), mZoom); }

void CameraCtrl::startLinear(ZoomTargetMode mode, float step, float limit) {
    // A further step in the same direction adds to the pending target instead of the zoom reached
    // so far: two quick steps of 0.1 from 1.0 aim at 1.2. A change of direction starts from the
    // current zoom.
    const float start = mZoomTargetMode == mode ? mZoomTarget : mZoom;
    mZoomTarget = mode == ZoomTargetMode::ZoomIn ? std::min(start + step, limit) : std::max(start - step, limit);
    mZoomTargetMode = mode;
    mZoomProgress = 0;
    mSmoothZoom = false;
    mZoomTargerFrom = mZoom;
}

// Called directly, this and zoomOut run at the speed that the last zoom or zoomTo left behind.
void CameraCtrl::zoomIn(float step, float maxZoom) { startLinear(ZoomTargetMode::ZoomIn, step, maxZoom); }

void CameraCtrl::zoomOut(float step, float minZoom) { startLinear(ZoomTargetMode::ZoomOut, step, minZoom); }

void CameraCtrl::zoom(float step, float speed, float minZoom, float maxZoom) {
    mZoomSpeed = speed;
    if (step > 0) {
        zoomIn(step, maxZoom);
    } else {
        zoomOut(-step, minZoom);
    }
}

void CameraCtrl::zoomTo(float zoom, float duration) {
    zoom = std::clamp(zoom, MINZOOM, MAXZOOM);
    // Too small a change is dropped, and an animation already running goes on.
    if (std::fabs(zoom - mZoom) < ZOOMSTEP) return;
    const float d = duration == 0.0f ? 0.25f : duration;
    mZoomTargerFrom = mZoom;
    mZoomTarget = zoom;
    mZoomProgress = 0;
    mZoomSpeed = std::fabs(zoom - mZoomTargerFrom) / d;
    mZoomTargetMode = zoom > mZoom ? ZoomTargetMode::ZoomIn : ZoomTargetMode::ZoomOut;
    mSmoothZoom = true;
}

void CameraCtrl::flyTo(engine::Vec2 target, float duration) {
    engine::Camera* cam = mCamera.get();
    if (!cam) return;
    mPositionLerp = std::make_unique<proc::PointLerp>(cam->gameObject(), Position(), target, duration, true);
}

void CameraCtrl::translate(float dx, float dy) {
    engine::Camera* cam = mCamera.get();
    if (!cam) return;
    engine::GameObject& o = cam->gameObject();
    const engine::Vec3 p = o.position();
    o.setPosition({p.x + dx, p.y + dy, p.z});
    fitInBounds();
}

// Leaves a running zoom animation active; an eased one overwrites this value at the next update.
// setZoomValue is the call that ends it.
void CameraCtrl::setZoom(float zoom) {
    mZoom = std::clamp(zoom, MINZOOM, MAXZOOM);
    updateOrthographicSize();
}

void CameraCtrl::setZoomValue(float zoom) {
    mZoom = zoom;
    mZoomTargetMode = ZoomTargetMode::None;
    updateOrthographicSize();
}

engine::Vec2 CameraCtrl::Position() const {
    const engine::Camera* cam = mCamera.get();
    if (!cam) return {};
    const engine::Vec3 p = cam->gameObject().position();
    return {p.x, p.y};
}

void CameraCtrl::setPosition(engine::Vec2 position) {
    if (mPositionLerp) {
        mPositionLerp->instant();
        mPositionLerp.reset();
    }
    engine::Camera* cam = mCamera.get();
    if (!cam) return;
    engine::GameObject& o = cam->gameObject();
    o.setPosition({position.x, position.y, o.position().z});
}

bool CameraCtrl::Busy() const { return mZoomTargetMode != ZoomTargetMode::None || mPositionLerp != nullptr; }

CameraCtrl::Cache CameraCtrl::cache() const { return {Position(), mZoom}; }

} // namespace board
