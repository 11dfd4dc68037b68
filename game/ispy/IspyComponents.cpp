#include "game/ispy/IspyComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SequenceTask.h" // the components own their sequences
#include "game/ispy/IspyScript.h"

namespace ispy {

void registerIspyComponents(engine::ComponentRegistry& registry) { registry.add<IspyScript>("IspyScript"); }

} // namespace ispy
