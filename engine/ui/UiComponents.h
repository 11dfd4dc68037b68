#pragma once
// Registers the interface toolkit's components by the names files use.
namespace engine {

class ComponentRegistry;

void registerUiComponents(ComponentRegistry& registry);

} // namespace engine
