/*
 * Turns pointer down and up on a slider into BeginDrag and EndDrag with the slider's current
 * value; moves in between are not asked for.
 */
#include "game/ui/SliderListenerScript.h"

#include "engine/ui/Slider.h"

namespace ui {

bool SliderListenerScript::handlesPointer(engine::PointerEventKind kind) const {
    return kind == engine::PointerEventKind::Down || kind == engine::PointerEventKind::Up;
}

void SliderListenerScript::onPointerEvent(engine::PointerEventKind kind, const engine::PointerEventData&) {
    const engine::Slider* slider = gameObject().getComponent<engine::Slider>();
    // Without a Slider on the object both events still fire, with 0.
    const float value = slider ? slider->value : 0.0f;
    if (kind == engine::PointerEventKind::Down) BeginDrag(value);
    if (kind == engine::PointerEventKind::Up) EndDrag(value);
}

} // namespace ui
