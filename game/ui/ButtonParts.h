#pragma once
// Lookups shared by the button groups: a component on a named child, and the pointer entries
// that drive a group's hover and click animation and its tooltip.
#include <functional>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class EventTrigger;
} // namespace engine

namespace ui {

class SimpleHintScript;

class ButtonParts {
public:
    template <class T>
    static engine::Ref<T> child(const engine::GameObject* parent, std::string_view name) {
        engine::GameObject* o = parent ? parent->findChild(name) : nullptr;
        return engine::Ref<T>(o ? o->getComponent<T>() : nullptr);
    }

    // Appends enter (bool "over" on, tooltip shown), exit ("over" off, tooltip hidden) and
    // click (trigger "click", tooltip hidden). animate says whether the animation may react
    // now; the tooltip reacts in any case.
    static void addPointerEntries(engine::EventTrigger& trigger, engine::Ref<engine::Animator> animation,
                                  engine::Ref<SimpleHintScript> hint, std::function<bool()> animate);
};

} // namespace ui
