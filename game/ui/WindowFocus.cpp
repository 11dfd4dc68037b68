/*
 * Keeps one control of a panel focused and turns keys into focus changes, slider steps, clicks and
 * toggles. attach() names the panel and clears the old focus; from then on move() and press()
 * start from Focused(), and each change of focus goes through focus(), so that the hover look and
 * the event system's selection follow it. The panel and the focused object are held as references
 * and tested for null at each use. The list of controls is built afresh for each move, so no index
 * may be kept between two keys.
 */
#include "game/ui/WindowFocus.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/ui/SimpleButtonScript.h"
#include "game/ui/SliderListenerScript.h"
#include "game/ui/StickMap.h"

namespace ui {
namespace {

// The middle of the control's screen rectangle; an object without a RectTransform gives its own
// position instead.
engine::Vec2 centreOf(const engine::GameObject& o) {
    const auto* rt = o.getComponent<engine::RectTransform>();
    if (!rt) return {o.position().x, o.position().y};
    const engine::Rect r = rt->screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// The button group a button belongs to (its parent carries the SimpleButtonScript).
SimpleButtonScript* groupOf(engine::GameObject& o) {
    engine::GameObject* parent = o.parent();
    return parent ? parent->getComponent<SimpleButtonScript>() : nullptr;
}

// The look has two parts: the control's own keyboard focus and, for a button in a group, the
// "over" flag of the group's animator. Null is accepted, so callers can pass an empty focus.
void showFocus(engine::GameObject* o, bool focused) {
    if (!o) return;
    if (auto* s = o->getComponent<engine::Selectable>()) s->setKeyboardFocus(focused);
    if (SimpleButtonScript* g = groupOf(*o))
        if (engine::Animator* a = g->Animation.get()) a->setBool("over", focused);
}

} // namespace

void WindowFocus::attach(engine::GameObject* panel, std::string confirmingButton) {
    // Must come before the reset below, which drops the reference needed to take the hover look
    // off.
    showFocus(mFocused.get(), false);
    mPanel = engine::ObjectRef(panel);
    mFocused.reset();
    mConfirming = std::move(confirmingButton);
}

engine::GameObject* WindowFocus::Focused() const {
    engine::GameObject* o = mFocused.get();
    engine::GameObject* panel = mPanel.get();
    // A hidden control counts as no focus, though mFocused still refers to it. Whether it is
    // interactable is not asked here; press() checks that itself.
    if (!o || !panel || !o->activeInHierarchy()) return nullptr;
    return o;
}

std::vector<engine::Selectable*> WindowFocus::controls() const {
    std::vector<engine::Selectable*> out;
    engine::GameObject* panel = mPanel.get();
    if (!panel) return out;
    // The order found here is the order Next and Previous follow.
    for (engine::Selectable* s : panel->getComponentsInChildren<engine::Selectable>())
        if (s->isInteractable()) out.push_back(s);
    return out;
}

bool WindowFocus::editing() const {
    engine::GameObject* panel = mPanel.get();
    if (!panel) return false;
    for (const engine::InputField* f : panel->getComponentsInChildren<engine::InputField>())
        if (f->isFocused()) return true;
    return false;
}

void WindowFocus::focus(engine::GameObject* control) {
    engine::GameObject* old = mFocused.get();
    // Focusing the same control again changes nothing, so a text field is not activated a second
    // time.
    if (old == control) return;
    showFocus(old, false);
    mFocused = engine::ObjectRef(control);
    showFocus(control, true);
    engine::EventSystem* es = engine::EventSystem::current();
    // Clearing the focus ends here and leaves the event system's selection as it was.
    if (!control) return;
    if (auto* field = control->getComponent<engine::InputField>()) {
        field->activateInputField();
    } else if (es) {
        // A text field that had the keyboard ends its edit here, as on a click elsewhere.
        es->setSelectedGameObject(control);
    }
}

void WindowFocus::move(Move m) {
    const std::vector<engine::Selectable*> all = controls();
    if (all.empty()) return;
    engine::GameObject* current = Focused();
    // Finds nothing when there is no focus, and also when the focused control can no longer be
    // used and so is not in the list.
    const auto at =
        std::find_if(all.begin(), all.end(), [&](engine::Selectable* s) { return &s->gameObject() == current; });
    if (m == Move::Next || m == Move::Previous || at == all.end()) {
        // Without a starting place every move, the arrows included, goes to the first control, and
        // Previous to the last.
        if (at == all.end()) {
            focus(&(m == Move::Previous ? all.back() : all.front())->gameObject());
            return;
        }
        const auto n = std::ptrdiff_t(all.size());
        // Adding n - 1 instead of subtracting 1 keeps the remainder from going negative: of 4
        // controls, Previous from 0 gives 3 % 4 = 3, and Next from 3 gives 4 % 4 = 0.
        const std::ptrdiff_t i = ((at - all.begin()) + (m == Move::Next ? 1 : n - 1)) % n;
        focus(&all[size_t(i)]->gameObject());
        return;
    }
    if ((m == Move::Left || m == Move::Right) && current->getComponent<engine::Slider>()) {
        nudgeSlider(*current, m == Move::Right ? SLIDERSTEP : -SLIDERSTEP);
        return;
    }
    // Screen places, y up: the same weighting a stick uses on the map.
    std::vector<std::pair<std::string, engine::Vec2>> points;
    // Each node is named by its index in the list, so the name of the node found below leads back
    // to its control.
    for (size_t i = 0; i < all.size(); ++i) points.emplace_back(std::to_string(i), centreOf(all[i]->gameObject()));
    StickMap map;
    map.initNodes(points);
    const engine::Vec2 dir = m == Move::Left    ? engine::Vec2{-1, 0}
                             : m == Move::Right ? engine::Vec2{1, 0}
                             : m == Move::Up    ? engine::Vec2{0, 1}
                                                : engine::Vec2{0, -1};
    map.SelectedNode = map.getNode(std::to_string(at - all.begin()));
    // With no control in that direction the focus stays where it is.
    if (const StickMap::Node* n = map.stickNoNeighbor(dir)) focus(&all[size_t(std::stoi(n->Name))]->gameObject());
}

void WindowFocus::nudgeSlider(engine::GameObject& o, float step) {
    auto* slider = o.getComponent<engine::Slider>();
    if (!slider) return;
    // The step is a share of the range: on a slider from 0 to 50, 0.1 moves by 5, and from 48 the
    // result 53 is clamped to 50.
    const float span = slider->maxValue - slider->minValue;
    const float v = std::clamp(slider->value + step * span, slider->minValue, slider->maxValue);
    // A key press is a whole drag: the loop sound's start and stop, and the save at its end.
    auto* listener = o.getComponent<SliderListenerScript>();
    if (listener) listener->BeginDrag(slider->value);
    slider->setValue(v);
    // Reads the value back from the slider, so the listener gets what the slider holds after the
    // change.
    if (listener) listener->EndDrag(slider->value);
}

bool WindowFocus::press(bool confirm) {
    engine::GameObject* o = Focused();
    // Only Enter falls back to the confirming button; a hidden one is not pressed.
    if (!o && confirm && !mConfirming.empty()) {
        engine::GameObject* panel = mPanel.get();
        engine::GameObject* group = panel ? panel->find(mConfirming) : nullptr;
        o = group ? group->findChild("button") : nullptr;
        if (o && !o->activeInHierarchy()) o = nullptr;
    }
    if (!o) return false;
    // Windows that ask which control was pressed read the selection, as after a click.
    if (engine::EventSystem* es = engine::EventSystem::current()) es->setSelectedGameObject(o);
    if (auto* b = o->getComponent<engine::Button>()) {
        if (!b->isInteractable()) return false;
        // A button in a group is clicked through the group and otherwise directly, never both.
        if (SimpleButtonScript* g = groupOf(*o)) {
            g->click();
        } else {
            b->click();
        }
        return true;
    }
    if (auto* t = o->getComponent<engine::Toggle>()) {
        if (!t->isInteractable()) return false;
        t->setIsOn(!t->isOn);
        return true;
    }
    // Other controls, such as sliders and text fields, report that nothing was pressed.
    return false;
}

} // namespace ui
