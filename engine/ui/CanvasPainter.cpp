/*
 * Draws the shown graphics of the root canvases, and hashes the same walk into a signature. Both
 * go in drawing order, parents before children, so later graphics land on top.
 */
#include "engine/ui/CanvasPainter.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {
namespace {

template <class Fn>
void walkShown(GameObject& o, const Fn& fn) {
    if (o.isDying() || !o.activeInHierarchy()) return;
    for (Graphic* g : o.getComponents<Graphic>()) {
        if (g->isShown()) fn(*g);
    }
    for (size_t i = 0; i < o.childCount(); ++i) {
        if (GameObject* c = o.child(i)) walkShown(*c, fn);
    }
}

} // namespace

void CanvasPainter::paint() {
    Engine* e = Engine::current();
    if (!e || e->screen().width <= 0) return;
    Canvas::layoutAll();
    // The last value is output pixels per screen pixel, 2560 over 1280 giving 2; the width check
    // above keeps the divisor positive.
    UiDrawContext ctx{mRenderer, float(mRenderer.outputHeight()),
                      float(mRenderer.outputWidth()) / float(e->screen().width)};
    for (Canvas* c : Canvas::inDrawingOrder()) {
        walkShown(c->gameObject(), [&](Graphic& g) { g.draw(ctx); });
    }
}

// Unlike paint, this runs no layout first and hashes the graphics as they stand.
uint64_t CanvasPainter::signature() const {
    uint64_t h = 1469598103934665603ull;
    for (Canvas* c : Canvas::inDrawingOrder()) {
        h = (h ^ c->creationOrder()) * 1099511628211ull;
        walkShown(c->gameObject(), [&](const Graphic& g) { g.hashInto(h); });
    }
    return h;
}

} // namespace engine
