#pragma once
// Every game component a scene or template file may name, registered with the engine.
namespace engine {
class ComponentRegistry;
}

namespace game {

void registerComponents(engine::ComponentRegistry& registry);

} // namespace game
