/*
 * Hit test for a rectangle centred on the collider's offset, which is already subtracted from the
 * point; edges count as inside.
 */
#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

    static void describe(ComponentFields<BoxCollider2D>& f) {
        describeBase(f);
        f.field("size", &BoxCollider2D::size);
    }

protected:
    bool containsLocal(Vec2 p) const override {
        return p.x >= -size.x / 2 && p.x <= size.x / 2 && p.y >= -size.y / 2 && p.y <= size.y / 2;
    }
};

} // namespace engine
