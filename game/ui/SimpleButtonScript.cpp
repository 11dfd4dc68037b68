/*
 * Drives a group of button layers as one control. setUp() finds the parts and wires the click
 * sound and pointer animations; start() and the public operations, apart from onClick(), run it
 * first, so they work in any order. Clicks, real or from click(), go through the child button's
 * onClick list, where the sound comes first and added listeners follow.
 */
#include "game/ui/SimpleButtonScript.h"

#include "common/Log.h"
#include "engine/ui/EventTrigger.h"
#include "game/audio/SoundManager.h"
#include "game/ui/ButtonParts.h"

namespace ui {

void SimpleButtonScript::describe(engine::ComponentFields<SimpleButtonScript>& f) {
    f.field("TriggerShow", &SimpleButtonScript::TriggerShow)
        .field("Hint", &SimpleButtonScript::Hint)
        .field("ClickSoundOn", &SimpleButtonScript::ClickSoundOn);
}

void SimpleButtonScript::setUp() {
    // A set Button marks the work as done, so the handlers are added once. While the child
    // "button" is missing, each call searches again.
    if (Button) return;
    engine::GameObject& self = gameObject();
    Button = ButtonParts::child<engine::Button>(&self, "button");
    engine::Button* button = Button.get();
    if (!button) return;
    engine::GameObject& b = button->gameObject();
    ButtonImage = engine::Ref<engine::Image>(b.getComponent<engine::Image>());
    Image = engine::Ref<engine::Image>(self.getComponent<engine::Image>());
    FrameImage = ButtonParts::child<engine::Image>(&self, "frame");
    BkImage = ButtonParts::child<engine::Image>(&self, "buttonbk");
    JoystickHintImage = ButtonParts::child<engine::Image>(&self, "joystick_hint");
    if (engine::Image* j = JoystickHintImage.get()) j->setEnabled(false);
    Text = ButtonParts::child<engine::Text>(&b, "text");
    // The button is a child: it may outlive this component, so it holds a handle, not a pointer.
    button->onClick.add([self = engine::Ref<SimpleButtonScript>(this)] {
        if (SimpleButtonScript* s = self.get()) s->onClick();
    });
    // From here on only the animation is concerned. Without a trigger list or an animator the
    // button still clicks, and Animation stays empty.
    engine::EventTrigger* trigger = b.getComponent<engine::EventTrigger>();
    if (!trigger) return;
    engine::Animator* animation = self.getComponent<engine::Animator>();
    // The animator on the group's root wins; the button's own is the fallback.
    if (!animation) animation = b.getComponent<engine::Animator>();
    if (!animation) return;
    Animation = engine::Ref<engine::Animator>(animation);
    if (TriggerShow) animation->setTrigger("show");
    ButtonParts::addPointerEntries(*trigger, Animation, Hint, [] { return true; });
}

void SimpleButtonScript::addListener(std::function<void()> action) {
    // Must precede the add: setUp() registers the click sound, and that order puts it ahead of the
    // new action.
    setUp();
    if (engine::Button* b = Button.get()) b->onClick.add(std::move(action));
}

void SimpleButtonScript::setText(std::string_view text) {
    setUp();
    if (engine::Text* t = Text.get()) t->setText(text);
}

void SimpleButtonScript::setButtonSprite(std::string_view sprite) {
    setUp();
    if (engine::Image* i = ButtonImage.get()) i->setPicture(sprite);
}

// Also sets whether the button takes clicks. setEnabled() writes the same flag, so the later of
// the two calls decides it.
void SimpleButtonScript::setVisible(bool visible) {
    setUp();
    if (engine::Image* i = Image.get()) i->setEnabled(visible);
    if (engine::Button* b = Button.get()) {
        b->setInteractable(visible);
        if (engine::Image* i = ButtonImage.get()) i->setEnabled(visible);
        // The icon is optional and not kept in a field, so it is looked up on each call.
        if (auto icon = ButtonParts::child<engine::Image>(&b->gameObject(), "image"); icon) icon->setEnabled(visible);
    }
    for (engine::Graphic* g :
         {static_cast<engine::Graphic*>(Text.get()), static_cast<engine::Graphic*>(FrameImage.get()),
          static_cast<engine::Graphic*>(BkImage.get())})
        if (g) g->setEnabled(visible);
    // The joystick hint stays off even when the group is shown.
    if (engine::Image* j = JoystickHintImage.get()) j->setEnabled(false);
}

void SimpleButtonScript::setEnabled(bool enabled) {
    setUp();
    if (engine::Button* b = Button.get()) b->setInteractable(enabled);
    const float grey = enabled ? 1.0f : 0.5f;
    // Replaces the whole colour of the group's own image, so an earlier tint or alpha in it is
    // lost. The button's image and the label are not greyed here.
    if (engine::Image* i = Image.get()) i->color = engine::Color{grey, grey, grey, 1};
}

void SimpleButtonScript::setAplha(float alpha) {
    setUp();
    for (engine::Graphic* g :
         {static_cast<engine::Graphic*>(Image.get()), static_cast<engine::Graphic*>(FrameImage.get()),
          static_cast<engine::Graphic*>(Text.get()), static_cast<engine::Graphic*>(BkImage.get())})
        if (g) g->setAlpha(alpha);
}

void SimpleButtonScript::click() {
    setUp();
    // The check is made here so that a call from code obeys the same disabled state as a press.
    if (engine::Button* b = Button.get(); b && b->isInteractable()) b->click();
}

void SimpleButtonScript::onClick() {
    if (ClickSoundOn) audio::SoundManager::playSound("click");
}

} // namespace ui
