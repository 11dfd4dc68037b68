#pragma once
// One pointer event as a handler sees it: which pointer (the mouse is -1, a finger its id),
// where it is and where it went down, in screen pixels with the origin at the bottom left.
#include "engine/core/Vec2.h"
#include "engine/scene/Ref.h"

namespace engine {

enum class PointerEventKind { Enter, Exit, Down, Up, Click, BeginDrag, Drag, EndDrag };

struct PointerEventData {
    static constexpr int MOUSE = -1;

    int pointerId = MOUSE;
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;             // moved since the last frame
    ObjectRef hit;          // the topmost element under the pointer, or none
    ObjectRef pointerPress; // the object that took the press, while the pointer is down
};

} // namespace engine
