/*
 * Keeps a list of running items and steps each by the frame time until it reports that it is
 * finished. The list shares ownership, so an item lives at least as long as it is listed. An
 * item's update may change this same list, so update() checks its index and searches again instead
 * of trusting an earlier place.
 */
#include "game/board/Processor.h"

#include <algorithm>
#include <typeinfo>

namespace proc {

void Processor::add(std::shared_ptr<Processable> processable) {
    if (!processable) return;
    const engine::ObjectRef obj = processable->Object();
    if (obj) {
        const Processable& added = *processable;
        // One object runs at most one item of each concrete type: the newcomer replaces the older
        // one, which is dropped without instant(). Items without an object are not merged.
        const auto same = std::find_if(mProcessables.begin(), mProcessables.end(), [&](const auto& p) {
            return typeid(*p) == typeid(added) && p->Object() == obj;
        });
        if (same != mProcessables.end()) mProcessables.erase(same);
    }
    mProcessables.push_back(std::move(processable));
}

void Processor::update(float dt) {
    if (mPaused) return;
    // Backwards, so that removing the finished one does not skip the next; an item added by an
    // update lands at the end and first runs in the next frame.
    for (size_t i = mProcessables.size(); i-- > 0;) {
        if (i >= mProcessables.size()) continue; // an update cancelled items behind this one
        // A copy, so the item outlives its own cancellation during update().
        const std::shared_ptr<Processable> p = mProcessables[i];
        p->update(dt);
        if (p->Finished()) {
            const auto it = std::find(mProcessables.begin(), mProcessables.end(), p);
            if (it != mProcessables.end()) mProcessables.erase(it);
        }
    }
}

void Processor::cancel(const std::shared_ptr<Processable>& processable) {
    const auto it = std::find(mProcessables.begin(), mProcessables.end(), processable);
    if (it != mProcessables.end()) mProcessables.erase(it);
}

void Processor::instant(const std::shared_ptr<Processable>& processable) {
    const auto it = std::find(mProcessables.begin(), mProcessables.end(), processable);
    if (it == mProcessables.end()) return;
    // Taken out first, so a call back from instant() no longer finds it here.
    mProcessables.erase(it);
    processable->instant();
}

bool Processor::isFinished(const engine::GameObject& obj) const {
    const std::shared_ptr<Processable> p = getProcessable(obj);
    return !p || p->Finished();
}

std::shared_ptr<Processable> Processor::getProcessable(const engine::GameObject& obj) const {
    for (const auto& p : mProcessables)
        if (p->Object().id() == obj.id()) return p;
    return nullptr;
}

} // namespace proc
