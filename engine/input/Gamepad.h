#pragma once
// A game controller as the game reads it: its face buttons, Back and Start become the Gamepad
// keys, and the d-pad and the left stick both press the four Gamepad direction keys, so every
// screen that takes the d-pad takes the stick too. A stick pushed past PRESS in a direction holds
// that key until it comes back below RELEASE (the gap keeps a stick resting near the threshold
// from chattering); a direction held by the pad and the stick at once is released when both let
// go. A backend (the SDL window, the headless harness) owns one per run and feeds it its
// controllers' events; what reaches Input are ordinary key events, which a recording keeps.
#include <array>

namespace engine {

class Input;

class Gamepad {
public:
    enum class Button { A, B, X, Y, Back, Start, DpadUp, DpadDown, DpadLeft, DpadRight };
    enum class Axis { LeftX, LeftY };

    static constexpr float PRESS = 0.5f;
    static constexpr float RELEASE = 0.3f;

    void button(Input& input, Button button, bool pressed);
    // value in -1 .. 1, x to the right and y up (a backend whose y points down turns it).
    void axis(Input& input, Axis axis, float value);
    // The controller went away: every key it holds is let go.
    void releaseAll(Input& input);

private:
    enum Dir { Up, Down, Left, Right, DirCount };
    void setDirection(Input& input, Dir d, bool byPad, bool held);
    std::array<bool, 6> mButtons{};
    std::array<bool, DirCount> mPad{};
    std::array<bool, DirCount> mStick{};
};

} // namespace engine
