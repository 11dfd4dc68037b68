#pragma once
// A sequence is a C++20 coroutine that a component runs over several frames:
//
//     engine::Sequence Fader::fadeOutCoroutine() {
//         co_await engine::waitSeconds(0.5f);
//         while (mAlpha > 0) { mAlpha -= 2 * time().deltaTime(); co_await engine::nextFrame(); }
//         co_await flashCoroutine(); // runs another sequence to its end, then goes on
//     }
//     ... startSequence(fadeOutCoroutine());
//
// A Sequence object only holds the coroutine; nothing runs until a component starts it (or
// another sequence awaits it). The component owns what it starts: stopping the component,
// deactivating its object or destroying it destroys the coroutine frames at once.
#include <coroutine>
#include <functional>
#include <utility>

#include "common/ObjectId.h"

namespace engine {

class SequenceTask;

class Sequence {
public:
    struct promise_type {
        SequenceTask* task = nullptr;         // the running record this coroutine belongs to
        std::coroutine_handle<> continuation; // the sequence that awaits this one, if any

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Used by the awaitables.
        void waitFrames();
        void waitSeconds(float seconds);
        void waitEndOfFrame();
        void waitForSequence(common::ObjectId id);
        void waitUntil(std::function<bool()> predicate);
        void waitForPlayer(std::function<bool()> predicate);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& o) noexcept : mHandle(std::exchange(o.mHandle, {})) {}
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool valid() const { return bool(mHandle); }
    Handle handle() const { return mHandle; }

    // co_await sequence: runs it inside the awaiting sequence, at once; the awaiting one goes
    // on in the same resume once it ends.
    bool await_ready() const noexcept { return !mHandle || mHandle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    explicit Sequence(Handle h) : mHandle(h) {}
    Handle mHandle;
};

} // namespace engine
