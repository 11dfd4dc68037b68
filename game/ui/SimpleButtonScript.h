#pragma once
// A button group: the button "button" (required) with its label "text", and optionally a
// background "buttonbk", a frame "frame", a joystick hint "joystick_hint" and a tooltip. It
// clicks audibly, plays the group's hover and click animations (triggers "show" and "click",
// bool "over") when the button carries a pointer-event trigger list, and can be shown, hidden,
// enabled and disabled as one.
//
// In a template, on the group's root:
//   <component type="SimpleButtonScript" Hint="hint" ClickSoundOn="true" TriggerShow="true"/>
#include <functional>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/SimpleHintScript.h"

namespace ui {

class SimpleButtonScript : public engine::Component {
public:
    engine::Ref<engine::Image> Image;
    engine::Ref<engine::Image> FrameImage;
    engine::Ref<engine::Image> JoystickHintImage;
    engine::Ref<engine::Image> BkImage;
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Image> ButtonImage;
    engine::Ref<engine::Text> Text;
    engine::Ref<engine::Animator> Animation;
    bool TriggerShow = true;
    engine::Ref<SimpleHintScript> Hint;
    bool ClickSoundOn = true;

    static void describe(engine::ComponentFields<SimpleButtonScript>& f);

    // Runs after the click sound.
    void addListener(std::function<void()> action);
    void setText(std::string_view text);
    void setButtonSprite(std::string_view sprite);
    void setVisible(bool visible);
    // Disabled buttons are greyed and ignore clicks.
    void setEnabled(bool enabled);
    void setAplha(float alpha);
    // As if pressed, when the button takes clicks: sound and every listener.
    void click();
    void onClick();

protected:
    // Also run by every operation, so a screen may hide or wire a group before its first frame.
    void start() override { setUp(); }

private:
    void setUp();
};

} // namespace ui
