#pragma once
// The game root's components, by the names scene files use.
namespace engine {
class ComponentRegistry;
}

namespace core {

void registerCoreComponents(engine::ComponentRegistry& registry);

} // namespace core
