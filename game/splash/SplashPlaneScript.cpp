/*
 * Moves one picture through its states by frame time. mProgress runs from 0 to 1 in each state and
 * restarts at each change; both fades turn it into the alpha. At the end the object switches
 * itself off, and Disappeared is the sign for its owner to destroy it.
 */
#include "game/splash/SplashPlaneScript.h"

#include "engine/core/Time.h"
#include "engine/present/SpriteRenderer.h"
#include "game/proc/AlphaSetters.h"

namespace core {

void SplashPlaneScript::start() {
    if (auto* renderer = gameObject().getComponent<engine::SpriteRenderer>()) {
        renderer->sprite = engine::Sprite::load(Picture.Source);
        // A size of 0 keeps the scale that came with the loaded sprite.
        if (Picture.PixelsPerUnit > 0) renderer->sprite.pixelsPerUnit = Picture.PixelsPerUnit;
        renderer->color = {1, 1, 1, 0};
    }
    setAlpha(0);
}

void SplashPlaneScript::setAlpha(float alpha) {
    mAlpha = alpha;
    proc::AlphaSetters::apply(gameObject(), alpha);
}

void SplashPlaneScript::skip() {
    // Only the progress is moved, so update() still makes the state change. During a fade the call
    // does nothing.
    if (mState == SplashPlaneState::Stay) mProgress = 1;
}

void SplashPlaneScript::update() {
    const float dt = time().deltaTime();
    switch (mState) {
    case SplashPlaneState::Appear:
        mProgress += APPEARSPEED * dt;
        if (mProgress >= 1) {
            setAlpha(1);
            mState = SplashPlaneState::Stay;
            mProgress = 0;
        } else {
            setAlpha(mProgress);
        }
        break;
    case SplashPlaneState::Stay:
        mProgress += STAYSPEED * dt;
        if (mProgress >= 1) {
            mState = SplashPlaneState::Disappear;
            mProgress = 0;
        }
        break;
    case SplashPlaneState::Disappear:
        mProgress += DISAPPEARSPEED * dt;
        if (mProgress >= 1) {
            mState = SplashPlaneState::Disappeared;
            mProgress = 1;
            setAlpha(0);
            gameObject().setActive(false);
        } else {
            setAlpha(1 - mProgress);
        }
        break;
    case SplashPlaneState::Disappeared: break;
    }
}

} // namespace core
