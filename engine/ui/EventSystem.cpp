/*
 * Turns the touches and mouse state of a frame into pointer events on scene objects. process lays
 * the canvases out, then calls handle for each touch, or for the mouse when there are none; handle
 * finds the topmost graphic, updates the hover, and then deals with press or drag, release and
 * leaving in that order. What must last between frames sits in one Pointer record per id, whose
 * targets are held as references because handlers run in between and may change the scene. The
 * selection is shared by all pointers, and a press handled here can only clear it.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// The live components of an object that take this kind of event.
std::vector<Ref<Component>> handlersOn(const GameObject& o, PointerEventKind kind) {
    std::vector<Ref<Component>> out;
    if (o.isDying() || !o.activeInHierarchy()) return out;
    for (const auto& c : o.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (const auto* h = dynamic_cast<const PointerEventHandler*>(c.get()); h && h->handlesPointer(kind))
            out.emplace_back(c.get());
    }
    return out;
}

// The first object from here up that takes this kind of event.
GameObject* handlerObject(GameObject* from, PointerEventKind kind) {
    for (GameObject* o = from; o; o = o->parent()) {
        if (!handlersOn(*o, kind).empty()) return o;
    }
    return nullptr;
}

void sendTo(GameObject* o, PointerEventKind kind, const PointerEventData& data) {
    if (!o) return;
    for (const Ref<Component>& ref : handlersOn(*o, kind)) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue; // an earlier handler turned it off
        // The kind is asked again because an earlier handler may have changed what this component
        // takes.
        if (auto* h = dynamic_cast<PointerEventHandler*>(c); h && h->handlesPointer(kind))
            h->onPointerEvent(kind, data);
    }
}

// Searches depth first from the last child back, so the first hit is the element drawn on top. An
// inactive or dying object hides its whole subtree from the pointer.
Graphic* hitIn(GameObject& o, Vec2 screen) {
    if (o.isDying() || !o.activeInHierarchy()) return nullptr;
    // Later children draw over earlier ones, and every child over its parent.
    for (size_t i = o.childCount(); i-- > 0;) {
        if (GameObject* c = o.child(i)) {
            if (Graphic* g = hitIn(*c, screen)) return g;
        }
    }
    for (Graphic* g : o.getComponents<Graphic>()) {
        if (g->raycast(screen)) return g;
    }
    return nullptr;
}

std::vector<GameObject*> chainUp(GameObject* o) {
    std::vector<GameObject*> out;
    for (; o; o = o->parent()) out.push_back(o);
    return out;
}

} // namespace

EventSystem* EventSystem::current() {
    Engine* e = Engine::current();
    return e ? dynamic_cast<EventSystem*>(e->interfaceStage()) : nullptr;
}

Graphic* EventSystem::raycastGraphic(Vec2 screen) const {
    const std::vector<Canvas*> canvases = Canvas::inDrawingOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (Graphic* g = hitIn((*it)->gameObject(), screen)) return g;
    }
    return nullptr;
}

GameObject* EventSystem::raycast(Vec2 screen) const {
    Graphic* g = raycastGraphic(screen);
    return g ? &g->gameObject() : nullptr;
}

bool EventSystem::isPointerOverGameObject() const { return isPointerOverGameObject(PointerEventData::MOUSE); }

bool EventSystem::isPointerOverGameObject(int pointerId) const {
    Engine* e = Engine::current();
    if (!e) return false;
    const Input& in = e->input();
    if (pointerId == PointerEventData::MOUSE) return in.mousePresent() && raycast(in.mousePosition()) != nullptr;
    for (const Touch& t : in.touches()) {
        if (t.fingerId == pointerId) return raycast(t.position) != nullptr;
    }
    return false;
}

GameObject* EventSystem::hovered(int pointerId) const {
    const auto it = mPointers.find(pointerId);
    return it == mPointers.end() ? nullptr : it->second.hovered.get();
}

void EventSystem::setSelectedGameObject(GameObject* object) {
    // Reached when onSelect or onDeselect asks for another selection. The request is only stored,
    // and when several arrive the last one wins.
    if (mSelecting) {
        mPending = ObjectRef(object);
        mHasPending = true;
        return;
    }
    if (object == mSelected.get()) return;
    mSelecting = true;
    GameObject* old = mSelected.get();
    mSelected = ObjectRef(object);
    if (old) {
        for (Selectable* s : old->getComponents<Selectable>()) s->onDeselect();
    }
    if (GameObject* now = mSelected.get()) {
        for (Selectable* s : now->getComponents<Selectable>()) s->onSelect();
    }
    mSelecting = false;
    if (mHasPending) {
        // The flag and the reference are cleared before the call below, since that call runs
        // handlers which may store a new request.
        mHasPending = false;
        GameObject* next = mPending.get();
        mPending.reset();
        setSelectedGameObject(next);
    }
}

bool EventSystem::wantsTextInput() const {
    const GameObject* o = mSelected.get();
    if (!o) return false;
    const InputField* f = o->getComponent<InputField>();
    return f && f->isFocused();
}

PointerEventData EventSystem::eventData(int id, const Pointer& p, GameObject* hit, Vec2 delta) const {
    PointerEventData d;
    d.pointerId = id;
    d.position = p.position;
    d.pressPosition = p.pressPosition;
    d.delta = delta;
    d.hit = ObjectRef(hit);
    d.pointerPress = p.press;
    return d;
}

void EventSystem::hover(Pointer& p, GameObject* hit, PointerEventData& data) {
    GameObject* old = p.hovered.get();
    if (old == hit) return;
    // Both chains run from the element up to the root. Moving between two buttons of one panel,
    // the old button hears Exit and the new one Enter, and both loops stop at the panel, which
    // holds them both.
    const std::vector<GameObject*> oldChain = chainUp(old), newChain = chainUp(hit);
    // Objects that hold both the old and the new element hear neither exit nor enter.
    auto shared = [](const std::vector<GameObject*>& chain, GameObject* o) {
        return std::find(chain.begin(), chain.end(), o) != chain.end();
    };
    // Stored before any event goes out, so a handler that asks hovered() already gets the new
    // element.
    p.hovered = ObjectRef(hit);
    for (GameObject* o : oldChain) {
        if (shared(newChain, o)) break;
        sendTo(o, PointerEventKind::Exit, data);
    }
    for (GameObject* o : newChain) {
        if (shared(oldChain, o)) break;
        sendTo(o, PointerEventKind::Enter, data);
    }
}

void EventSystem::handle(int id, Vec2 position, bool pressed, bool released, bool leaves) {
    Pointer& p = mPointers[id];
    // A pointer's first frame has no earlier position, so its delta is zero rather than a jump
    // from the origin.
    const Vec2 delta = p.seen ? position - p.position : Vec2{};
    p.position = position;
    p.seen = true;
    GameObject* hit = raycast(position);
    PointerEventData data = eventData(id, p, hit, delta);
    hover(p, hit, data);

    if (pressed) {
        p.down = true;
        p.dragging = false;
        p.pressPosition = position;
        // data was built before the press was recorded, so its press position and, below, its
        // press target are brought up to date by hand.
        data.pressPosition = position;
        GameObject* selectable = nullptr;
        for (GameObject* o = hit; o && !selectable; o = o->parent()) {
            if (o->getComponent<Selectable>()) selectable = o;
        }
        // A press on another control, or on none (selectable is then null), deselects the current
        // one. A press inside the selected control keeps it.
        if (selectable != mSelected.get()) setSelectedGameObject(nullptr);
        GameObject* downTarget = handlerObject(hit, PointerEventKind::Down);
        p.press = ObjectRef(downTarget);
        data.pointerPress = p.press;
        // Click and drag targets are fixed at the press, each looked up for its own kind, so they
        // can be other objects than the one that gets Down.
        p.clickTarget = ObjectRef(handlerObject(hit, PointerEventKind::Click));
        p.drag = ObjectRef(handlerObject(hit, PointerEventKind::Drag));
        sendTo(downTarget, PointerEventKind::Down, data);
    } else if (p.down && (delta.x != 0 || delta.y != 0)) {
        if (GameObject* drag = p.drag.get()) {
            // The first movement while down starts the drag, with no distance threshold, and that
            // same frame sends both BeginDrag and Drag.
            if (!p.dragging) {
                p.dragging = true;
                sendTo(drag, PointerEventKind::BeginDrag, data);
            }
            sendTo(drag, PointerEventKind::Drag, data);
        }
    }

    if (released && p.down) {
        p.down = false;
        sendTo(p.press.get(), PointerEventKind::Up, data);
        // The ray is cast again because the Up handlers may have moved or hidden elements. Handler
        // objects are compared, not graphics, so pressing a button's label and releasing on its
        // icon still clicks the button when it is the one that takes clicks.
        GameObject* clickHere = handlerObject(raycast(position), PointerEventKind::Click);
        if (clickHere && clickHere == p.clickTarget.get()) sendTo(clickHere, PointerEventKind::Click, data);
        if (p.dragging) sendTo(p.drag.get(), PointerEventKind::EndDrag, data);
        p.dragging = false;
        p.press.reset();
        p.clickTarget.reset();
        p.drag.reset();
    }
    if (leaves) {
        PointerEventData gone = eventData(id, p, nullptr, Vec2{});
        hover(p, nullptr, gone);
        mPointers.erase(id);
    }
}

void EventSystem::process(const Input& in) {
    // Hit tests read the elements' rectangles, so the layout has to come before any pointer is
    // handled.
    Canvas::layoutAll();
    bool fingers = false;
    std::vector<int> present;
    for (const Touch& t : in.touches()) {
        fingers = true;
        present.push_back(t.fingerId);
        const bool ends = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
        handle(t.fingerId, t.position, t.phase == TouchPhase::Began, ends, ends);
    }
    // A finger that vanished without an end (the window lost focus) leaves as well.
    std::vector<int> stale;
    // The ids are collected first because erasing from the map inside this loop would invalidate
    // its iterator.
    for (const auto& [id, p] : mPointers) {
        if (id != PointerEventData::MOUSE && std::find(present.begin(), present.end(), id) == present.end())
            stale.push_back(id);
    }
    for (const int id : stale) {
        Pointer& p = mPointers[id];
        PointerEventData gone = eventData(id, p, nullptr, Vec2{});
        if (p.down) sendTo(p.press.get(), PointerEventKind::Up, gone);
        hover(p, nullptr, gone);
        mPointers.erase(id);
    }
    if (!fingers && in.mousePresent()) {
        handle(PointerEventData::MOUSE, in.mousePosition(), in.mouseButtonDown(0), in.mouseButtonUp(0), false);
    }
}

} // namespace engine
