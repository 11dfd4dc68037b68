#pragma once
// Every game component a scene or template file may name, registered with the engine, and the
// wiring between the game's folders that none of them may do itself.
namespace engine {
class ComponentRegistry;
}

namespace game {

void registerComponents(engine::ComponentRegistry& registry);

} // namespace game
