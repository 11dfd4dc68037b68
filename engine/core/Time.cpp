#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::advance(double realSeconds) {
    // A fixed step is chosen on purpose (tests, recordings) and is taken as it is; only the
    // wall clock is clamped.
    double dt = mFixed > 0 ? double(mFixed) : std::max(0.0, realSeconds);
    if (mFixed <= 0 && mMaxDelta > 0) dt = std::min(dt, double(mMaxDelta));
    mUnscaledDelta = float(dt);
    mDelta = float(dt * double(mScale));
    mUnscaledTime += dt;
    mTime += dt * double(mScale);
    ++mFrame;
}

} // namespace engine
