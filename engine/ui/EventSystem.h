#pragma once
// Hands the pointer to the interface, once a frame after the starts and before the updates.
// For the mouse (pointer -1) and every finger it finds the topmost element that catches the
// pointer (raycastTarget) on the canvases, front to back, and sends enter and exit as the
// pointer moves between elements, down and up, a click when it goes up over the object it
// went down on, and drags to the object that took the press. An event goes up from the
// element to the first object that handles its kind (see PointerEventHandler). While a
// finger is on the screen the mouse is left alone, so a touch that the system also reports
// as a mouse press counts once.
//
// It also keeps the selected object (the control pressed last; a press outside any control
// clears it) and tells whether a pointer is over the interface, so the game can leave such
// touches to the interface.
#include <map>
#include <vector>

#include "engine/core/InterfaceStage.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class GameObject;
class Graphic;
class Input;

class EventSystem : public InterfaceStage {
public:
    // The engine's event system; null without an engine or before its parts are installed.
    static EventSystem* current();

    // One frame: lays the canvases out, then handles every pointer.
    void process(const Input& input) override;

    // The object of the topmost element under a screen point that catches the pointer.
    GameObject* raycast(Vec2 screen) const;
    Graphic* raycastGraphic(Vec2 screen) const;
    // The mouse is over an element of the interface.
    bool isPointerOverGameObject() const;
    // That pointer is over the interface: a finger that is on the screen now, or -1 the mouse.
    bool isPointerOverGameObject(int pointerId) const;

    GameObject* currentSelectedGameObject() const { return mSelected.get(); }
    // The old selection hears onDeselect, the new one onSelect. A change asked for while
    // those run takes effect right after them.
    void setSelectedGameObject(GameObject* object);
    // A focused input field wants the platform's text input (an on-screen keyboard).
    bool wantsTextInput() const;

    // The object under each pointer now (for tests and tools).
    GameObject* hovered(int pointerId) const;

private:
    struct Pointer {
        Vec2 position;
        Vec2 pressPosition;
        ObjectRef hovered;
        ObjectRef press;
        ObjectRef clickTarget;
        ObjectRef drag;
        bool down = false;
        bool dragging = false;
        bool seen = false;
    };
    void handle(int id, Vec2 position, bool pressed, bool released, bool leaves);
    void hover(Pointer& p, GameObject* hit, PointerEventData& data);
    PointerEventData eventData(int id, const Pointer& p, GameObject* hit, Vec2 delta) const;

    std::map<int, Pointer> mPointers;
    ObjectRef mSelected;
    bool mSelecting = false;
    bool mHasPending = false;
    ObjectRef mPending;
};

} // namespace engine
