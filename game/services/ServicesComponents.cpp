/*
 * Links component names to the service classes, so that the registry can create the promotion and
 * consent components from the names registered here.
 */
#include "game/services/ServicesComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SequenceTask.h" // the components own their sequences
#include "game/services/GdprScript.h"
#include "game/services/PromoServiceScript.h"

namespace services {

void registerServicesComponents(engine::ComponentRegistry& registry) {
    registry.add<PromoServiceScript>("PromoServiceScript");
    registry.add<GdprScript>("GdprScript");
}

} // namespace services
