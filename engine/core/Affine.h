#pragma once
// The placement of an object relative to the world: a 2D affine map in the view plane plus a
// scale and offset along z. Objects turn only about the view axis, so x/y and z never mix.
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace engine {

struct Affine {
    // x' = a x + c y + tx; y' = b x + d y + ty; z' = sz z + tz
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    float sz = 1, tz = 0;

    // Translate, then rotate (degrees, counter-clockwise), then scale: T * R * S.
    static Affine fromTRS(Vec3 position, float rotationDegrees, Vec3 scale);

    Affine operator*(const Affine& inner) const; // applies inner first
    Vec3 apply(Vec3 p) const;
    Vec2 apply(Vec2 p) const;
    Vec2 applyVector(Vec2 v) const; // without the translation
    Affine inverse() const;
};

} // namespace engine
