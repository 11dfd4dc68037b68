#pragma once
// The keyboard's focus among the controls of a window's panel: Tab and Shift+Tab go through
// them in the panel's order, the arrows move to the control best placed in that direction (a
// StickMap over the controls' places, so the same rule as a joystick), Enter or Space presses
// the focused control, and Enter with nothing focused presses the window's confirming button.
// On a slider Left and Right move the value instead, stored as at the end of a drag; a focused
// text field keeps the arrows, Enter and Space for itself.
//
// The controls are looked up again at every key, so buttons a window hides or disables
// meanwhile are passed over. The focused control shows its hover look.
#include <string>
#include <string_view>

#include "engine/core/Vec2.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Selectable;
} // namespace engine

namespace ui {

class WindowFocus {
public:
    enum class Move { Next, Previous, Left, Right, Up, Down };

    // The panel the focus moves in, and the child (a button group) that Enter presses when
    // nothing is focused; "" for a window without one.
    void attach(engine::GameObject* panel, std::string confirmingButton);
    engine::GameObject* Panel() const { return mPanel.get(); }
    // The focused control's object, or null.
    engine::GameObject* Focused() const;

    void move(Move m);
    // Enter (confirm true) or Space: presses the focused control, else with Enter the
    // confirming button. False when nothing was pressed.
    bool press(bool confirm);
    void focus(engine::GameObject* control);
    // True while a text field of the panel has the keyboard.
    bool editing() const;

    // How far Left and Right move a slider.
    static constexpr float SLIDERSTEP = 0.1f;

private:
    std::vector<engine::Selectable*> controls() const;
    void nudgeSlider(engine::GameObject& o, float step);

    engine::ObjectRef mPanel;
    engine::ObjectRef mFocused;
    std::string mConfirming;
};

} // namespace ui
