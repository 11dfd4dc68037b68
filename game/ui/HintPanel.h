#pragma once
// The fade shared by the small pop-up panels (the map's level and achievement panels, a
// button's tooltip): quick in, slower out, and switched off once faded out. Each panel says
// what its parts are by how it shows, hides and fades them.
#include "engine/scene/Component.h"

namespace ui {

class HintPanel : public engine::Component {
public:
    enum class HintState : int32_t { Showing = 0, Shown = 1, Hiding = 2, Hidden = 3 };

    static constexpr float SHOWSPEED = 8.0f; // an eighth of a second in
    static constexpr float HIDESPEED = 2.0f; // half a second out

    HintState State() const { return mState; }
    float Alpha() const { return mAlpha; }
    bool Visible() const { return mVisible; }
    void setVisible(bool visible);

    void hide();
    virtual void setAlpha(float alpha) = 0;

protected:
    // Switches the panel's parts on or off; mVisible is already the new value.
    virtual void applyVisible() = 0;
    // From Hiding the fade-in turns back where it stands; from Hidden it starts transparent.
    // Answers whether it started from Hidden.
    bool beginShow();
    void update() override;

    HintState mState = HintState::Hidden;
    float mAlpha = 0;
    bool mVisible = true;
};

} // namespace ui
