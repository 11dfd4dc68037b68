/*
 * Runs the queued events in order; one queued by a running event waits for the next poll.
 */
#include "engine/headless/HeadlessPlatform.h"

namespace engine {

void HeadlessPlatform::pollEvents(Engine& engine) {
    mPlanned = mNextSleep;
    mNextSleep = 0;
    auto events = std::move(mQueued);
    mQueued.clear();
    for (auto& e : events) e(engine);
}

} // namespace engine
