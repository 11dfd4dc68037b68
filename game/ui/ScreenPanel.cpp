/*
 * Places a panel at the screen position of a scene point and shifts it back inside the screen.
 * takeFrameAndCamera() must come first: without the camera setPosition() leaves the panel where it
 * is, and without the frame fitInScreen() does nothing.
 */
#include "game/ui/ScreenPanel.h"

#include "engine/core/Engine.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace ui {

void ScreenPanel::takeFrameAndCamera() {
    engine::GameObject* camera = world().find("camera");
    Camera = engine::Ref<engine::Camera>(camera ? camera->getComponent<engine::Camera>() : nullptr);
    engine::GameObject* frame = gameObject().findDescendant("frame");
    Panel = engine::Ref<engine::Image>(frame ? frame->getComponent<engine::Image>() : nullptr);
}

void ScreenPanel::setPosition(engine::Vec2 worldPosition) {
    if (engine::Camera* camera = Camera.get()) {
        const engine::Vec3 s = camera->worldToScreen({worldPosition.x, worldPosition.y, 0});
        gameObject().setPosition({s.x, s.y, 0});
    }
    fitInScreen();
}

void ScreenPanel::fitInScreen() {
    engine::Image* frame = Panel.get();
    engine::RectTransform* frameRect = frame ? frame->rectTransform() : nullptr;
    if (!frameRect) return;
    engine::GameObject& o = gameObject();
    const engine::Vec3 p = o.position();
    float x = p.x, y = p.y;
    // The vertical scale serves for the width too: panels are scaled evenly.
    const float s = o.lossyScale().y;
    const engine::Rect r = frameRect->rect();
    // The frame's own offset above the panel's origin adds to the height. A frame of 200 by 100
    // raised by 20 at scale 0.5 gives h = 60 and w = 50, so on an 800 by 600 screen a panel at
    // (30, 580) moves to (50, 540).
    const float h = (r.height + frame->gameObject().localPosition().y) * s;
    const float w = r.width * s * 0.5f;
    const engine::ScreenInfo& screen = engine().screen();
    bool moved = false;
    if (y + h > float(screen.height)) {
        y = float(screen.height) - h;
        moved = true;
    }
    // The right edge is tested first, and only one side is corrected per call.
    if (x + w > float(screen.width)) {
        x = float(screen.width) - w;
        moved = true;
    } else if (x - w < 0) {
        x = w;
        moved = true;
    }
    if (moved) o.setPosition({x, y, p.z});
}

} // namespace ui
