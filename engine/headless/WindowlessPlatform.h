#pragma once
// Runs the engine in real time without a window, for runs that cannot open one and for watching
// the log: frames follow the wall clock, at most 60 a second, and no input arrives.
#include <chrono>

#include "engine/core/Platform.h"

namespace engine {

class WindowlessPlatform : public engine::Platform {
public:
    static constexpr double FRAMESECONDS = 1.0 / 60.0;

    void pollEvents(engine::Engine& engine) override;
    double frameSeconds() override;

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point mLast = Clock::now();
    bool mStarted = false;
};

} // namespace engine
