#pragma once
// What the engine needs from the system it runs on. The SDL platform opens a window, plays
// sound and reads real events; the headless platform has none of that and is fed by tests.
namespace engine {

class Engine;

class Platform {
public:
    virtual ~Platform() = default;
    // Called once per frame after the input has rolled over: feed this frame's events into
    // engine.input(), and report pause, focus and quit through the engine.
    virtual void pollEvents(Engine& engine) = 0;
    // Wall-clock seconds since the previous call (the engine clamps and scales it).
    virtual double frameSeconds() = 0;
    // Of those, the seconds the platform chose to sleep (a still screen skipping frames until
    // the next event or due wait): game time takes them whole instead of clamping them.
    virtual double plannedSeconds() { return 0; }
    // Draws the frame: after the late updates, before the end-of-frame sequences.
    virtual void present(Engine& /*engine*/) {}
};

} // namespace engine
