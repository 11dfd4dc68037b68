#pragma once
// A cool-down button: its fill "progress_image" grows from the left over Duration seconds and
// the button becomes clickable when it is full. The layers are "buttonbk" (the empty button),
// "progress_image" (a raw image, the full face the fill reveals) and "frame"; "button" takes the
// clicks, with an optional label "text" and joystick hint "joystick_hint".
//
// In a template: <component type="ProgressButtonScript" Progress="1" Hint="hint"/>
#include <functional>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/ui/SimpleHintScript.h"

namespace ui {

class ProgressButtonScript : public engine::Component {
public:
    enum class ProgressState : int32_t { Disabled = 0, InProgress = 1, Enabled = 2 };

    float Progress = 0;
    engine::Ref<engine::Image> Image;
    engine::Ref<engine::RawImage> FillImage;
    engine::Ref<engine::Image> JoystickHintImage;
    engine::Ref<engine::Image> BkImage;
    engine::Ref<engine::Image> Frame;
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Text> Text;
    engine::Ref<engine::Animator> Animation;
    bool TriggerShow = true;
    engine::Ref<SimpleHintScript> Hint;
    bool Visible = true;
    // While set the fill stands still (a window is open over the board).
    bool Paused = false;

    static void describe(engine::ComponentFields<ProgressButtonScript>& f);

    // Draws the fill; ignored while the button is not visible.
    void setProgress(float progress, bool enable);
    // Full and clickable, whatever the state.
    void enable();
    ProgressState State() const { return mProgressState; }
    // Every state empties the fill; Disabled also stops clicks. The fill is redrawn by its next step.
    void setState(ProgressState state);
    float Duration() const { return 1.0f / mProgressSpeed; }
    void setDuration(float seconds);
    void show(bool visible);
    bool isVisible() const { return Visible; }
    void setText(std::string_view text);
    void addListener(std::function<void()> action);
    void click();
    void onClick();

protected:
    void start() override;
    void update() override;

private:
    void setUp();

    ProgressState mProgressState = ProgressState::Enabled;
    float mProgressSpeed = 0.1f;
};

} // namespace ui
