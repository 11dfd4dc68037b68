/*
 * Moves an object between two fixed points by a progress value from 0 to 1, eased before it
 * becomes a position. The optional sprite fade follows the raw progress instead, and lets go of
 * the sprite once it is opaque. Reaching 1, by steps or by instant, sets Finished, after which
 * update and instant do nothing.
 */
#include "game/proc/PointLerp.h"

#include <algorithm>

#include "game/proc/AlphaSetters.h"

namespace proc {
namespace {
// The shortest move: a zero or negative time would give an endless or backward move.
constexpr float MinTime = 1.0f / 1000.0f;
} // namespace

PointLerp::PointLerp(engine::GameObject& obj, engine::Vec2 from, engine::Vec2 to, float time, bool fast)
    : mObject(obj), mFrom(from), mTo(to) {
    const float t = std::max(time, MinTime);
    // Progress per second: with time 0.5 a fast move runs at 2 and takes 0.5 s, any other runs at
    // 1 and takes 1 s.
    mSpeed = fast ? 1.0f / t : 0.5f / t;
    updatePosition();
}

float PointLerp::smoothLerp(float a) { return a * a * (3.0f - 2.0f * a); }

void PointLerp::updatePosition() {
    engine::GameObject* obj = mObject.get();
    if (!obj) return;
    const float t = smoothLerp(mProgress);
    const engine::Vec2 p = mFrom + (mTo - mFrom) * t;
    obj->setPosition({p.x, p.y, obj->position().z});
}

void PointLerp::updateAlpha() {
    if (!mAppearAlpha) return;
    float a = 2.0f * mProgress;
    // Taken before the reset below empties the reference, since the last write still needs the
    // object.
    engine::GameObject* sprite = mAppearAlpha.get();
    if (a >= 1.0f) {
        mAppearAlpha.reset(); // opaque from half-way on, and left alone afterwards
        a = 1.0f;
    }
    AlphaSetters::apply(*sprite, a);
}

void PointLerp::setAppearAlpha(engine::ObjectRef sprite) {
    mAppearAlpha = sprite;
    if (mAnimState == AnimState::Process) updateAlpha();
}

void PointLerp::update(float dt) {
    if (mAnimState != AnimState::Process) return;
    mProgress += mSpeed * dt;
    if (mProgress >= 1.0f) {
        mProgress = 1.0f;
        mAnimState = AnimState::Finished;
    }
    updatePosition();
    updateAlpha();
}

void PointLerp::instant() {
    if (mAnimState == AnimState::Finished) return;
    mProgress = 1.0f;
    mAnimState = AnimState::Finished;
    updatePosition();
}

} // namespace proc
