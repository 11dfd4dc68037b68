#include "engine/ui/EventTrigger.h"

namespace engine {

void EventTrigger::add(PointerEventKind kind, Callback callback) {
    Entry e{kind, {}};
    e.callback.add(std::move(callback));
    mEntries.push_back(std::move(e));
}

bool EventTrigger::handlesPointer(PointerEventKind kind) const {
    for (const Entry& e : mEntries) {
        if (e.kind == kind) return true;
    }
    return false;
}

void EventTrigger::onPointerEvent(PointerEventKind kind, const PointerEventData& data) {
    // A callback may append entries: walk a copy of the list of the matching ones.
    std::vector<Multicast<const PointerEventData&>> matching;
    for (const Entry& e : mEntries) {
        if (e.kind == kind) matching.push_back(e.callback);
    }
    for (const auto& m : matching) m(data);
}

} // namespace engine
