#pragma once
// The interface's share of a frame: the engine runs it after the starts and before the updates.
// The core only runs it; what it does (the event system) lives with the interface, which the
// engine's assembly hands to the engine (engine/app).
namespace engine {

class Input;

class InterfaceStage {
public:
    virtual ~InterfaceStage() = default;
    virtual void process(const Input& input) = 0;
};

} // namespace engine
