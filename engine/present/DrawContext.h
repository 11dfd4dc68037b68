#pragma once
// What a drawable needs to draw itself: the renderer and the camera's mapping from world
// units to output pixels (x to the right, y down, as SDL draws).
#include <string_view>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"

namespace engine {

struct DrawContext {
    render::Renderer& renderer;
    const Camera& camera;
    float outputHeight = 0;
    float pixelsPerUnit = 1; // output pixels per world unit

    Vec2 toOutput(Vec3 world) const {
        const Vec3 s = camera.worldToScreen(world);
        return {s.x, outputHeight - s.y};
    }
    // Null for an empty path or a picture that does not load (the cache logs it once).
    const render::Texture* texture(std::string_view picture) const {
        return picture.empty() ? nullptr : renderer.textures().get(picture);
    }
};

render::Color toRenderColor(const Color& c);

} // namespace engine
