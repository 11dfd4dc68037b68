#pragma once
// The record of one started sequence: its coroutine, the coroutine currently suspended (the
// innermost awaited sequence) and what it waits for. Owned by the component that started it.
#include <coroutine>
#include <cstdint>
#include <functional>

#include "common/ObjectId.h"
#include "engine/scene/Sequence.h"

namespace engine {

class Component;
class World;

enum class WaitKind : uint8_t { None, NextFrame, Seconds, EndOfFrame, Sequence, Until, Player };

class SequenceTask {
public:
    Sequence root;
    std::coroutine_handle<> leaf;
    Component* owner = nullptr;
    World* world = nullptr;
    common::ObjectId id;

    WaitKind wait = WaitKind::None;
    double deadline = 0;         // game time, for Seconds
    uint64_t frame = 0;          // frame in which it suspended
    uint64_t endPass = 0;        // end-of-frame passes begun when it suspended
    common::ObjectId waitOn;     // for Sequence
    std::function<bool()> until; // for Until and Player

    bool running = false; // inside resume(): its frames must not be destroyed now
    bool finished = false;
    bool failed = false;
    bool stopped = false;
};

} // namespace engine
