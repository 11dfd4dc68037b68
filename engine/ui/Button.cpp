/*
 * Clicks from the pointer and from code pass the same interactability check before onClick fires;
 * every other pointer kind is left to Selectable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::click() {
    if (isInteractable()) onClick();
}

bool Button::handlesPointer(PointerEventKind kind) const {
    return kind == PointerEventKind::Click || Selectable::handlesPointer(kind);
}

void Button::onPointerEvent(PointerEventKind kind, const PointerEventData& data) {
    if (kind == PointerEventKind::Click) {
        click();
        return;
    }
    Selectable::onPointerEvent(kind, data);
}

} // namespace engine
