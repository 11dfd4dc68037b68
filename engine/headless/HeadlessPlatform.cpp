#include "engine/headless/HeadlessPlatform.h"

namespace engine {

void HeadlessPlatform::pollEvents(Engine& engine) {
    auto events = std::move(mQueued);
    mQueued.clear();
    for (auto& e : events) e(engine);
}

} // namespace engine
