#pragma once
// An axis-aligned rectangle: the left-bottom corner and the size.
#include "engine/core/Vec2.h"

namespace engine {

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr bool operator==(const Rect&) const = default;
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool empty() const { return width <= 0 || height <= 0; }
};

} // namespace engine
