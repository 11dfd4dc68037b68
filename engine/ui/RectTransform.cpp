/*
 * Computes an element's rectangle from its parent's, going up the tree until a canvas supplies the
 * first one. Sizes are worked out on demand, but the object's local position changes only in
 * applyLayout. That method remembers the position and parent it last wrote, and so can tell a move
 * made by other code from a change of the parent's size. The screen methods take the resulting
 * rectangle through the object's world transform or back through its inverse.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::describe(ComponentFields<RectTransform>& f) {
    f.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

Rect RectTransform::parentRect() const {
    const GameObject* parent = gameObject().parent();
    if (!parent) {
        if (const Canvas* c = gameObject().getComponent<Canvas>()) return c->rect();
        return {};
    }
    // The parent's RectTransform is asked before its canvas; for a root canvas both lead to the
    // canvas's rectangle.
    if (const auto* rt = parent->getComponent<RectTransform>()) return rt->rect();
    if (const Canvas* c = parent->getComponent<Canvas>()) return c->rect();
    return {};
}

Vec2 RectTransform::size() const {
    if (const Canvas* c = gameObject().getComponent<Canvas>(); c && c->isRootCanvas()) return c->size();
    const Rect p = parentRect();
    // Anchors 0 to 1 in a parent 800 wide with a sizeDelta.x of -80 give a width of 720.
    return {(anchorMax.x - anchorMin.x) * p.width + sizeDelta.x, (anchorMax.y - anchorMin.y) * p.height + sizeDelta.y};
}

Rect RectTransform::rect() const {
    if (const Canvas* c = gameObject().getComponent<Canvas>(); c && c->isRootCanvas()) return c->rect();
    const Vec2 s = size();
    // Placed so that the pivot falls on the origin: a width of 100 with pivot.x 0.5 starts at -50.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// Solves the sum in size() for sizeDelta: to be 500 wide with anchors 0 to 0.5 in a parent of 800,
// sizeDelta.x becomes 100. The result holds for the parent's present size; with spread anchors the
// width changes when the parent does.
void RectTransform::setSizeWithCurrentAnchors(Axis axis, float value) {
    const Rect p = parentRect();
    if (axis == Axis::Horizontal) {
        sizeDelta.x = value - (anchorMax.x - anchorMin.x) * p.width;
    } else {
        sizeDelta.y = value - (anchorMax.y - anchorMin.y) * p.height;
    }
}

Vec2 RectTransform::layoutPosition() const {
    const Rect p = parentRect();
    const float minX = p.x + anchorMin.x * p.width, maxX = p.x + anchorMax.x * p.width;
    const float minY = p.y + anchorMin.y * p.height, maxY = p.y + anchorMax.y * p.height;
    // The pivot sits at its own fraction of the anchors' span, then the anchored offset.
    return {minX + (maxX - minX) * pivot.x + anchoredPosition.x, minY + (maxY - minY) * pivot.y + anchoredPosition.y};
}

// When only the parent's rectangle has changed, the local position still equals mWritten, so
// anchoredPosition stays and the element follows its anchors. On the first pass nothing has been
// written yet, and the object's own position is overwritten.
void RectTransform::applyLayout() {
    GameObject& go = gameObject();
    // A root canvas is placed by the canvas itself.
    if (const Canvas* c = go.getComponent<Canvas>(); c && c->isRootCanvas()) return;
    const Vec3 local = go.localPosition();
    const common::ObjectId parent = go.parent() ? go.parent()->id() : common::ObjectId{};
    if (mHasWritten && parent != mWrittenParent) {
        // Reparented: anchored anew where the object now stands in its new parent.
        const Vec2 at = layoutPosition();
        // layoutPosition already uses the new parent, so adding the difference makes the target
        // below come out at the present local position.
        anchoredPosition += Vec2{local.x - at.x, local.y - at.y};
    } else if (mHasWritten && (local.x != mWritten.x || local.y != mWritten.y)) {
        // Written at x 100 and found at 130, the element gains 30 in anchoredPosition.x. Without
        // this the write below would undo the move.
        anchoredPosition += Vec2{local.x - mWritten.x, local.y - mWritten.y};
    }
    // Computed again because anchoredPosition may just have changed. The object's z is left as it
    // was.
    const Vec2 target = layoutPosition();
    go.setLocalPosition(Vec3(target, local.z));
    mWritten = target;
    mWrittenParent = parent;
    mHasWritten = true;
}

std::array<Vec2, 4> RectTransform::worldCorners() const {
    const Rect r = rect();
    const Affine m = gameObject().localToWorld();
    return {m.apply(Vec2{r.x, r.y}), m.apply(Vec2{r.x, r.y + r.height}), m.apply(Vec2{r.x + r.width, r.y + r.height}),
            m.apply(Vec2{r.x + r.width, r.y})};
}

Rect RectTransform::screenRect() const {
    const auto c = worldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // A turned or mirrored element can have any corner at the extreme, so all four are compared.
    for (const Vec2 p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::screenPointToLocal(Vec2 screen, Vec2& local) const {
    const Affine m = gameObject().localToWorld();
    const float det = m.a * m.d - m.b * m.c;
    // A scale of zero on an axis makes the determinant 0 and leaves no inverse. local is untouched
    // when this returns false.
    if (std::fabs(det) < 1e-12f) return false;
    local = m.inverse().apply(screen);
    return true;
}

Vec2 RectTransform::localPointToScreen(Vec2 local) const { return gameObject().localToWorld().apply(local); }

bool RectTransform::containsScreenPoint(Vec2 screen) const {
    Vec2 local;
    // Testing in the element's own space keeps the hit exact for turned elements, where screenRect
    // would be too large.
    if (!screenPointToLocal(screen, local)) return false;
    return rect().contains(local);
}

Canvas* RectTransform::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

} // namespace engine
