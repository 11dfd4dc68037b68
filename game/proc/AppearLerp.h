#pragma once
// Fades an interface panel with its children in or out, scaling it between three-quarter and
// full size. A fade-out hides the panel at its end, or destroys it when allowed. Each graphic
// goes between transparent and the alpha it was made with, so a translucent shade stays
// translucent, also after the panel was faded out to nothing and back.
#include "game/proc/Processable.h"

namespace proc {

class AppearLerp : public Processable {
public:
    static constexpr float SPEED = 6.0f;
    // No step is longer than this, so a fade spans at least five frames however long a frame is.
    static constexpr float MAXSTEP = 0.2f;

    AppearLerp(engine::GameObject& obj, bool appear, bool allowDestroy);

    // Notes the alpha every graphic of obj and its descendants has now as its own, where none
    // is noted yet. A panel's maker calls it when the panel is instantiated; a fade does it for
    // graphics it meets unnoted.
    static void keepAuthoredAlphas(engine::GameObject& obj);
    // The graphic of obj and of all its descendants, in child order: its own alpha times alpha.
    static void setAlpha(engine::GameObject& obj, float alpha);
    void updateObject();
    void update(float dt) override;
    void instant() override;
    void onFinish();
    bool Finished() const override { return mFinished; }
    engine::ObjectRef Object() const override { return mObject; }
    float Progress() const { return mProgress; }
    bool Appear() const { return mAppear; }

private:
    bool mAppear;
    engine::ObjectRef mObject;
    float mProgress = 0;
    float mSpeed = SPEED;
    bool mAllowDestroy;
    bool mFinished = false;
};

} // namespace proc
