#pragma once
// The base of the controls (buttons, toggles, sliders, input fields): interactable or not,
// and a target element whose look follows the pointer: a tint (colour transition) or its own
// pictures (picture transition) for normal, hover, pressed and disabled. Pressing a control
// makes it the event system's selected object; a press elsewhere clears the selection. A
// tint moves to its new colour over fadeDuration seconds rather than jumping. A control that
// has the keyboard's focus (a window's focus ring) looks as it does under the pointer.
//
// In a file (on the control's object; the target defaults to the element on the same object):
//   <component type="Button" interactable="true" transition="1" targetGraphic="."
//              normalColor="1 1 1 1" highlightedColor="0.95 0.95 0.95 1"
//              pressedColor="0.78 0.78 0.78 1" disabledColor="0.78 0.78 0.78 0.5"/>
//   transition="2" swaps pictures: highlightedPicture="gfx/ui/button/play_hover" ...
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventHandler.h"

namespace engine {

class Selectable : public Component, public PointerEventHandler {
public:
    enum class Transition { None = 0, ColorTint = 1, PictureSwap = 2 };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::string highlightedPicture, pressedPicture, disabledPicture;
    float fadeDuration = 0; // seconds; 0 jumps

    // Interactable, and on a live object with the component enabled.
    bool isInteractable() const;
    void setInteractable(bool value);
    State state() const;
    bool isPointerInside() const { return mInside; }
    bool hasKeyboardFocus() const { return mKeyboardFocus; }
    void setKeyboardFocus(bool focused);
    bool isPressed() const { return mPressed; }
    // The event system's selected object is this control's.
    bool isSelected() const;
    // The element whose look changes: targetGraphic, else the element on this object.
    Graphic* target() const;
    // Brings the target's look up to date with the state.
    void refreshLook();

    bool handlesPointer(PointerEventKind kind) const override;
    void onPointerEvent(PointerEventKind kind, const PointerEventData& data) override;
    // The event system selected or deselected this control's object.
    virtual void onSelect() {}
    virtual void onDeselect() {}

protected:
    template <class T>
    static void describeBase(ComponentFields<T>& f) {
        f.field("interactable", &Selectable::interactable)
            .field("transition", &Selectable::transition)
            .field("targetGraphic", &Selectable::targetGraphic)
            .field("normalColor", &Selectable::normalColor)
            .field("highlightedColor", &Selectable::highlightedColor)
            .field("pressedColor", &Selectable::pressedColor)
            .field("disabledColor", &Selectable::disabledColor)
            .field("highlightedPicture", &Selectable::highlightedPicture)
            .field("pressedPicture", &Selectable::pressedPicture)
            .field("disabledPicture", &Selectable::disabledPicture)
            .field("fadeDuration", &Selectable::fadeDuration);
    }
    void awake() override { refreshLook(); }
    void update() override;
    void onDisable() override;

private:
    bool mInside = false;
    bool mPressed = false;
    bool mKeyboardFocus = false;
    // The tint's fade: from the colour it had to the state's colour.
    bool mTintSet = false;
    Color mTintFrom, mTintTo;
    float mTintProgress = 1;
};

} // namespace engine
