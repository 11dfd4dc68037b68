#pragma once
// The dimming layer behind a window: a full-screen image with a button, faded in and out, that
// reports a click on the dimmed area (the owner closes its topmost window then). The darkness
// comes from its picture; the colour is white with an opacity, so MaxAlpha is what full
// strength means.
//
// In a template: the Image, a Button with no transition and this component on one object
// ("prefabs/ui/ui_fader_pref"); HideOnStart and InitAlpha are template values.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace ui {

class UIFaderScript : public engine::Component {
public:
    enum class FaderState : int32_t { Showing = 0, Hiding = 1, Shown = 2, Hidden = 3 };
    using FuncFaderClicked = std::function<void()>;

    bool HideOnStart = true;
    float InitAlpha = 1.0f;

    static void describe(engine::ComponentFields<UIFaderScript>& f);

    float Speed() const { return mSpeed; }
    void setSpeed(float speed) { mSpeed = speed; }
    FaderState State() const { return mState; }
    float Alpha() const { return mState == FaderState::Hidden ? 0.0f : mAlpha; }
    float MaxAlpha() const { return mMaxAlpha; }

    // A fade in from fromAlpha; onClick (may be empty) hears clicks on the fader from now on.
    void startShowing(FuncFaderClicked onClick, float fromAlpha, float maxAlpha, float speed);
    void startShowing(FuncFaderClicked onClick) { startShowing(std::move(onClick), 0, mMaxAlpha, 4); }
    // A fade out, always from full strength; the click callback stays.
    void startHiding(float maxAlpha, float speed);
    void startHiding() { startHiding(mMaxAlpha, 4); }
    void updateAlpha();
    void handleFaderClick();

protected:
    void start() override;
    void update() override;

private:
    void setUp();

    float mSpeed = 4.0f;
    float mMaxAlpha = 0.5f;
    engine::Ref<engine::Image> mImage;
    float mAlpha = 1.0f;
    FaderState mState = FaderState::Shown;
    FuncFaderClicked funcFaderClicked;
};

} // namespace ui
