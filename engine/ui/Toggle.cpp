/*
 * Keeps an on/off value, its mark and its group in step. Clicks and both setters end in set, which
 * acts only on a real change; other pointer events go to Selectable.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::describe(ComponentFields<Toggle>& f) {
    describeBase(f);
    f.field("isOn", &Toggle::isOn).field("graphic", &Toggle::graphic).field("group", &Toggle::group);
}

void Toggle::awake() {
    Selectable::awake();
    refreshMark();
}

void Toggle::update() {
    Selectable::update();
    // Repeated on each update so that a direct write to the public isOn also reaches the mark.
    refreshMark();
}

void Toggle::refreshMark() {
    if (Graphic* g = graphic.get()) g->setEnabled(isOn);
}

void Toggle::setIsOn(bool value) { set(value, true); }

void Toggle::setIsOnWithoutNotify(bool value) { set(value, false); }

void Toggle::set(bool value, bool notify) {
    if (isOn == value) return;
    isOn = value;
    refreshMark();
    // The others go off, and report it, before this toggle reports, even when notify is false.
    // Turning off skips the group, so the calls end there.
    if (value) {
        if (ToggleGroup* g = group.get()) g->notifyOn(*this);
    }
    if (notify) onValueChanged(value);
}

bool Toggle::handlesPointer(PointerEventKind kind) const {
    return kind == PointerEventKind::Click || Selectable::handlesPointer(kind);
}

void Toggle::onPointerEvent(PointerEventKind kind, const PointerEventData& data) {
    if (kind != PointerEventKind::Click) {
        Selectable::onPointerEvent(kind, data);
        return;
    }
    if (!isInteractable()) return;
    if (isOn) {
        const ToggleGroup* g = group.get();
        if (g && !g->allowSwitchOff) return;
    }
    setIsOn(!isOn);
}

} // namespace engine
