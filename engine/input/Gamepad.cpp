/*
 * Turns controller reports into key events on Input, sending one only when a key's state really
 * changes. Face buttons remember their last state, while the d-pad and the stick meet in
 * setDirection, which stores the two sources apart and presses the key for either of them.
 */
#include "engine/input/Gamepad.h"

#include <utility>

#include "engine/input/Input.h"

namespace engine {
namespace {

// Indexed by Button, so the order must follow its first six enumerators.
constexpr Key kButtonKeys[] = {Key::GamepadA, Key::GamepadB,    Key::GamepadX,
                               Key::GamepadY, Key::GamepadBack, Key::GamepadStart};
// Indexed by Dir, in the order of that enum.
constexpr Key kDirectionKeys[] = {Key::GamepadUp, Key::GamepadDown, Key::GamepadLeft, Key::GamepadRight};

} // namespace

void Gamepad::button(Input& input, Button button, bool pressed) {
    switch (button) {
    case Button::DpadUp: setDirection(input, Up, true, pressed); return;
    case Button::DpadDown: setDirection(input, Down, true, pressed); return;
    case Button::DpadLeft: setDirection(input, Left, true, pressed); return;
    case Button::DpadRight: setDirection(input, Right, true, pressed); return;
    default: break;
    }
    const auto i = size_t(button);
    // A repeated report of the same state sends nothing.
    if (i >= mButtons.size() || mButtons[i] == pressed) return;
    mButtons[i] = pressed;
    if (pressed) {
        input.keyPressed(kButtonKeys[i]);
    } else {
        input.keyReleased(kButtonKeys[i]);
    }
}

void Gamepad::axis(Input& input, Axis axis, float value) {
    const Dir negative = axis == Axis::LeftX ? Left : Down;
    const Dir positive = axis == Axis::LeftX ? Right : Up;
    // One value is read as two opposite pushes: -0.8 on LeftX is 0.8 to the left and -0.8 to the
    // right. A value of 0.4 changes neither side, being neither below RELEASE nor above PRESS.
    const std::pair<Dir, float> sides[] = {{negative, -value}, {positive, value}};
    // Let go first: a stick flipped from one side to the other in one report releases before
    // it presses.
    for (const auto& [d, v] : sides)
        if (mStick[d] && v < RELEASE) setDirection(input, d, false, false);
    for (const auto& [d, v] : sides)
        if (!mStick[d] && v > PRESS) setDirection(input, d, false, true);
}

void Gamepad::releaseAll(Input& input) {
    for (size_t i = 0; i < mButtons.size(); ++i) button(input, Button(i), false);
    for (int d = 0; d < DirCount; ++d) {
        // Both sources are cleared; the key goes up with the last one that held it.
        setDirection(input, Dir(d), true, false);
        setDirection(input, Dir(d), false, false);
    }
}

void Gamepad::setDirection(Input& input, Dir d, bool byPad, bool held) {
    const bool before = mPad[d] || mStick[d];
    (byPad ? mPad : mStick)[d] = held;
    const bool after = mPad[d] || mStick[d];
    // With pad and stick both holding Up, letting go of one leaves before and after true, and no
    // event is sent.
    if (after == before) return;
    if (after) {
        input.keyPressed(kDirectionKeys[d]);
    } else {
        input.keyReleased(kDirectionKeys[d]);
    }
}

} // namespace engine
