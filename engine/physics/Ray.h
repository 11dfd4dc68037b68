/*
 * A half-line whose at() measures true distance only for a unit direction.
 */
#pragma once
#include "engine/core/Vec3.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1}; // unit length
    Vec3 at(float distance) const { return origin + direction * distance; }
};

} // namespace engine
