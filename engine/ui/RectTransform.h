#pragma once
// Where an interface element sits inside its parent's rectangle: anchors (fractions of the
// parent's rectangle, min and max), a pivot (fraction of its own rectangle), the pivot's
// offset from the anchors and the size beyond what the anchors span. The object's local
// position follows from these, so under a screen-space canvas the world position of an
// element is its place on the screen in pixels (origin at the bottom left).
//
// Code may also move the object itself (setPosition); the next layout pass takes such a move
// into the anchored position, so the element keeps its new place relative to its anchors. An
// element moved to another parent keeps the place it has there (anchored anew).
//
// In a file (the object's own position is ignored; the anchors place it):
//   <component type="RectTransform" anchorMin="0 0" anchorMax="1 0" pivot="0.5 0"
//              anchoredPosition="0 40" sizeDelta="-80 120"/>
#include <array>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    static void describe(ComponentFields<RectTransform>& f);

    // The rectangle in the object's own space (the pivot at the origin). On a canvas's own
    // object it is the canvas's rectangle.
    Rect rect() const;
    Vec2 size() const;
    // The rectangle this one is anchored in: the parent element's, or the canvas's.
    Rect parentRect() const;
    // Gives the rectangle this size along one axis without touching the anchors (the size
    // beyond the anchors' span changes).
    void setSizeWithCurrentAnchors(Axis axis, float size);
    void setWidth(float width) { setSizeWithCurrentAnchors(Axis::Horizontal, width); }
    void setHeight(float height) { setSizeWithCurrentAnchors(Axis::Vertical, height); }

    // The local position the anchors put the pivot at.
    Vec2 layoutPosition() const;
    // Writes the local position from the anchors, first taking a move made by code since the
    // last pass into the anchored position.
    void applyLayout();

    // The corners in the world (screen pixels under a screen-space canvas): bottom left, top
    // left, top right, bottom right, with every scale and turn up the tree applied.
    std::array<Vec2, 4> worldCorners() const;
    // The box round the world corners.
    Rect screenRect() const;
    bool containsScreenPoint(Vec2 screen) const;
    // The point in this element's own space (pivot at the origin); false when the element is
    // squashed flat and no point maps back.
    bool screenPointToLocal(Vec2 screen, Vec2& local) const;
    Vec2 localPointToScreen(Vec2 local) const;

    // The canvas this element is drawn on, or null.
    Canvas* canvas() const;

protected:
    void awake() override { applyLayout(); }

private:
    Vec2 mWritten;
    common::ObjectId mWrittenParent;
    bool mHasWritten = false;
};

} // namespace engine
