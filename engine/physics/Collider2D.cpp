/*
 * Finds the 2D colliders under a world point. Enabling and disabling maintain one shared list; a
 * query walks it, takes the point into each object's local space, subtracts the offset and leaves
 * the shape test to the subclass.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/LiveList.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
LiveList<Collider2D>& live() {
    static LiveList<Collider2D> list;
    return list;
}
} // namespace

bool Collider2D::overlapPoint(Vec2 worldPoint) const {
    if (!isActiveAndEnabled()) return false;
    const Vec2 local = gameObject().worldToLocal().apply(worldPoint);
    return containsLocal(local - offset);
}

std::vector<Collider2D*> Collider2D::overlapPointAll(Vec2 worldPoint) {
    std::vector<Collider2D*> hits;
    for (Collider2D* c : live().items()) {
        if (c->overlapPoint(worldPoint)) hits.push_back(c);
    }
    return hits;
}

void Collider2D::onEnable() { live().add(*this); }
void Collider2D::onDisable() { live().remove(*this); }

} // namespace engine
