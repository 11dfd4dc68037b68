/*
 * Binds two component classes to text names in the caller's registry; renaming a class must leave
 * its text name alone.
 */
#include "game/core/CoreComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SequenceTask.h" // the components own their sequences
#include "game/core/GameScript.h"
#include "game/core/InitScript.h"

namespace core {

void registerCoreComponents(engine::ComponentRegistry& registry) {
    registry.add<GameScript>("GameScript");
    registry.add<InitScript>("InitScript");
}

} // namespace core
