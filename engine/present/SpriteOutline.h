#pragma once
// The outline of a sprite's opaque pixels as polygons in the sprite's local units (pivot at
// the origin), for hit shapes that follow a picture instead of its box: the hidden objects are
// tapped on what they show. The picture is laid on a coarse grid (a cell counts as opaque when
// any of its pixels is), the borders of opaque cells are joined into closed outlines (holes
// come out as outlines of their own, which the even-odd rule of PolygonCollider2D cuts out),
// and the outlines are thinned to the corners that matter.
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/platform/Picture.h"
#include "engine/present/Sprite.h"

namespace engine {

class SpriteOutline {
public:
    struct Options {
        float alphaThreshold = 0.1f; // a pixel above this opacity is solid
        int maxCells = 48;           // grid cells along the picture's longer side
        float tolerance = 0.75f;     // how far (in cells) the thinned outline may stray
    };

    // From a decoded picture: the sprite's rect of it, scaled by its pixels per game pixel.
    static std::vector<std::vector<Vec2>> fit(const platform::Picture& picture, const Sprite& sprite,
                                              const Options& options);
    static std::vector<std::vector<Vec2>> fit(const platform::Picture& picture, const Sprite& sprite) {
        return fit(picture, sprite, Options{});
    }
    // Loads the sprite's picture through the current engine's resources (outlines are cached by
    // picture, rect and options); empty when the picture is missing.
    static std::vector<std::vector<Vec2>> fit(const Sprite& sprite, const Options& options);
};

} // namespace engine
