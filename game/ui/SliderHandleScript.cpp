/*
 * Passes pointer enter and exit on to the knob's animator as the bool "over"; start() wires this
 * once and does nothing if either component is absent.
 */
#include "game/ui/SliderHandleScript.h"

#include "engine/ui/EventTrigger.h"

namespace ui {

void SliderHandleScript::start() {
    engine::EventTrigger* trigger = gameObject().getComponent<engine::EventTrigger>();
    engine::Animator* animation = gameObject().getComponent<engine::Animator>();
    if (!trigger || !animation) return;
    Animation = engine::Ref<engine::Animator>(animation);
    if (TriggerShow) animation->setTrigger("show");
    // The handlers capture this handle by value instead of the component, and test it at each
    // event because the animator may be gone by then.
    engine::Ref<engine::Animator> a = Animation;
    trigger->add(engine::PointerEventKind::Enter, [a](const engine::PointerEventData&) {
        if (engine::Animator* an = a.get()) an->setBool("over", true);
    });
    trigger->add(engine::PointerEventKind::Exit, [a](const engine::PointerEventData&) {
        if (engine::Animator* an = a.get()) an->setBool("over", false);
    });
}

} // namespace ui
