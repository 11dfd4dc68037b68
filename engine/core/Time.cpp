#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::advance(double realSeconds) {
    double dt = mFixed > 0 ? double(mFixed) : std::max(0.0, realSeconds);
    if (mMaxDelta > 0) dt = std::min(dt, double(mMaxDelta));
    mUnscaledDelta = float(dt);
    mDelta = float(dt * double(mScale));
    mUnscaledTime += dt;
    mTime += dt * double(mScale);
    ++mFrame;
}

} // namespace engine
