#pragma once
// The online and platform services' components, registered by name.
namespace engine {
class ComponentRegistry;
}

namespace services {

void registerServicesComponents(engine::ComponentRegistry& registry);

} // namespace services
