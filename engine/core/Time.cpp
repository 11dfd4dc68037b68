#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::advance(double realSeconds, double plannedSeconds) {
    // A fixed step is chosen on purpose (tests, recordings) and is taken as it is, unless the
    // platform skipped frames on a still screen; only the wall clock is clamped.
    double dt = mFixed > 0 ? (plannedSeconds > 0 ? plannedSeconds : double(mFixed)) : std::max(0.0, realSeconds);
    if (mFixed <= 0 && mMaxDelta > 0) dt = std::min(dt, std::max(0.0, plannedSeconds) + double(mMaxDelta));
    const double scaled = mHeld ? 0.0 : dt * double(mScale);
    mUnscaledDelta = float(dt);
    mDelta = float(scaled);
    mUnscaledTime += dt;
    mTime += scaled;
    ++mFrame;
}

} // namespace engine
