#include "game/splash/SplashComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/splash/SplashPlaneScript.h"
#include "game/splash/SplashScript.h"

namespace core {

void registerSplashComponents(engine::ComponentRegistry& registry) {
    registry.add<SplashScript>("SplashScript");
    registry.add<SplashPlaneScript>("SplashPlaneScript");
}

} // namespace core
