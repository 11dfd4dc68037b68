#pragma once
// Names a running sequence: stop it through its component, or co_await it from another
// sequence to wait until it has ended (or was stopped, or its owner died).
#include <coroutine>

#include "common/ObjectId.h"

namespace engine {

class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(common::ObjectId id) : mId(id) {}

    // Still running: neither finished nor stopped, and its owner alive.
    bool running() const;
    common::ObjectId id() const { return mId; }
    explicit operator bool() const { return running(); }
    friend bool operator==(const SequenceHandle&, const SequenceHandle&) = default;

    // co_await handle: goes on at the first resume point after the sequence has ended.
    bool await_ready() const noexcept { return !running(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> h) const noexcept {
        h.promise().waitForSequence(mId);
    }
    void await_resume() const noexcept {}

private:
    common::ObjectId mId;
};

} // namespace engine
