#pragma once
// A slider knob's look under the pointer: it pops in on "show" and is "over" while the pointer
// is on it, when its object carries a pointer-event trigger list and an animator.
#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ui {

class SliderHandleScript : public engine::Component {
public:
    bool TriggerShow = true;
    engine::Ref<engine::Animator> Animation;

    static void describe(engine::ComponentFields<SliderHandleScript>& f) {
        f.field("TriggerShow", &SliderHandleScript::TriggerShow);
    }

protected:
    void start() override;
};

} // namespace ui
