/*
 * Drives a panel's fade from one progress value between 0 and 1, from which updateObject derives
 * both opacity and scale. The opacity goes down the whole tree of children, multiplied on each
 * object by the alpha noted in its AuthoredAlpha. The constructor shows the starting state at
 * once; update or instant later ends in onFinish, which hides or destroys a panel fading out.
 */
#include "game/proc/AppearLerp.h"

#include <algorithm>
#include <optional>

#include "engine/scene/World.h"
#include "game/proc/AlphaSetters.h"
#include "game/proc/AuthoredAlpha.h"

namespace proc {
namespace {

// The graphic's own alpha, noted the first time it is asked for; null without a graphic.
const AuthoredAlpha* authoredAlpha(engine::GameObject& obj) {
    if (const AuthoredAlpha* kept = obj.getComponent<AuthoredAlpha>()) return kept;
    // Has to be read before the fade's first write: noted later, it would be an already faded
    // value.
    const std::optional<float> alpha = AlphaSetters::alphaOf(obj);
    return alpha ? &obj.addComponent<AuthoredAlpha>(*alpha) : nullptr;
}

} // namespace

AppearLerp::AppearLerp(engine::GameObject& obj, bool appear, bool allowDestroy)
    : mAppear(appear), mObject(obj), mAllowDestroy(allowDestroy) {
    obj.setActive(true);
    updateObject();
}

void AppearLerp::keepAuthoredAlphas(engine::GameObject& obj) {
    authoredAlpha(obj);
    for (size_t i = 0; i < obj.childCount(); ++i)
        if (engine::GameObject* c = obj.child(i)) keepAuthoredAlphas(*c);
}

void AppearLerp::setAlpha(engine::GameObject& obj, float alpha) {
    // Children added since the last fade bring their own alpha along.
    const AuthoredAlpha* authored = authoredAlpha(obj);
    // A shade made with alpha 0.5 gets 0.25 when the fade stands at 0.5.
    AlphaSetters::apply(obj, authored ? authored->Alpha * alpha : alpha);
    for (size_t i = 0; i < obj.childCount(); ++i)
        if (engine::GameObject* c = obj.child(i)) setAlpha(*c, alpha);
}

void AppearLerp::updateObject() {
    engine::GameObject* obj = mObject.get();
    if (!obj) return;
    const float a = mAppear ? mProgress : 1.0f - mProgress;
    setAlpha(*obj, a);
    const float s = 0.75f + 0.25f * a;
    obj->setLocalScale({s, s, 1.0f});
}

void AppearLerp::update(float dt) {
    // At speed 6 a frame of 0.1 s would step 0.6; it is cut to 0.2.
    mProgress += std::min(mSpeed * dt, MAXSTEP);
    if (mProgress >= 1.0f) {
        mProgress = 1.0f;
        mFinished = true;
        onFinish();
    }
    // After a destroy the reference is empty and this does nothing; a hidden panel still gets its
    // final alpha and scale.
    updateObject();
}

void AppearLerp::instant() {
    mProgress = 1.0f;
    mFinished = true;
    onFinish();
    updateObject();
}

void AppearLerp::onFinish() {
    if (mAppear) return;
    engine::GameObject* obj = mObject.get();
    if (!obj) return;
    if (mAllowDestroy) {
        obj->world().destroy(*obj);
        mObject.reset();
    } else {
        obj->setActive(false);
    }
}

} // namespace proc
