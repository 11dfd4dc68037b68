#pragma once
// The begin and end of a drag on a slider, with the slider's value at that moment: the options
// window stores a volume once, when the finger lets go, instead of at every step of the drag.
//
// In a file: on the slider's own object, beside the Slider.
#include "engine/core/Multicast.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventHandler.h"

namespace ui {

class SliderListenerScript : public engine::Component, public engine::PointerEventHandler {
public:
    using EndSliderDragEventHandler = engine::Multicast<float>;
    using BeginSliderDragEventHandler = engine::Multicast<float>;

    EndSliderDragEventHandler BeginDrag;
    EndSliderDragEventHandler EndDrag;

    bool handlesPointer(engine::PointerEventKind kind) const override;
    void onPointerEvent(engine::PointerEventKind kind, const engine::PointerEventData& data) override;
};

} // namespace ui
