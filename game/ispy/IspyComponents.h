#pragma once
// The hidden-object scene's components, by the names its files use.
namespace engine {
class ComponentRegistry;
}

namespace ispy {

void registerIspyComponents(engine::ComponentRegistry& registry);

} // namespace ispy
