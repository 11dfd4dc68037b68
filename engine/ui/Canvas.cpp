/*
 * Keeps a list of enabled canvases and fits each root canvas to the screen. onEnable and onDisable
 * maintain the list, inDrawingOrder filters and sorts it, and layoutAll runs applyLayout over the
 * result. Sizes and conversions are worked out on each call from the engine's current screen and
 * the root canvas's scale factor, so they follow a change of screen size.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

uint64_t gNextCanvas = 0;
std::vector<Canvas*>& liveCanvases() {
    static std::vector<Canvas*> live;
    return live;
}

Vec2 screenSize() {
    Engine* e = Engine::current();
    if (!e) return {};
    return {float(e->screen().width), float(e->screen().height)};
}

// Goes top down, so a parent is laid out before its children; objects without a RectTransform are
// still descended through.
void layoutBelow(GameObject& o) {
    for (size_t i = 0; i < o.childCount(); ++i) {
        GameObject* c = o.child(i);
        if (!c || c->isDying()) continue;
        if (auto* rt = c->getComponent<RectTransform>()) rt->applyLayout();
        layoutBelow(*c);
    }
}

} // namespace

Canvas::Canvas() : mCreationOrder(++gNextCanvas) {}

void Canvas::describe(ComponentFields<Canvas>& f) { f.field("sortingOrder", &Canvas::sortingOrder); }

bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject().parent(); o; o = o->parent()) {
        if (o->getComponent<Canvas>()) return false;
    }
    return true;
}

// Walks on past the nearest canvas above, since the last one found is the topmost.
const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const GameObject* o = gameObject().parent(); o; o = o->parent()) {
        if (const Canvas* c = o->getComponent<Canvas>()) root = c;
    }
    return *root;
}

float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    if (const auto* s = root.gameObject().getComponent<CanvasScaler>(); s && s->enabled()) {
        const Vec2 screen = screenSize();
        return s->scaleFactorFor(screen.x, screen.y);
    }
    return 1;
}

Rect Canvas::pixelRect() const {
    const Vec2 s = screenSize();
    return {0, 0, s.x, s.y};
}

Vec2 Canvas::size() const {
    const float k = scaleFactor();
    const Vec2 s = screenSize();
    return k > 0 ? s / k : Vec2{};
}

Rect Canvas::rect() const {
    const Vec2 s = size();
    return {-s.x / 2, -s.y / 2, s.x, s.y};
}

// On a 1920x1080 screen with factor 0.5, pixel (1920, 1080) is (960, 540) from the middle, which
// makes (1920, 1080) units.
Vec2 Canvas::screenToCanvas(Vec2 screen) const {
    const float k = scaleFactor();
    const Vec2 s = screenSize();
    return k > 0 ? (screen - s * 0.5f) / k : Vec2{};
}

Vec2 Canvas::canvasToScreen(Vec2 p) const { return p * scaleFactor() + screenSize() * 0.5f; }

void Canvas::applyLayout() {
    GameObject& go = gameObject();
    if (isRootCanvas()) {
        const float k = scaleFactor();
        const Vec2 s = screenSize();
        go.setPosition(Vec3(s * 0.5f, go.position().z));
        go.setRotation(0);
        GameObject* parent = go.parent();
        const Vec3 ps = parent ? parent->lossyScale() : Vec3::one();
        // Dividing by the parent's world scale leaves the canvas itself at k: with k 1.5 under a
        // parent scaled 2, the local scale is 0.75. A zero parent scale cannot be divided by, so k
        // is used as it is.
        go.setLocalScale({ps.x != 0 ? k / ps.x : k, ps.y != 0 ? k / ps.y : k, 1});
    }
    layoutBelow(go);
}

void Canvas::onEnable() { liveCanvases().push_back(this); }

void Canvas::onDisable() { std::erase(liveCanvases(), this); }

std::vector<Canvas*> Canvas::inDrawingOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : liveCanvases()) {
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    }
    // Creation numbers are unique, so canvases with equal sortingOrder keep one fixed order even
    // after being disabled and enabled again.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->creationOrder() < b->creationOrder();
    });
    return out;
}

void Canvas::layoutAll() {
    for (Canvas* c : inDrawingOrder()) c->applyLayout();
}

} // namespace engine
