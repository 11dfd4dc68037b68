/*
 * Keeps a shared list of enabled cameras and converts points between screen pixels and world
 * units. Both conversions start from pixelRect, the camera's share of the current screen, and pass
 * through a -1..1 range centred on the object's position. Only that position is used, so rotating
 * the object does not change the result.
 */
#include "engine/scene/Camera.h"

#include "engine/core/Engine.h"
#include "engine/physics/LiveList.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
LiveList<Camera>& live() {
    static LiveList<Camera> list;
    return list;
}
// Without a running engine a default ScreenInfo stands in, so the conversions can still be called.
ScreenInfo screenNow() {
    Engine* e = Engine::current();
    return e ? e->screen() : ScreenInfo{};
}
} // namespace

void Camera::describe(ComponentFields<Camera>& f) {
    f.field("orthographicSize", &Camera::orthographicSize);
    f.field("nearClip", &Camera::nearClip);
    f.field("farClip", &Camera::farClip);
    f.field("depth", &Camera::depth);
    f.field("background", &Camera::background);
    f.field("isMain", &Camera::isMain);
    f.field("viewport", &Camera::viewport);
}

Camera* Camera::main() {
    for (Camera* c : live().items()) {
        if (c->isMain) return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::all() { return live().items(); }

void Camera::onEnable() { live().add(*this); }
void Camera::onDisable() { live().remove(*this); }

Rect Camera::pixelRect() const {
    const ScreenInfo s = screenNow();
    // On an 800x600 screen, viewport {0.5, 0, 0.5, 1} gives {400, 0, 400, 600}.
    return {viewport.x * float(s.width), viewport.y * float(s.height), viewport.width * float(s.width),
            viewport.height * float(s.height)};
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Vec3 Camera::screenToWorld(Vec3 screen) const {
    const Rect r = pixelRect();
    const Vec3 p = gameObject().position();
    // With a 200 pixel wide rect at x 0, pixel 150 gives nx 0.5; size 5 and aspect 2 then put it 5
    // units right of the camera. An empty rect gives the centre instead of dividing by zero.
    const float nx = r.width > 0 ? (screen.x - r.x) / r.width * 2 - 1 : 0;
    const float ny = r.height > 0 ? (screen.y - r.y) / r.height * 2 - 1 : 0;
    return {p.x + nx * orthographicSize * aspect(), p.y + ny * orthographicSize, p.z + screen.z};
}

Vec3 Camera::worldToScreen(Vec3 world) const {
    const Rect r = pixelRect();
    const Vec3 p = gameObject().position();
    const float hw = orthographicSize * aspect();
    // The inverse of screenToWorld; a zero half-width maps to the centre.
    const float nx = hw != 0 ? (world.x - p.x) / hw : 0;
    const float ny = orthographicSize != 0 ? (world.y - p.y) / orthographicSize : 0;
    return {r.x + (nx + 1) / 2 * r.width, r.y + (ny + 1) / 2 * r.height, world.z - p.z};
}

Ray Camera::screenPointToRay(Vec2 screen) const { return {screenToWorld(Vec3(screen, nearClip)), {0, 0, 1}}; }

} // namespace engine
