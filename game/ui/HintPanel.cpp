/*
 * Runs a pop-up's fade as a cycle from Hidden through Showing, Shown and Hiding. beginShow and
 * hide only change the state's direction; update moves the alpha by frame time.
 */
#include "game/ui/HintPanel.h"

#include "engine/core/Time.h"

namespace ui {

void HintPanel::setVisible(bool visible) {
    mVisible = visible;
    applyVisible();
}

bool HintPanel::beginShow() {
    switch (mState) {
    case HintState::Hiding: mState = HintState::Showing; return false;
    case HintState::Hidden:
        setVisible(true);
        mAlpha = 0;
        // Applied at once, so the parts don't appear for a frame with an older alpha.
        setAlpha(0);
        mState = HintState::Showing;
        return true;
    case HintState::Showing:
    case HintState::Shown: return false;
    }
    return false;
}

void HintPanel::hide() {
    if (mState == HintState::Showing || mState == HintState::Shown) mState = HintState::Hiding;
}

void HintPanel::update() {
    const float dt = time().deltaTime();
    if (mState == HintState::Showing) {
        mAlpha += SHOWSPEED * dt;
        // Clamps the overshoot: with frames of 0.05 s alpha goes 0.4, 0.8, 1.2, and the third
        // becomes 1 and Shown.
        if (mAlpha >= 1) {
            mState = HintState::Shown;
            mAlpha = 1;
        }
        setAlpha(mAlpha);
    } else if (mState == HintState::Hiding) {
        mAlpha -= HIDESPEED * dt;
        if (mAlpha <= 0) {
            mState = HintState::Hidden;
            mAlpha = 0;
            setVisible(false);
        }
        setAlpha(mAlpha);
    }
}

} // namespace ui
