/*
 * Reduces the pointer, keyboard focus and interactable flags to one state, and gives the target
 * element the look of that state. Pointer events and setters change a flag and call refreshLook,
 * which picks the colour or picture. With a fade, refreshLook only records where the tint starts
 * and ends, and update moves it along each frame. update also calls refreshLook first, so direct
 * writes to the public fields are picked up.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace engine {

bool Selectable::isInteractable() const { return interactable && isActiveAndEnabled(); }

void Selectable::setInteractable(bool value) {
    interactable = value;
    refreshLook();
}

// The order sets the priority: disabled beats pressed, and pressed beats highlighted. A press
// whose pointer has left the control no longer looks pressed, but does so again if the pointer
// returns before release.
Selectable::State Selectable::state() const {
    if (!isInteractable()) return State::Disabled;
    if (mPressed && mInside) return State::Pressed;
    if (mInside || mKeyboardFocus) return State::Highlighted;
    return State::Normal;
}

bool Selectable::isSelected() const {
    const EventSystem* es = EventSystem::current();
    return es && es->currentSelectedGameObject() == &gameObject();
}

Graphic* Selectable::target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return gameObject().getComponent<Graphic>();
}

void Selectable::refreshLook() {
    Graphic* g = target();
    if (!g) return;
    const State s = state();
    if (transition == Transition::ColorTint) {
        const Color want = s == State::Disabled      ? disabledColor
                           : s == State::Pressed     ? pressedColor
                           : s == State::Highlighted ? highlightedColor
                                                     : normalColor;
        // The first look is set at once, so a new control doesn't fade in from an unrelated tint.
        if (!mTintSet || fadeDuration <= 0) {
            g->tint = want;
            mTintFrom = mTintTo = want;
            mTintProgress = 1;
            mTintSet = true;
        } else if (!(want == mTintTo)) {
            // Starts from the tint now showing, so a state change in the middle of a fade causes
            // no jump.
            mTintFrom = g->tint;
            mTintTo = want;
            mTintProgress = 0;
        }
    } else if (transition == Transition::PictureSwap) {
        if (auto* image = dynamic_cast<Image*>(g)) {
            const std::string& own = s == State::Disabled      ? disabledPicture
                                     : s == State::Pressed     ? pressedPicture
                                     : s == State::Highlighted ? highlightedPicture
                                                               : std::string();
            image->setOverridePicture(own);
        }
    }
}

void Selectable::update() {
    refreshLook();
    if (mTintProgress >= 1 || transition != Transition::ColorTint) return;
    Graphic* g = target();
    if (!g) return;
    // A fadeDuration of 0.2 and a frame of 0.05 seconds add 0.25. The division can't meet a zero
    // duration, because refreshLook has by then set the progress to 1.
    mTintProgress = std::min(1.0f, mTintProgress + time().deltaTime() / fadeDuration);
    const float k = mTintProgress;
    g->tint = Color{mTintFrom.r + (mTintTo.r - mTintFrom.r) * k, mTintFrom.g + (mTintTo.g - mTintFrom.g) * k,
                    mTintFrom.b + (mTintTo.b - mTintFrom.b) * k, mTintFrom.a + (mTintTo.a - mTintFrom.a) * k};
}

void Selectable::setKeyboardFocus(bool focused) {
    mKeyboardFocus = focused;
    refreshLook();
}

bool Selectable::handlesPointer(PointerEventKind kind) const {
    return kind == PointerEventKind::Enter || kind == PointerEventKind::Exit || kind == PointerEventKind::Down ||
           kind == PointerEventKind::Up;
}

void Selectable::onPointerEvent(PointerEventKind kind, const PointerEventData&) {
    switch (kind) {
    case PointerEventKind::Enter: mInside = true; break;
    case PointerEventKind::Exit: mInside = false; break;
    case PointerEventKind::Down:
        mPressed = true;
        // Set here as well, so a press looks pressed even if no Enter came before it.
        mInside = true;
        if (isInteractable()) {
            if (EventSystem* es = EventSystem::current()) es->setSelectedGameObject(&gameObject());
        }
        break;
    case PointerEventKind::Up: mPressed = false; break;
    default: break;
    }
    refreshLook();
}

// Forgets the pointer, so a control enabled again doesn't come back looking hovered or pressed.
// Keyboard focus is kept.
void Selectable::onDisable() {
    mInside = false;
    mPressed = false;
}

} // namespace engine
