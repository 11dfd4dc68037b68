#pragma once
// What a sequence can wait for. Every wait gives the frame back at least once: a sequence
// resumes at the next resume point that satisfies its wait, never in the pass it suspended in.
//   nextFrame()      the sequence point of the next frame (after the updates)
//   waitSeconds(s)   the first sequence point at which s seconds of game time have passed
//   endOfFrame()     the end of this frame (after drawing, before destruction); from the end
//                    of a frame itself, the end of the next one
//   co_await seq     another sequence, run inside this one to its end (see Sequence.h)
//   co_await handle  a sequence already running elsewhere, until it ends
//   waitUntil(p)     the first sequence point of a later frame at which p() holds
//   waitForPlayer(p) the same, for what only the player brings about (a press, a window
//                    closed): a still screen sleeps through it, since the player's input wakes
//                    the loop and it then runs every frame until the screen is still again
#include <coroutine>
#include <functional>

#include "engine/scene/Sequence.h"

namespace engine {

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept { h.promise().waitFrames(); }
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept { h.promise().waitSeconds(seconds); }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept { h.promise().waitEndOfFrame(); }
    void await_resume() const noexcept {}
};

// Checked at every sequence point from the next frame on (a web request that has answered).
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept { h.promise().waitUntil(std::move(predicate)); }
    void await_resume() const noexcept {}
};

// Checked like WaitUntil, but not a reason for a still screen to wake (see above).
struct WaitForPlayer {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept { h.promise().waitForPlayer(std::move(predicate)); }
    void await_resume() const noexcept {}
};

inline NextFrame nextFrame() { return {}; }
inline WaitSeconds waitSeconds(float seconds) { return {seconds}; }
inline EndOfFrame endOfFrame() { return {}; }
inline WaitUntil waitUntil(std::function<bool()> predicate) { return {std::move(predicate)}; }
inline WaitForPlayer waitForPlayer(std::function<bool()> predicate) { return {std::move(predicate)}; }

} // namespace engine
