#pragma once
// Implemented by components that take pointer events (controls, trigger lists, the game's own
// listeners such as a slider's drag listener). The event system passes an event up from the
// element under the pointer to the first object with a component that handles that kind, and
// gives it to every such component on that object.
//
//     class SliderListenerScript : public engine::Component, public engine::PointerEventHandler {
//         bool handlesPointer(PointerEventKind k) const override { return k == Down || k == Up; }
//         void onPointerEvent(PointerEventKind k, const PointerEventData& e) override;
//     };
#include "engine/ui/PointerEventData.h"

namespace engine {

class PointerEventHandler {
public:
    virtual ~PointerEventHandler() = default;
    virtual bool handlesPointer(PointerEventKind kind) const = 0;
    virtual void onPointerEvent(PointerEventKind kind, const PointerEventData& data) = 0;
};

} // namespace engine
