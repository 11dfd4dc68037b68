#include "game/proc/Processor.h"

#include <algorithm>
#include <typeinfo>

namespace proc {

void Processor::add(std::shared_ptr<Processable> processable) {
    if (!processable) return;
    const engine::ObjectRef obj = processable->Object();
    if (obj) {
        const Processable& added = *processable;
        const auto same = std::find_if(mProcessables.begin(), mProcessables.end(), [&](const auto& p) {
            return typeid(*p) == typeid(added) && p->Object() == obj;
        });
        if (same != mProcessables.end()) mProcessables.erase(same);
    }
    mProcessables.push_back(std::move(processable));
}

void Processor::update(float dt) {
    if (mPaused) return;
    // An item's step may cancel, replace or add others: the pass walks the list as it stood,
    // last to first, skips what left it during the pass (cancelled, replaced, jumped to its
    // end) and leaves what was added to the next frame.
    const std::vector<std::shared_ptr<Processable>> pass = mProcessables;
    for (auto p = pass.rbegin(); p != pass.rend(); ++p) {
        if (std::find(mProcessables.begin(), mProcessables.end(), *p) == mProcessables.end()) continue;
        (*p)->update(dt);
        if ((*p)->Finished()) {
            const auto it = std::find(mProcessables.begin(), mProcessables.end(), *p);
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
