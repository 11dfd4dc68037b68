/*
 * Registers the engine's camera and collider components under the names that files write in a
 * component's type attribute, so changing a string here stops existing files from finding that
 * component.
 */
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/Camera.h"

namespace engine {

void registerEngineComponents(ComponentRegistry& registry) {
    registry.add<Camera>("Camera");
    registry.add<BoxCollider2D>("BoxCollider2D");
    registry.add<CircleCollider2D>("CircleCollider2D");
    registry.add<PolygonCollider2D>("PolygonCollider2D");
    registry.add<PlaneCollider>("PlaneCollider");
}

} // namespace engine
