#pragma once
// Draws the canvases over what the world painter drew: canvases by sorting order, and inside
// each the elements in tree order (children over their parents, later siblings over earlier
// ones). It also gives a digest of what it would draw, so a window can tell a still
// interface from a changed one.
#include <cstdint>

#include "engine/render/Renderer.h"

namespace engine {

class CanvasPainter {
public:
    explicit CanvasPainter(render::Renderer& renderer) : mRenderer(renderer) {}

    // Lays the canvases out and draws them (does not clear or present).
    void paint();
    uint64_t signature() const;

private:
    render::Renderer& mRenderer;
};

} // namespace engine
