#pragma once
// Moves an object in the plane from one point to another along an eased curve (its z stays),
// optionally fading a sprite in during the first half of the way.
#include "engine/core/Vec2.h"
#include "game/proc/Processable.h"

namespace proc {

class PointLerp : public Processable {
public:
    enum class AnimState { None = 0, Process = 1, Finished = 2 };

    // A move that is not fast lasts twice time. time must be positive (a shorter one is taken as
    // one frame's worth, so the move still ends).
    PointLerp(engine::GameObject& obj, engine::Vec2 from, engine::Vec2 to, float time, bool fast);

    // 3a^2 - 2a^3: flat at both ends.
    static float smoothLerp(float a);

    void updatePosition();
    void updateAlpha();
    void update(float dt) override;
    void instant() override;
    bool Finished() const override { return mAnimState == AnimState::Finished; }
    engine::ObjectRef Object() const override { return mObject; }

    float Progress() const { return mProgress; }
    engine::Vec2 From() const { return mFrom; }
    engine::Vec2 To() const { return mTo; }
    float Speed() const { return mSpeed; }
    AnimState State() const { return mAnimState; }
    engine::ObjectRef AppearAlpha() const { return mAppearAlpha; }
    // The object whose graphic fades in over the first half of the move.
    void setAppearAlpha(engine::ObjectRef sprite);

private:
    engine::ObjectRef mObject;
    float mProgress = 0;
    engine::Vec2 mFrom;
    engine::Vec2 mTo;
    float mSpeed = 0;
    AnimState mAnimState = AnimState::Process;
    engine::ObjectRef mAppearAlpha;
};

} // namespace proc
