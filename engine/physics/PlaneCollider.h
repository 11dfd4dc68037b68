#pragma once
// A 3D hit shape: a rectangle in its object's plane (facing the camera), hit by rays.
#include <optional>

#include "engine/core/Vec2.h"
#include "engine/physics/Ray.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace engine {

class PlaneCollider;

struct RaycastHit {
    Vec3 point;
    float distance = 0;
    PlaneCollider* collider = nullptr;
};

class PlaneCollider : public Component {
public:
    Vec2 size{10, 10}; // local units
    Vec2 center;

    // The hit of the ray on this plane within maxDistance of its origin.
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance) const;
    // The nearest hit among all active, enabled plane colliders.
    static std::optional<RaycastHit> raycastAll(const Ray& ray, float maxDistance);

    static void describe(ComponentFields<PlaneCollider>& f) {
        f.field("size", &PlaneCollider::size);
        f.field("center", &PlaneCollider::center);
    }

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
