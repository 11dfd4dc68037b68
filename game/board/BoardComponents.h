#pragma once
// The board scene's components, by the names its files use.
namespace engine {
class ComponentRegistry;
}

namespace board {

void registerBoardComponents(engine::ComponentRegistry& registry);

} // namespace board
