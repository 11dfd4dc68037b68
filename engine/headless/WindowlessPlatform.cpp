#include "engine/headless/WindowlessPlatform.h"

#include <thread>

#include "engine/audio/AudioDevice.h"

namespace engine {

// The sound device may be opening in the background: its result is taken here, as the window
// takes it.
void WindowlessPlatform::pollEvents(engine::Engine&) { audio::AudioDevice::poll(); }

double WindowlessPlatform::frameSeconds() {
    // Sleeping out the rest of the frame keeps an idle run from spinning a core.
    const auto frame = std::chrono::duration<double>(FRAMESECONDS);
    const auto due = mLast + std::chrono::duration_cast<Clock::duration>(frame);
    if (mStarted && Clock::now() < due) std::this_thread::sleep_until(due);
    const auto now = Clock::now();
    const double seconds = mStarted ? std::chrono::duration<double>(now - mLast).count() : FRAMESECONDS;
    mLast = now;
    mStarted = true;
    return seconds;
}

} // namespace engine
