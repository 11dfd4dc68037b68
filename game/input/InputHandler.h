#pragma once
// Turns the frame's touches (or, without any, the mouse) into three gestures: nothing pressed
// (None), one finger down and maybe moving (Navigate), two fingers or the secondary button
// dragging and pinching (Scroll). Once per frame, after the owner's other work, it works out the
// state, the pointer in screen and world coordinates and a pinch or wheel zoom delta, and calls
// the owner back with the new and the previous state.
#include <array>
#include <functional>
#include <optional>

#include "engine/core/Vec2.h"
#include "game/input/InputTouch.h"

namespace engine {
class Engine;
}

namespace board {

class InputHandler {
public:
    enum class InputState { None = 0, Navigate = 1, Scroll = 2 };
    using ProcessState = std::function<void(InputState state, InputState lastState)>;

    // Reads the input, device and main camera of the running engine.
    void update(const ProcessState& processState = {});
    void switchToState(InputState state, const ProcessState& processState = {});
    // The mouse, or the finger of either slot, is over an interface element.
    bool isPointerOverUI() const;

    void checkTouches();
    void checkMouse();

    InputState State() const { return mState; }
    bool SkipScrolling() const { return mSkipScrolling; }
    engine::Vec2 Position() const { return mPosition; }
    engine::Vec2 PositionLast() const { return mPositionLast; }
    engine::Vec2 WorldPosition() const { return mWorldPosition; }
    engine::Vec2 WorldPositionLast() const { return mWorldPositionLast; }
    engine::Vec2 BeginNavigatePosition() const { return mBeginNavigatePosition; }
    float RelativeZoom() const { return mRelativeZoom; }
    const std::optional<InputTouch>& Touch(size_t slot) const { return mTouches[slot]; }

    static constexpr float PINCHSCALE = 0.002f;

private:
    std::array<std::optional<InputTouch>, 2> mTouches;
    int mTouchesNum = 0;
    float mTouchesDistance = 0;
    InputState mState = InputState::None;
    engine::Vec2 mPosition;
    engine::Vec2 mPositionLast;
    engine::Vec2 mWorldPosition;
    engine::Vec2 mWorldPositionLast;
    engine::Vec2 mBeginNavigatePosition;
    float mRelativeZoom = 0;
    bool mSkipScrolling = false;
};

} // namespace board
