/*
 * Hit test for a circle around the collider's offset, comparing squared lengths so that no square
 * root is needed.
 */
#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    static void describe(ComponentFields<CircleCollider2D>& f) {
        describeBase(f);
        f.field("radius", &CircleCollider2D::radius);
    }

protected:
    bool containsLocal(Vec2 p) const override { return p.dot(p) <= radius * radius; }
};

} // namespace engine
