#pragma once
// A control for a value between minValue and maxValue (0..1 unless set), left to right.
// Pressing on it puts the value where the pointer is, dragging moves it; each change is
// reported through onValueChanged. The fill's right anchor and the handle's anchors follow
// the value (a raw-image fill shows the left part of its picture that it covers). The
// handle's parent (else the fill's, else the slider itself) is the track the pointer is
// measured on. Other components on the slider's object get its pointer down and up as well
// (a listener that saves the value when a drag ends).
//
// In a file:
//   <component type="Slider" value="0.5" fillRect="fill_area/fill" handleRect="handle_area/handle"/>
#include "engine/core/Multicast.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Multicast<float> onValueChanged;

    static void describe(ComponentFields<Slider>& f);

    // Clamped (and rounded for whole numbers); a change is reported.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t);

    bool handlesPointer(PointerEventKind kind) const override;
    void onPointerEvent(PointerEventKind kind, const PointerEventData& data) override;

protected:
    void awake() override;
    void update() override;

private:
    void set(float v, bool notify);
    void refreshParts();
    void valueFromPointer(Vec2 screen);
    RectTransform* track() const;
};

} // namespace engine
