#pragma once
// One picture drawn on the output, in output pixels: the low-level form every sprite, text
// and particle becomes once the camera has placed it.
#include "engine/render/Color.h"

namespace engine::render {

class Texture;

struct SpriteDraw {
    const Texture* texture = nullptr;
    // Part of the texture in texture pixels; a width of 0 means the whole texture.
    int srcX = 0, srcY = 0, srcWidth = 0, srcHeight = 0;
    // Where the pivot lands, and the size on the output (flip and scale already applied).
    float x = 0, y = 0;
    float width = 0, height = 0;
    // The pivot inside the picture, 0..1 from its top-left corner.
    float pivotX = 0.5f, pivotY = 0.5f;
    float rotation = 0; // degrees, clockwise on the output
    bool flipX = false, flipY = false;
    Color color;
    float glowPower = 0; // 0 draws the plain picture; 1 adds a full glow around and over it
    bool additive = false;
};

struct MeshVertex {
    float x = 0, y = 0; // output pixels
    float u = 0, v = 0; // 0..1 across the texture
    Color color;
};

} // namespace engine::render
