#pragma once
// Drives a scene's orthographic camera: zoom between MINZOOM (widest view) and MAXZOOM
// (closest), linear or eased zoom animations, an eased fly-to, panning, and keeping the view
// inside scene bounds that follow the screen's aspect ratio. Its owner calls update once per
// frame with the frame time.
#include <memory>

#include "engine/core/Vec2.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Ref.h"
#include "game/proc/PointLerp.h"

namespace board {

class CameraCtrl {
public:
    static constexpr float MINASPECT = 1.333f;
    static constexpr float MAXASPECT = 1.777f;
    static constexpr float MINZOOM = 0.3f;
    static constexpr float MAXZOOM = 2.0f;
    static constexpr float ZOOMSTEP = 0.1f;

    enum class ZoomTargetMode { ZoomIn = 0, ZoomOut = 1, None = 2 };

    struct Cache {
        engine::Vec2 Position;
        float Zoom = 0;
    };

    // bringCloserOnSmallScreen: the board passes true, every other scene false.
    CameraCtrl(engine::Camera& camera, bool bringCloserOnSmallScreen);

    void init(engine::Camera& camera);
    // 1 at 4:3, 0 at 16:9, below 0 on wider screens.
    static float getAspectDelta(const engine::Camera& camera);
    void calcMaxSize(const engine::Camera& camera);
    // (half-width, half-height) of the view at that zoom; not clamped.
    engine::Vec2 getScreenOrthographicSize(float zoom) const;
    void updateOrthographicSize();

    void update(float dt);

    void translate(float dx, float dy);
    void zoomIn(float step, float maxZoom);
    void zoomOut(float step, float minZoom);
    void zoom(float step, float speed, float minZoom, float maxZoom);
    void zoomTo(float zoom, float duration);
    void flyTo(engine::Vec2 target, float duration);
    void setZoom(float zoom);
    void fitInBounds();
    void fitInBounds(engine::Vec2 position, float zoom);
    Cache cache() const;

    engine::Camera* Camera() const { return mCamera.get(); }
    engine::Vec2 Position() const;
    // Ends a running fly-to first; not clamped to the bounds.
    void setPosition(engine::Vec2 position);
    float Zoom() const { return mZoom; }
    // Stops any zoom animation; not clamped.
    void setZoomValue(float zoom);
    ZoomTargetMode ZoomBusy() const { return mZoomTargetMode; }
    bool Busy() const;

    float MINSIZE = 3.0f;
    float MAXSIZE = 5.4f;

    engine::Vec2 SceneBoundsLT() const { return mSceneBoundsLT; }
    engine::Vec2 SceneBoundsRB() const { return mSceneBoundsRB; }
    float ZoomTarget() const { return mZoomTarget; }
    float ZoomSpeed() const { return mZoomSpeed; }

private:
    void startLinear(ZoomTargetMode mode, float step, float limit);

    engine::Ref<engine::Camera> mCamera;
    std::unique_ptr<proc::PointLerp> mPositionLerp;
    ZoomTargetMode mZoomTargetMode = ZoomTargetMode::None;
    float mZoom = MINZOOM;
    float mZoomTargerFrom = -1;
    float mZoomTarget = -1;
    float mZoomProgress = 0;
    float mZoomSpeed = 4;
    engine::Vec2 mSceneBoundsLT;
    engine::Vec2 mSceneBoundsRB;
    bool mSmoothZoom = false;
};

} // namespace board
