/*
 * Keeps the shared list of enabled drawables and sorts a copy of it for painting. Membership
 * follows onEnable and onDisable, so a subclass overriding either must call the base version too.
 */
#include "engine/present/Drawable.h"

#include <algorithm>

#include "engine/physics/LiveList.h"
#include "engine/scene/SequenceTask.h" // the base constructor needs it complete

namespace engine {
namespace {
LiveList<Drawable>& live() {
    static LiveList<Drawable> list;
    return list;
}
uint64_t gCreated = 0;
} // namespace

render::Color toRenderColor(const Color& c) { return {c.r, c.g, c.b, c.a}; }

Drawable::Drawable() : mCreationOrder(++gCreated) {}

void Drawable::onEnable() { live().add(*this); }
void Drawable::onDisable() { live().remove(*this); }

std::vector<Drawable*> Drawable::inDrawingOrder() {
    std::vector<Drawable*> all = live().items();
    std::sort(all.begin(), all.end(), [](const Drawable* a, const Drawable* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // Creation numbers are unique, so equal sorting orders still give the same sequence every
        // frame.
        return a->mCreationOrder < b->mCreationOrder;
    });
    return all;
}

} // namespace engine
