#pragma once
// A picture (or a part of one) as the world sees it: which picture, which rectangle of it, where
// its pivot is and how many game pixels make one world unit. Plain data: sprites are made and
// measured without any renderer, so headless runs know the sizes the window would draw.
#include <string>
#include <string_view>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace engine {

class Sprite {
public:
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 100;

    std::string picture;    // resource path; empty: no sprite
    Rect rect;              // game pixels from the picture's bottom-left corner
    Vec2 pivot{0.5f, 0.5f}; // inside the rect, 0..1 from its bottom-left corner
    float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT;

    // The whole picture, pivot in the centre; an empty sprite (and one log line) when the
    // picture does not exist.
    static Sprite load(std::string_view picture);
    // The picture's size in game pixels: the baked size divided by its bake scale, or the
    // file's pixel size for pictures that were not baked. (0, 0) when there is none.
    static Vec2 pictureSize(std::string_view picture);

    bool empty() const { return picture.empty() || rect.empty(); }
    // Size in world units at scale 1.
    Vec2 boundsSize() const;
    // Local rectangle in world units, the pivot at the origin.
    Rect localBounds() const;
    bool operator==(const Sprite&) const = default;
};

} // namespace engine
