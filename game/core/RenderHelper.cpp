/*
 * Works out the screen's physical diagonal from its pixels and dots per inch, and passes
 * display-mode requests on to a callback. The overload that reads the running engine feeds the
 * arithmetic one, and isSmallScreen judges that result.
 */
#include "game/core/RenderHelper.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace core {
namespace {
// Built on first use, so a handler can be installed even during static initialisation.
std::function<void(bool)>& displayModeHandler() {
    static std::function<void(bool)> handler;
    return handler;
}
} // namespace

float RenderHelper::getScreenDiagonal(int width, int height, float dpi) {
    if (dpi <= 0) return 0;
    const float w = static_cast<float>(width) / dpi;
    const float h = static_cast<float>(height) / dpi;
    return std::sqrt(w * w + h * h);
}

float RenderHelper::getScreenDiagonal() {
    engine::Engine* e = engine::Engine::current();
    if (!e) return 0;
    return getScreenDiagonal(e->screen().width, e->screen().height, e->screen().dpi);
}

bool RenderHelper::isSmallScreen() {
    const float d = getScreenDiagonal();
    // Zero means the size is unknown and does not count as small.
    return d > 0 && d <= SMALLSCREEN;
}

void RenderHelper::refreshResolution(bool fullScreen) {
    if (displayModeHandler()) displayModeHandler()(fullScreen);
}

void RenderHelper::setDisplayModeHandler(std::function<void(bool)> handler) {
    displayModeHandler() = std::move(handler);
}

} // namespace core
