#pragma once
// One event as a backend feeds it to Input: what a recording keeps and a replay feeds again.
#include <string>

#include "engine/core/Vec2.h"
#include "engine/input/Key.h"

namespace engine {

struct InputEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp, // at the finger's last position, or at `position` when hasPosition
        TouchCancel,
        MouseMove,
        MouseDown,
        MouseUp,
        Wheel,
        Axis, // `text` names the axis, `amount` is its value
        KeyDown,
        KeyUp,
        Text,       // UTF-8 in `text`
        ReleaseAll, // the window lost focus: every button, key and finger lets go
    };
    Kind kind = Kind::MouseMove;
    int id = 0; // finger or mouse button
    Key key = Key::Unknown;
    Vec2 position;
    bool hasPosition = false;
    float amount = 0;
    std::string text;

    static InputEvent of(Kind kind, int id = 0) {
        InputEvent e;
        e.kind = kind;
        e.id = id;
        return e;
    }
    static InputEvent at(Kind kind, int id, Vec2 position) {
        InputEvent e = of(kind, id);
        e.position = position;
        e.hasPosition = true;
        return e;
    }
    static InputEvent ofKey(Kind kind, Key key) {
        InputEvent e = of(kind);
        e.key = key;
        return e;
    }
    static InputEvent ofAmount(Kind kind, float amount, std::string text = {}) {
        InputEvent e = of(kind);
        e.amount = amount;
        e.text = std::move(text);
        return e;
    }
    static InputEvent ofText(std::string text) { return ofAmount(Kind::Text, 0, std::move(text)); }
};

} // namespace engine
