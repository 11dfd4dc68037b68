/*
 * Links component names to the two splash classes, so that the registry can create the sequence
 * runner and its picture plane.
 */
#include "game/splash/SplashComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SequenceTask.h" // the components own their sequences
#include "game/splash/SplashPlaneScript.h"
#include "game/splash/SplashScript.h"

namespace core {

void registerSplashComponents(engine::ComponentRegistry& registry) {
    registry.add<SplashScript>("SplashScript");
    registry.add<SplashPlaneScript>("SplashPlaneScript");
}

} // namespace core
