#pragma once
// The base of every component that shows something in the world (sprites, texts, meshes,
// particles). The world painter draws the active, enabled ones by sortingOrder, and in the
// order they were created where the orders are equal, through the main camera.
#include <cstdint>
#include <vector>

#include "engine/present/DrawContext.h"
#include "engine/present/FrameSignature.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace engine {

class Drawable : public Component {
public:
    Drawable();
    int sortingOrder = 0;

    // Later-made drawables of the same order draw over earlier ones.
    uint64_t creationOrder() const { return mCreationOrder; }

    virtual void draw(DrawContext& ctx) = 0;
    // Adds everything that decides how it looks (placement, picture, colour, text...).
    virtual void addToSignature(FrameSignature& sig) const = 0;
    // Changes every frame by itself (a running particle system): always redrawn.
    virtual bool animating() const { return false; }

    // The active and enabled drawables in drawing order.
    static std::vector<Drawable*> inDrawingOrder();

protected:
    void onEnable() override;
    void onDisable() override;
    template <class T>
    static void describeBase(ComponentFields<T>& f) {
        f.field("sortingOrder", &Drawable::sortingOrder);
    }

private:
    uint64_t mCreationOrder;
};

} // namespace engine
