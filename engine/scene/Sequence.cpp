/*
 * Passes control between coroutines that await one another, and carries their waits and exceptions
 * to the task record. Each promise points to the SequenceTask it runs in, whose leaf names the
 * coroutine to resume next. Awaiting moves leaf inward, the final awaiter moves it back outward,
 * and the wait functions leave their condition with the task's world. A coroutine without a task
 * records no wait.
 */
#include "engine/scene/Sequence.h"

#include <exception>

#include "common/Log.h"
#include "engine/scene/SequenceHandle.h"
#include "engine/scene/SequenceTask.h"
#include "engine/scene/World.h"

namespace engine {

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (mHandle) mHandle.destroy();
        mHandle = std::exchange(o.mHandle, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (mHandle) mHandle.destroy();
}

// The child joins the parent's task before its body runs, so its own waits reach the same record.
// Returning its handle transfers control straight into that body.
std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
    promise_type& p = mHandle.promise();
    p.task = parent.promise().task;
    p.continuation = parent;
    if (p.task) p.task->leaf = mHandle;
    return mHandle;
}

std::coroutine_handle<>
Sequence::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    SequenceTask* t = p.task;
    // After a failure the awaiting coroutines are not resumed: the whole task is marked finished,
    // and the no-op handle returns control to World::resumeTask, which drops it.
    if (p.continuation && t && !t->failed) {
        t->leaf = p.continuation;
        return p.continuation;
    }
    if (t) t->finished = true;
    return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
    // Nothing is thrown across a component: the sequence (with the ones awaiting it) ends.
    try {
        throw;
    } catch (const std::exception& e) {
        common::logf("Sequence: stopped by an exception: %s", e.what());
    } catch (...) {
        common::Log::line("Sequence: stopped by an exception");
    }
    if (task) task->failed = true;
}

void Sequence::promise_type::waitFrames() {
    if (task) task->world->recordWait(*task, WaitKind::NextFrame, 0, {});
}

void Sequence::promise_type::waitSeconds(float seconds) {
    if (task) task->world->recordWait(*task, WaitKind::Seconds, seconds, {});
}

void Sequence::promise_type::waitEndOfFrame() {
    if (task) task->world->recordWait(*task, WaitKind::EndOfFrame, 0, {});
}

void Sequence::promise_type::waitUntil(std::function<bool()> predicate) {
    if (!task) return;
    task->world->recordWait(*task, WaitKind::Until, 0, {});
    task->until = std::move(predicate);
}

void Sequence::promise_type::waitForPlayer(std::function<bool()> predicate) {
    if (!task) return;
    task->world->recordWait(*task, WaitKind::Player, 0, {});
    task->until = std::move(predicate);
}

void Sequence::promise_type::waitForSequence(common::ObjectId id) {
    if (task) task->world->recordWait(*task, WaitKind::Sequence, 0, id);
}

bool SequenceHandle::running() const {
    World* w = World::current();
    const SequenceTask* t = w ? w->task(mId) : nullptr;
    return t && !t->finished && !t->stopped;
}

} // namespace engine
