/*
 * Passes a component's requests on to the world of its owning object. Sequences and world access
 * need mOwner to be set, so they cannot be used in a constructor; setEnabled alone copes without
 * an owner.
 */
#include "engine/scene/Component.h"

#include "engine/core/Engine.h"
#include "engine/scene/SequenceTask.h"
#include "engine/scene/Waits.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
// The parameters are taken by value so that they live in the coroutine frame across the wait; a
// reference could dangle by then.
Sequence delayedCall(float delaySeconds, std::function<void()> fn) {
    co_await waitSeconds(delaySeconds);
    fn();
}
} // namespace

Component::~Component() = default;

void Component::setEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    // Without an owner, or while dying, only the flag changes and no refresh is requested.
    if (mOwner && !mDying) mOwner->world().refreshComponent(*this);
}

SequenceHandle Component::startSequence(Sequence sequence) {
    return mOwner->world().startSequence(*this, std::move(sequence));
}

void Component::stopSequence(SequenceHandle handle) { mOwner->world().stopSequence(*this, handle); }

void Component::stopAllSequences() { mOwner->world().stopAllSequences(*this); }

size_t Component::runningSequenceCount() const {
    size_t n = 0;
    // Finished or stopped tasks may still be in the list, so its size is not the count.
    for (const auto& t : mSequences) n += (!t->finished && !t->stopped) ? 1 : 0;
    return n;
}

SequenceHandle Component::invoke(float delaySeconds, std::function<void()> fn) {
    if (!fn) return {};
    return startSequence(delayedCall(delaySeconds, std::move(fn)));
}

World& Component::world() const { return mOwner->world(); }
Engine& Component::engine() const { return *Engine::current(); }
Time& Component::time() const { return mOwner->world().time(); }
Input& Component::input() const { return Engine::current()->input(); }

} // namespace engine
