#pragma once
// One finger on the screen, as seen in the current frame.
#include "engine/core/Vec2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    Vec2 position;      // screen pixels, origin at the bottom left
    Vec2 deltaPosition; // moved since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

} // namespace engine
