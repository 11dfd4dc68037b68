/*
 * Ties a button's pointer events to its hover and click animation and its tooltip.
 */
#include "game/ui/ButtonParts.h"

#include "engine/anim/Animator.h"
#include "engine/ui/EventTrigger.h"
#include "game/ui/SimpleHintScript.h"

namespace ui {

void ButtonParts::addPointerEntries(engine::EventTrigger& trigger, engine::Ref<engine::Animator> animation,
                                    engine::Ref<SimpleHintScript> hint, std::function<bool()> animate) {
    using Kind = engine::PointerEventKind;
    // The handlers outlive this call, so they hold copies of the refs and of animate. The refs are
    // resolved at each event, and a missing animator or tooltip is skipped. animate is also asked
    // at each event, and must be callable when there is an animator.
    trigger.add(Kind::Enter, [animation, hint, animate](const engine::PointerEventData&) {
        if (engine::Animator* a = animation.get(); a && animate()) a->setBool("over", true);
        if (SimpleHintScript* h = hint.get()) h->show();
    });
    trigger.add(Kind::Exit, [animation, hint, animate](const engine::PointerEventData&) {
        if (engine::Animator* a = animation.get(); a && animate()) a->setBool("over", false);
        if (SimpleHintScript* h = hint.get()) h->hide();
    });
    trigger.add(Kind::Click, [animation, hint, animate](const engine::PointerEventData&) {
        if (engine::Animator* a = animation.get(); a && animate()) a->setTrigger("click");
        if (SimpleHintScript* h = hint.get()) h->hide();
    });
}

} // namespace ui
