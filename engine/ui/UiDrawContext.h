#pragma once
// What an interface element needs to draw itself: the renderer and the mapping from screen
// pixels (origin at the bottom left) to output pixels (origin at the top left). The output
// may be larger or smaller than the screen the layout was made for (a screenshot).
#include "engine/core/Vec2.h"
#include "engine/render/Renderer.h"

namespace engine {

struct UiDrawContext {
    render::Renderer& renderer;
    float outputHeight = 0;
    float outputPerScreen = 1; // output pixels per screen pixel

    Vec2 toOutput(Vec2 screen) const { return {screen.x * outputPerScreen, outputHeight - screen.y * outputPerScreen}; }
};

} // namespace engine
