/*
 * Runs a button that fills up over a set time and can be pressed once it is full. setDuration()
 * gives the speed, setState(InProgress) starts from zero, and update() adds to Progress each frame
 * until it reaches 1 and the state turns to Enabled. Drawing goes through setProgress(), which
 * also decides whether the button takes presses. The parts are looked up by setUp(), which several
 * methods call first so that they work before start() has run.
 */
#include "game/ui/ProgressButtonScript.h"

#include <algorithm>
#include <cmath>

#include "common/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundManager.h"
#include "game/ui/ButtonParts.h"

namespace ui {

void ProgressButtonScript::describe(engine::ComponentFields<ProgressButtonScript>& f) {
    f.field("Progress", &ProgressButtonScript::Progress)
        .field("TriggerShow", &ProgressButtonScript::TriggerShow)
        .field("Hint", &ProgressButtonScript::Hint);
}

void ProgressButtonScript::setUp() {
    // Image doubles as the sign that the lookup is done. Once it is set, later calls stop here and
    // don't add the click listener again.
    if (Image) return;
    engine::GameObject& self = gameObject();
    Button = ButtonParts::child<engine::Button>(&self, "button");
    engine::Button* button = Button.get();
    engine::GameObject* b = button ? &button->gameObject() : nullptr;
    engine::Image* image = self.getComponent<engine::Image>();
    // The picture may sit on this object or on its button child; this object's own comes first.
    // The fill and the frame below are looked for in the same order.
    if (!image && b) image = b->getComponent<engine::Image>();
    Image = engine::Ref<engine::Image>(image);
    FillImage = ButtonParts::child<engine::RawImage>(&self, "progress_image");
    if (!FillImage) FillImage = ButtonParts::child<engine::RawImage>(b, "progress_image");
    Frame = ButtonParts::child<engine::Image>(&self, "frame");
    if (!Frame) Frame = ButtonParts::child<engine::Image>(b, "frame");
    BkImage = ButtonParts::child<engine::Image>(&self, "buttonbk");
    JoystickHintImage = ButtonParts::child<engine::Image>(&self, "joystick_hint");
    // The hint starts switched off; setProgress() changes only its colour and doesn't switch it
    // on.
    if (engine::Image* j = JoystickHintImage.get()) j->setEnabled(false);
    if (!button) return;
    Text = ButtonParts::child<engine::Text>(b, "text");
    // The button is a child: it may outlive this component, so it holds a handle, not a pointer.
    const engine::Ref<ProgressButtonScript> me(this);
    button->onClick.add([me] {
        if (ProgressButtonScript* s = me.get()) s->onClick();
    });
    engine::EventTrigger* trigger = b->getComponent<engine::EventTrigger>();
    if (!trigger) return;
    engine::Animator* animation = self.getComponent<engine::Animator>();
    // Without an animator on this object or on the button, setUp() ends below with no hover, push
    // or tooltip entries, though the click listener is already in place.
    if (!animation) animation = b->getComponent<engine::Animator>();
    if (!animation) return;
    Animation = engine::Ref<engine::Animator>(animation);
    if (TriggerShow) animation->setTrigger("show");
    // Hover and push only on a button that can be pressed; the tooltip explains it in any state.
    ButtonParts::addPointerEntries(*trigger, Animation, Hint, [me] {
        const ProgressButtonScript* s = me.get();
        return s && s->mProgressState == ProgressState::Enabled;
    });
}

// Progress may come from the described fields: at 1 the button starts pressable, at 0.4 it starts
// two fifths full and barred. A hidden button skips this drawing, as setProgress() returns at
// once.
void ProgressButtonScript::start() {
    setUp();
    if (!Visible) show(false);
    setProgress(Progress, Progress >= 1);
}

// A hidden or paused button stands still and goes on later from the same Progress.
void ProgressButtonScript::update() {
    if (!Visible || Paused || mProgressState != ProgressState::InProgress) return;
    // With a duration of 120 seconds the speed is 1/120, so a frame of 0.06 s adds 0.0005.
    Progress += time().deltaTime() * mProgressSpeed;
    if (Progress < 1) {
        setProgress(Progress, false);
    } else {
        // The last step usually overshoots, so Progress is set to exactly 1. The state changes
        // with it, which ends the counting and lets the pointer effects run.
        Progress = 1;
        mProgressState = ProgressState::Enabled;
        setProgress(1, true);
    }
}

// The enable flag is taken as given and not worked out from progress. While the button is hidden
// the call is dropped whole, and Progress keeps its old value.
void ProgressButtonScript::setProgress(float progress, bool enable) {
    if (!Visible) return;
    setUp();
    Progress = std::clamp(progress, 0.0f, 1.0f);
    engine::Image* image = Image.get();
    if (engine::RawImage* fill = FillImage.get()) {
        engine::RectTransform* fillRect = fill->rectTransform();
        engine::RectTransform* imageRect = image ? image->rectTransform() : nullptr;
        // The fill moves on by whole pixels of the screen: the board's two-minute cool-down
        // grows by less than a pixel a second, and each smaller step would have the whole
        // screen drawn again for nothing one could see.
        float shown = Progress;
        // On a fill 200 pixels wide, 0.5049 is 100.98 pixels, floored to 100 and shown as 0.5. A
        // width below one pixel is left unrounded, which also avoids dividing by zero, and a full
        // bar is shown as exactly 1.
        if (const float pixels = imageRect ? imageRect->screenRect().width : 0; pixels >= 1 && Progress < 1)
            shown = std::floor(Progress * pixels + 1e-3f) / pixels; // a sum of steps may fall just short
        if (fillRect && imageRect) fillRect->setWidth(imageRect->rect().width * shown);
        // The texture is cut to the same share as the width, so the picture is uncovered from the
        // left instead of being squeezed.
        fill->uvRect = engine::Rect{0, 0, shown, 1};
    }
    if (engine::Button* b = Button.get()) b->setInteractable(enable);
    if (engine::Image* j = JoystickHintImage.get()) j->color = engine::Color{1, 1, 1, enable ? 1.0f : 0.5f};
}

void ProgressButtonScript::enable() {
    setUp();
    setProgress(1, true);
}

// Progress returns to 0 whichever state is set, but the fill isn't redrawn here. For InProgress
// the next update() that runs redraws it and bars the button.
void ProgressButtonScript::setState(ProgressState state) {
    mProgressState = state;
    Progress = 0;
    if (state == ProgressState::Disabled)
        if (engine::Button* b = Button.get()) b->setInteractable(false);
    // Takes back the hover look, which would otherwise stay if the pointer was over the button
    // when the state changed.
    if (engine::Animator* a = Animation.get()) a->setBool("over", false);
}

// 120 seconds gives about 0.0083 a second. Zero gives 1e6, so that a frame of 0.016 s adds 16000
// and the bar is full at the next update.
void ProgressButtonScript::setDuration(float seconds) {
    // A zero or negative length would stop the fill for good; it fills at once instead.
    mProgressSpeed = seconds > 0 ? 1.0f / seconds : 1e6f;
}

// Before setUp() has found an Image only the flag is kept, and start() then hides the parts.
void ProgressButtonScript::show(bool visible) {
    if (Image) {
        for (engine::Graphic* g :
             {static_cast<engine::Graphic*>(Image.get()), static_cast<engine::Graphic*>(FillImage.get()),
              static_cast<engine::Graphic*>(Text.get()), static_cast<engine::Graphic*>(Frame.get()),
              static_cast<engine::Graphic*>(BkImage.get())})
            if (g) g->setEnabled(visible);
        // The button's own picture can be a different one from Image, which may belong to this
        // object, so it is switched as well.
        if (engine::Button* b = Button.get())
            if (auto* i = b->gameObject().getComponent<engine::Image>()) i->setEnabled(visible);
        if (engine::Image* j = JoystickHintImage.get()) j->setEnabled(false);
    }
    Visible = visible;
}

void ProgressButtonScript::setText(std::string_view text) {
    setUp();
    if (engine::Text* t = Text.get()) t->setText(text);
}

// May be called before start(): setUp() finds the button first and gives it the click sound ahead
// of this action.
void ProgressButtonScript::addListener(std::function<void()> action) {
    setUp();
    if (engine::Button* b = Button.get()) b->onClick.add(std::move(action));
}

// A click made from code obeys the same bar as the pointer: while the button isn't interactable,
// it is ignored.
void ProgressButtonScript::click() {
    setUp();
    if (engine::Button* b = Button.get(); b && b->isInteractable()) b->click();
}

void ProgressButtonScript::onClick() { audio::SoundManager::playSound("click"); }

} // namespace ui
