#pragma once
// The platform without a window or a sound device. Every frame lasts the same (fixed) time;
// input is queued by tests and fed at the start of the next frame, exactly as a real backend
// feeds the events it read.
#include <functional>
#include <vector>

#include "engine/core/Platform.h"

namespace engine {

class Input;

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(float frameSeconds = 1.0f / 60.0f) : mFrameSeconds(frameSeconds) {}

    void pollEvents(Engine& engine) override;
    double frameSeconds() override { return mPlanned > 0 ? mPlanned : mFrameSeconds; }
    double plannedSeconds() override { return mPlanned; }
    void present(Engine&) override { ++mPresented; }

    // Runs against the input at the start of the next frame.
    void queue(std::function<void(Engine&)> event) { mQueued.push_back(std::move(event)); }
    void setFrameSeconds(float seconds) { mFrameSeconds = seconds; }
    // The next frame comes after a still stretch of this many seconds that the loop slept
    // through, as the window does on a still screen.
    void sleepBeforeNextFrame(double seconds) { mNextSleep = seconds; }
    int presentedFrames() const { return mPresented; }

private:
    std::vector<std::function<void(Engine&)>> mQueued;
    float mFrameSeconds;
    double mNextSleep = 0;
    double mPlanned = 0;
    int mPresented = 0;
};

} // namespace engine
