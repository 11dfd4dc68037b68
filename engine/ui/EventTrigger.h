#pragma once
// A list of pointer-event entries that code appends to: each entry is a kind (enter, exit,
// down, up, click, drag ...) and a callback. A template gives an object one when its look
// should react to the pointer (a button's hover animation); the interface kit then appends
// its entries.
//
//     trigger->add(PointerEventKind::Enter, [this](const PointerEventData&) { anim->setBool("over", true); });
//
// In a file: <component type="EventTrigger"/>
#include <functional>
#include <vector>

#include "engine/core/Multicast.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventHandler.h"

namespace engine {

class EventTrigger : public Component, public PointerEventHandler {
public:
    using Callback = std::function<void(const PointerEventData&)>;
    struct Entry {
        PointerEventKind kind;
        Multicast<const PointerEventData&> callback;
    };

    // Appends an entry; entries run in the order they were added.
    void add(PointerEventKind kind, Callback callback);
    const std::vector<Entry>& entries() const { return mEntries; }
    void clear() { mEntries.clear(); }

    bool handlesPointer(PointerEventKind kind) const override;
    void onPointerEvent(PointerEventKind kind, const PointerEventData& data) override;

private:
    std::vector<Entry> mEntries;
};

} // namespace engine
