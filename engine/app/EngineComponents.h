#pragma once
// The engine's assembly: what sits above its core and scene (interface, drawing, animation,
// sound) is named here and nowhere below.
namespace engine {

class ComponentRegistry;
class Engine;

// The engine's own components (camera, colliders, drawables, interface, animator) by name.
void registerEngineComponents(ComponentRegistry& registry);

// Everything an engine runs with besides its core: its components and the interface's event
// system. Called once, right after the engine is made.
void installEngineParts(Engine& engine);

} // namespace engine
