#pragma once
// A control that is on or off; a click turns it over and reports the new value. Its mark
// (graphic) shows only while it is on. Toggles of one group are exclusive: turning one on
// turns the others off, and, unless the group allows it, the one that is on cannot be
// clicked off.
//
// In a file:
//   <component type="Toggle" isOn="true" graphic="mark" group="../choices"/>
#include "engine/core/Multicast.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
public:
    bool isOn = false;
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    Multicast<bool> onValueChanged;

    static void describe(ComponentFields<Toggle>& f);

    // Reports the change (only a change) through onValueChanged.
    void setIsOn(bool value);
    void setIsOnWithoutNotify(bool value);

    bool handlesPointer(PointerEventKind kind) const override;
    void onPointerEvent(PointerEventKind kind, const PointerEventData& data) override;

protected:
    void awake() override;
    void update() override;

private:
    void set(bool value, bool notify);
    void refreshMark();
};

} // namespace engine
