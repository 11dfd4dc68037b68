#pragma once
// What the animation processor adds to the engine: how its fades set the opacity of the
// engine's graphics. It has no components of its own yet; the registry comes along so that it
// is wired like every other folder.
namespace engine {
class ComponentRegistry;
}

namespace proc {

void registerProcComponents(engine::ComponentRegistry& registry);

} // namespace proc
