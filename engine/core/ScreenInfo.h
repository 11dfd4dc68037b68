#pragma once
// The screen as the platform reports it: size in pixels, dots per inch, the safe area (the
// part not covered by a notch or rounded corners, origin at the bottom left) and orientation.
// The engine's platform services hold the one copy (Engine::screen()).
#include "engine/core/Rect.h"

namespace engine {

enum class Orientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

struct ScreenInfo {
    int width = 1920;
    int height = 1080;
    float dpi = 96;
    Rect safeArea{0, 0, 1920, 1080};
    Orientation orientation = Orientation::LandscapeLeft;
    bool fullScreen = false;

    float aspect() const { return height > 0 ? float(width) / float(height) : 1.0f; }
};

} // namespace engine
