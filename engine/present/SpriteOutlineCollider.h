#pragma once
// A polygon hit shape fitted, when it wakes, to the opaque outline of the sprite on its object
// (see SpriteOutline). Found as a PolygonCollider2D by hit tests and by getComponent.
//
//   <component type="SpriteOutlineCollider" alphaThreshold="0.1" maxCells="48" tolerance="0.75"/>
#include "engine/physics/PolygonCollider2D.h"
#include "engine/present/SpriteOutline.h"

namespace engine {

class SpriteOutlineCollider : public PolygonCollider2D {
public:
    SpriteOutline::Options options;

    static void describe(ComponentFields<SpriteOutlineCollider>& f);
    // Fits the outline again (after the sprite changed); false when there is no sprite.
    bool refit();

protected:
    void awake() override { refit(); }
};

} // namespace engine
