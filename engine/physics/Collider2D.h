#pragma once
// A 2D hit shape in its object's plane. Shapes are given in the object's local units and
// follow its placement (position, rotation, scale). A disabled collider (or one on an
// inactive object) is not hit.
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace engine {

class Collider2D : public Component {
public:
    Vec2 offset; // of the shape's centre, local units

    // Whether the world point lies inside (edges count); never for a collider that is not hit.
    bool overlapPoint(Vec2 worldPoint) const;
    // Every active, enabled collider containing the point, in the order they became active.
    static std::vector<Collider2D*> overlapPointAll(Vec2 worldPoint);

protected:
    virtual bool containsLocal(Vec2 local) const = 0;
    void onEnable() override;
    void onDisable() override;
    template <class T>
    static void describeBase(ComponentFields<T>& f) {
        f.field("offset", &Collider2D::offset);
    }
};

} // namespace engine
