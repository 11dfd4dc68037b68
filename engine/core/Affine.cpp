/*
 * Builds, combines, applies and inverts placements, with x/y as a 2x2 matrix plus an offset and z
 * on its own. In a product the right operand acts first, so a parent's placement goes on the left
 * of its child's.
 */
#include "engine/core/Affine.h"

#include <cmath>
#include <numbers>

namespace engine {

Affine Affine::fromTRS(Vec3 position, float rotationDegrees, Vec3 scale) {
    const double rad = double(rotationDegrees) * std::numbers::pi / 180.0;
    const auto cs = float(std::cos(rad));
    const auto sn = float(std::sin(rad));
    Affine m;
    // Each column is a rotated axis times its scale. With 90 degrees and scale (2, 1), a = 0 and b
    // = 2, so (1, 0) lands on (0, 2).
    m.a = cs * scale.x;
    m.b = sn * scale.x;
    m.c = -sn * scale.y;
    m.d = cs * scale.y;
    m.tx = position.x;
    m.ty = position.y;
    m.sz = scale.z;
    m.tz = position.z;
    return m;
}

Affine Affine::operator*(const Affine& o) const {
    Affine m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    m.sz = sz * o.sz;
    m.tz = sz * o.tz + tz;
    return m;
}

Vec3 Affine::apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz}; }
Vec2 Affine::apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
Vec2 Affine::applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

Affine Affine::inverse() const {
    const float det = a * d - b * c;
    Affine m;
    if (det == 0 || sz == 0) return m; // a zero scale has no inverse; identity keeps callers finite
    const float inv = 1.0f / det;
    m.a = d * inv;
    m.b = -b * inv;
    m.c = -c * inv;
    m.d = a * inv;
    // The offset is undone after the new matrix entries are known, since it must pass through
    // them: scale 2 with tx 6 inverts to scale 0.5 with tx -3.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    m.sz = 1.0f / sz;
    m.tz = -tz / sz;
    return m;
}

} // namespace engine
