/*
 * Keeps a number within a range and shows it by moving the anchors of a fill and a handle. The
 * setters and the pointer path meet in set, which limits the value, refreshes the parts and then
 * reports a change. Presses and drags are measured against the track's rectangle and become a
 * fraction from 0 to 1. update refreshes the parts each frame, so direct writes to value or the
 * range show as well.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RawImage.h"

namespace engine {

void Slider::describe(ComponentFields<Slider>& f) {
    describeBase(f);
    f.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect);
}

void Slider::awake() {
    // The value loaded from the file is then brought into range without notifying.
    Selectable::awake();
    set(value, false);
    refreshParts();
}

void Slider::update() {
    Selectable::update();
    refreshParts();
}

float Slider::normalizedValue() const {
    // Avoids dividing by zero. A reversed range does work: from 10 to 0, a value of 7.5 gives
    // 0.25.
    if (maxValue == minValue) return 0;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * t); }

void Slider::setValue(float v) { set(v, true); }

void Slider::setValueWithoutNotify(float v) { set(v, false); }

void Slider::set(float v, bool notify) {
    // NaN would pass through clamp and compare unequal to everything, so such input leaves the
    // value alone.
    if (!std::isfinite(v)) return;
    // std::clamp needs its limits in order, and minValue may be the larger one.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    const bool changed = v != value;
    value = v;
    refreshParts();
    // Raised last, so handlers see the new value with the parts already in place.
    if (changed && notify) onValueChanged(value);
}

void Slider::refreshParts() {
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        // At t 0.25 the fill spans the first quarter of its parent, and a RawImage on it shows the
        // first quarter of its texture.
        fill->anchorMin.x = 0;
        fill->anchorMax.x = t;
        fill->applyLayout();
        // A picture fill is shown from the left, not squeezed.
        if (auto* raw = fill->gameObject().getComponent<RawImage>())
            raw->uvRect = {0, raw->uvRect.y, t, raw->uvRect.height};
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin.x = t;
        handle->anchorMax.x = t;
        handle->applyLayout();
    }
}

// The handle's parent is preferred, then the fill's. A parent that is the slider's own object is
// passed over, as the last line covers it.
RectTransform* Slider::track() const {
    for (const Ref<RectTransform>& part : {handleRect, fillRect}) {
        if (const RectTransform* p = part.get()) {
            if (GameObject* parent = p->gameObject().parent()) {
                if (auto* rt = parent->getComponent<RectTransform>(); rt && parent != &gameObject()) return rt;
            }
        }
    }
    return gameObject().getComponent<RectTransform>();
}

void Slider::valueFromPointer(Vec2 screen) {
    RectTransform* t = track();
    Vec2 local;
    if (!t || !t->screenPointToLocal(screen, local)) return;
    const Rect r = t->rect();
    if (r.width <= 0) return;
    // With r.x -100 and a width of 200, a local x of 50 gives 0.75. Dragging past an end holds the
    // value there.
    setNormalizedValue(std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f));
}

bool Slider::handlesPointer(PointerEventKind kind) const {
    // Claiming the drag kinds stops the event system from passing them to an object further up.
    return kind == PointerEventKind::Drag || kind == PointerEventKind::BeginDrag || kind == PointerEventKind::EndDrag ||
           Selectable::handlesPointer(kind);
}

void Slider::onPointerEvent(PointerEventKind kind, const PointerEventData& data) {
    switch (kind) {
    case PointerEventKind::Down:
        Selectable::onPointerEvent(kind, data);
        if (isInteractable()) valueFromPointer(data.position);
        break;
    case PointerEventKind::Drag:
        if (isInteractable()) valueFromPointer(data.position);
        break;
    case PointerEventKind::BeginDrag:
    case PointerEventKind::EndDrag: break;
    default: Selectable::onPointerEvent(kind, data); break;
    }
}

} // namespace engine
