#pragma once
// The frame clock. The frame time is clamped so a stall (loading, a debugger, a suspended
// window) does not make animations jump, except for a gap the loop slept through on purpose
// (a still screen skips frames), which game time covers whole; the time scale slows or freezes
// game time; holding it stops game time while the window is minimised or in the background;
// the fixed step makes every frame the same length, for tests and recordings.
#include <cstdint>

namespace engine {

class Time {
public:
    // Seconds of game time since the previous frame: scaled and clamped.
    float deltaTime() const { return mDelta; }
    float unscaledDeltaTime() const { return mUnscaledDelta; }
    // Game time since the engine started (sum of deltaTime); waits are measured on it.
    double time() const { return mTime; }
    double unscaledTime() const { return mUnscaledTime; }
    // Frames begun so far; the first frame is 1.
    uint64_t frameCount() const { return mFrame; }

    float timeScale() const { return mScale; }
    void setTimeScale(float scale) { mScale = scale < 0 ? 0 : scale; }
    float maxDeltaTime() const { return mMaxDelta; }
    void setMaxDeltaTime(float seconds) { mMaxDelta = seconds; }
    // 0 turns the fixed step off. A fixed step is not clamped.
    float fixedDeltaTime() const { return mFixed; }
    void setFixedDeltaTime(float seconds) { mFixed = seconds < 0 ? 0 : seconds; }

    // While held, frames pass without game time: deltaTime is 0 and time() stands still.
    bool held() const { return mHeld; }
    void setHeld(bool held) { mHeld = held; }

    // Starts a frame that took realSeconds on the wall clock, of which plannedSeconds were a
    // sleep the loop chose (taken whole, up to the clamp beyond it).
    void advance(double realSeconds, double plannedSeconds = 0);

private:
    float mDelta = 0;
    float mUnscaledDelta = 0;
    double mTime = 0;
    double mUnscaledTime = 0;
    uint64_t mFrame = 0;
    float mScale = 1;
    float mMaxDelta = 0.1f;
    float mFixed = 0;
    bool mHeld = false;
};

} // namespace engine
