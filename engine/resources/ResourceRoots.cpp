#include "engine/resources/ResourceRoots.h"

namespace engine {

ResourceRoots ResourceRoots::buildDefaults() { return {GAME_OVERRIDE_DIR, GAME_BAKED_DIR, GAME_CONTENT_DIR}; }

ResourceRoots ResourceRoots::contentOnly(std::string contentDir) { return {"", "", std::move(contentDir)}; }

std::vector<std::string> ResourceRoots::searchOrder() const {
    std::vector<std::string> order;
    for (const std::string* d : {&overrideDir, &bakedDir, &contentDir}) {
        if (!d->empty()) order.push_back(*d);
    }
    return order;
}

} // namespace engine
