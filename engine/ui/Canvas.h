#pragma once
// A screen-space canvas: the root of a tree of interface elements drawn over the world. The
// canvas object stands at the middle of the screen, scaled by the canvas scaler's factor, so
// its children are laid out in canvas units and their world positions are screen pixels.
// Canvases draw by sortingOrder (ties in the order they were made): the kept-alive
// "CanvasTop" (order 1) draws above a scene's "Canvas" (order 0). Inside a canvas, children
// draw over their parents and later siblings over earlier ones.
//
// A canvas under another canvas is part of that canvas (its sortingOrder is not used).
//
// In a file:
//   <object name="Canvas">
//     <component type="Canvas" sortingOrder="0"/>
//     <component type="CanvasScaler" uiScaleMode="1" referenceResolution="1920 1080"/>
//   </object>
#include <cstdint>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace engine {

class Canvas : public Component {
public:
    Canvas();
    int sortingOrder = 0;

    static void describe(ComponentFields<Canvas>& f);

    // No canvas above it in the tree.
    bool isRootCanvas() const;
    // The root canvas this one belongs to (itself when it is one).
    const Canvas& rootCanvas() const;
    // Canvas units per screen pixel, inverted: screen pixels per canvas unit.
    float scaleFactor() const;
    // The screen in pixels, origin at the bottom left.
    Rect pixelRect() const;
    // The screen in canvas units, and as a rectangle about the canvas's middle.
    Vec2 size() const;
    Rect rect() const;
    // Screen pixels to canvas units about the middle of the canvas, and back.
    Vec2 screenToCanvas(Vec2 screen) const;
    Vec2 canvasToScreen(Vec2 canvasPoint) const;

    // Places the canvas on the screen and lays out every element below it.
    void applyLayout();

    uint64_t creationOrder() const { return mCreationOrder; }
    // The live root canvases in drawing order.
    static std::vector<Canvas*> inDrawingOrder();
    // Lays out every live root canvas (before events are handled and before drawing).
    static void layoutAll();

protected:
    void awake() override { applyLayout(); }
    void onEnable() override;
    void onDisable() override;

private:
    uint64_t mCreationOrder;
};

} // namespace engine
