#pragma once
// The screen's physical size and the display-mode hook.
#include <functional>

namespace core {

class RenderHelper {
public:
    static constexpr float SMALLSCREEN = 7.0f; // inches

    // sqrt((width / dpi)^2 + (height / dpi)^2) in inches; 0 without a screen or a dpi.
    static float getScreenDiagonal();
    static float getScreenDiagonal(int width, int height, float dpi);
    static bool isSmallScreen();
    // Asks for full screen or a window. The display stays as the platform set it up unless the
    // platform installed a handler (the desktop window applies the player's choice).
    static void refreshResolution(bool fullScreen);
    static void setDisplayModeHandler(std::function<void(bool fullScreen)> handler);
};

} // namespace core
