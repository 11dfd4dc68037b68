#pragma once
// The interface kit's components (screen fitting, buttons, hints, windows, the cursor), by the
// names scene and template files use.
namespace engine {
class ComponentRegistry;
}

namespace ui {

void registerUiComponents(engine::ComponentRegistry& registry);

} // namespace ui
