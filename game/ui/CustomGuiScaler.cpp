#include "game/ui/CustomGuiScaler.h"

#include "engine/core/Engine.h"

namespace ui {

float CustomGuiScaler::scaleFor(engine::Vec2 screen, engine::Vec2 v) {
    if (screen.x <= 0 || screen.y <= 0 || v.x <= 0 || v.y <= 0) return 1;
    // A screen narrower than the virtual area is covered by its height, a wider one by its
    // width.
    return screen.x / screen.y < v.x / v.y ? screen.y / v.y : screen.x / v.x;
}

void CustomGuiScaler::start() {
    Scaler = engine::Ref<engine::CanvasScaler>(gameObject().getComponent<engine::CanvasScaler>());
    if (const engine::CanvasScaler* s = Scaler.get()) VirtualResolution = s->referenceResolution;
    applyScale();
}

void CustomGuiScaler::update() { applyScale(); }

void CustomGuiScaler::applyScale() {
    engine::CanvasScaler* s = Scaler.get();
    if (!s) return;
    const engine::ScreenInfo& screen = engine().screen();
    s->uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
    s->scaleFactor = scaleFor({float(screen.width), float(screen.height)}, VirtualResolution);
}

} // namespace ui
