#pragma once
// A snapshot of one active touch as the input handler saw it this frame.
#include "engine/core/Vec2.h"
#include "engine/input/Touch.h"

namespace board {

class InputTouch {
public:
    explicit InputTouch(const engine::Touch& touch)
        : mPosition(touch.position), mPositionLast(touch.position - touch.deltaPosition), mTouchPhase(touch.phase),
          mFingerId(touch.fingerId) {}

    engine::Vec2 Position() const { return mPosition; }
    engine::Vec2 PositionLast() const { return mPositionLast; }
    engine::TouchPhase TouchPhase() const { return mTouchPhase; }
    int FingerId() const { return mFingerId; }

private:
    engine::Vec2 mPosition;
    engine::Vec2 mPositionLast;
    engine::TouchPhase mTouchPhase;
    int mFingerId;
};

} // namespace board
