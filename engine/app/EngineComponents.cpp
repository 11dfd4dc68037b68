/*
 * Fills a component registry with the engine's component types under fixed names, and gives a new
 * engine that registry content and its event system. Each name is a string written apart from its
 * type, so renaming a class leaves the name as it was, while changing the string changes what a
 * lookup by name must ask for.
 */
#include "engine/app/EngineComponents.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/present/AudioSource.h"
#include "engine/present/MeshRenderer.h"
#include "engine/present/ParticleSystem.h"
#include "engine/present/PictureReadAhead.h"
#include "engine/present/SpriteOutlineCollider.h"
#include "engine/present/SpriteRenderer.h"
#include "engine/present/TextMesh.h"
#include "engine/scene/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiComponents.h"

namespace engine {

void registerEngineComponents(ComponentRegistry& registry) {
    registry.add<Camera>("Camera");
    registry.add<BoxCollider2D>("BoxCollider2D");
    registry.add<CircleCollider2D>("CircleCollider2D");
    registry.add<PolygonCollider2D>("PolygonCollider2D");
    registry.add<PlaneCollider>("PlaneCollider");
    registry.add<SpriteRenderer>("SpriteRenderer");
    registry.add<TextMesh>("TextMesh");
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<ParticleSystem>("ParticleSystem");
    registry.add<AudioSource>("AudioSource");
    registry.add<SpriteOutlineCollider>("SpriteOutlineCollider");
    registry.add<PictureReadAhead>("PictureReadAhead");
    // Interface components are listed in their own function, so a new one is added there and not
    // here.
    registerUiComponents(registry);
    registry.add<Animator>("Animator");
}

void installEngineParts(Engine& engine) {
    registerEngineComponents(engine.registry());
    // The engine takes ownership of the event system through the unique_ptr; nothing here keeps a
    // pointer to it.
    engine.setInterface(std::make_unique<EventSystem>());
}

} // namespace engine
