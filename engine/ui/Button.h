#pragma once
// A control that reports a click: the pointer went down and up on it while it is
// interactable. A disabled button still covers what lies below it, but ignores the click.
//
//     button->onClick.add([this] { play(); });
//
// In a file: <component type="Button" interactable="true"/> (and the Selectable values)
#include "engine/core/Multicast.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Multicast<> onClick;

    static void describe(ComponentFields<Button>& f) { describeBase(f); }

    // Fires onClick as if the button had been clicked, when it is interactable.
    void click();

    bool handlesPointer(PointerEventKind kind) const override;
    void onPointerEvent(PointerEventKind kind, const PointerEventData& data) override;
};

} // namespace engine
