/*
 * Runs a fade as a small state machine: startShowing() and startHiding() set strength, speed and
 * state, and update() moves the strength until it reaches 1 or 0. The strength stays within 0 to 1
 * and is scaled by the maximum only when the colour is written. Both entry points call setUp()
 * themselves, so they also work before start().
 */
#include "game/ui/UIFaderScript.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"

namespace ui {

void UIFaderScript::describe(engine::ComponentFields<UIFaderScript>& f) {
    f.field("HideOnStart", &UIFaderScript::HideOnStart).field("InitAlpha", &UIFaderScript::InitAlpha);
}

void UIFaderScript::setUp() {
    // Once the image is found, later calls stop here, so the click handler is not added again.
    if (mImage) return;
    engine::Graphic* target = nullptr;
    if (auto* button = gameObject().getComponent<engine::Button>()) {
        button->onClick.add([this] { handleFaderClick(); });
        target = button->target();
    }
    auto* image = dynamic_cast<engine::Image*>(target);
    mImage = engine::Ref<engine::Image>(image ? image : gameObject().getComponent<engine::Image>());
}

void UIFaderScript::start() {
    setUp();
    if (engine::Image* image = mImage.get()) image->color = engine::Color{1, 1, 1, InitAlpha};
    if (HideOnStart) startHiding(1, 4);
}

void UIFaderScript::startShowing(FuncFaderClicked onClick, float fromAlpha, float maxAlpha, float speed) {
    setUp();
    funcFaderClicked = std::move(onClick);
    mSpeed = speed;
    mMaxAlpha = maxAlpha;
    mAlpha = fromAlpha;
    gameObject().setActive(true);
    updateAlpha();
    mState = FaderState::Showing;
}

void UIFaderScript::startHiding(float maxAlpha, float speed) {
    setUp();
    mSpeed = speed;
    mMaxAlpha = maxAlpha;
    mAlpha = 1;
    // An earlier fade-out may have switched the object off.
    gameObject().setActive(true);
    updateAlpha();
    mState = FaderState::Hiding;
}

void UIFaderScript::updateAlpha() {
    // Half strength with a maximum of 0.5 gives an opacity of 0.25.
    if (engine::Image* image = mImage.get()) image->color = engine::Color{1, 1, 1, mAlpha * mMaxAlpha};
}

void UIFaderScript::handleFaderClick() {
    if (funcFaderClicked) funcFaderClicked();
}

void UIFaderScript::update() {
    const float dt = time().deltaTime();
    switch (mState) {
    case FaderState::Hiding:
        // Speed is strength per second: at 4 a full fade takes a quarter of a second.
        mAlpha -= dt * mSpeed;
        if (mAlpha <= 0) {
            mAlpha = 0;
            mState = FaderState::Hidden;
            gameObject().setActive(false);
            return;
        }
        updateAlpha();
        break;
    case FaderState::Showing:
        mAlpha += dt * mSpeed;
        if (mAlpha >= 1) {
            mAlpha = 1;
            mState = FaderState::Shown;
        }
        updateAlpha();
        break;
    case FaderState::Shown:
    case FaderState::Hidden: break;
    }
}

} // namespace ui
