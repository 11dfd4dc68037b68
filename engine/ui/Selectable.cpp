#include "engine/ui/Selectable.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace engine {

bool Selectable::isInteractable() const { return interactable && isActiveAndEnabled(); }

void Selectable::setInteractable(bool value) {
    interactable = value;
    refreshLook();
}

Selectable::State Selectable::state() const {
    if (!isInteractable()) return State::Disabled;
    if (mPressed && mInside) return State::Pressed;
    if (mInside) return State::Highlighted;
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
        g->tint = s == State::Disabled      ? disabledColor
                  : s == State::Pressed     ? pressedColor
                  : s == State::Highlighted ? highlightedColor
                                            : normalColor;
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

void Selectable::onDisable() {
    mInside = false;
    mPressed = false;
}

} // namespace engine
