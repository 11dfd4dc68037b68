#pragma once
// The story scenes' components, by the names their files use.
namespace engine {
class ComponentRegistry;
}

namespace story {

void registerStoryComponents(engine::ComponentRegistry& registry);

} // namespace story
