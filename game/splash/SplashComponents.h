#pragma once
// The splash scene's components, by the names its files use.
namespace engine {
class ComponentRegistry;
}

namespace core {

void registerSplashComponents(engine::ComponentRegistry& registry);

} // namespace core
