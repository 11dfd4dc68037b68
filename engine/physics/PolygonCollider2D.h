#pragma once
// One or more closed outlines; a point is inside when it is inside an odd number of them (so
// a second outline within the first cuts a hole).
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    std::vector<std::vector<Vec2>> paths;

    void setPath(size_t index, std::vector<Vec2> points);
    static void describe(ComponentFields<PolygonCollider2D>& f);

protected:
    bool containsLocal(Vec2 p) const override;
};

} // namespace engine
