/*
 * Intersects rays with rectangles that lie at their object's z. The test for one collider finds
 * where the ray crosses that z and checks the point in local units; the query over all runs it on
 * the list that onEnable and onDisable maintain.
 */
#include "engine/physics/PlaneCollider.h"

#include <cmath>

#include "engine/physics/LiveList.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
LiveList<PlaneCollider>& live() {
    static LiveList<PlaneCollider> list;
    return list;
}
} // namespace

std::optional<RaycastHit> PlaneCollider::raycast(const Ray& ray, float maxDistance) const {
    // A ray almost parallel to the plane would make the division below blow up.
    if (!isActiveAndEnabled() || std::fabs(ray.direction.z) < 1e-9f) return std::nullopt;
    const Affine m = gameObject().localToWorld();
    const float t = (m.tz - ray.origin.z) / ray.direction.z;
    if (t < 0 || t > maxDistance) return std::nullopt;
    const Vec3 p = ray.at(t);
    const Vec2 local = m.inverse().apply(p.xy()) - center;
    if (std::fabs(local.x) > size.x / 2 || std::fabs(local.y) > size.y / 2) return std::nullopt;
    return RaycastHit{p, t, const_cast<PlaneCollider*>(this)};
}

std::optional<RaycastHit> PlaneCollider::raycastAll(const Ray& ray, float maxDistance) {
    std::optional<RaycastHit> best;
    for (PlaneCollider* c : live().items()) {
        // Strictly less, so at equal distances the collider enabled first wins.
        if (auto hit = c->raycast(ray, maxDistance); hit && (!best || hit->distance < best->distance)) best = hit;
    }
    return best;
}

void PlaneCollider::onEnable() { live().add(*this); }
void PlaneCollider::onDisable() { live().remove(*this); }

} // namespace engine
