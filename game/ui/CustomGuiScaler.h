#pragma once
// Scales a canvas so that its virtual resolution covers the whole screen: the virtual area
// overflows the screen on one axis rather than leaving bands. The virtual resolution is the
// canvas scaler's reference resolution as the file gives it; the factor is written into the
// scaler (as a constant pixel size) before the first frame and again every frame, so a
// rotation or a resized window is followed.
//
// In a file, on the canvas's object:
//   <component type="CanvasScaler" referenceResolution="1280 720"/>
//   <component type="CustomGuiScaler"/>
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasScaler.h"

namespace ui {

class CustomGuiScaler : public engine::Component {
public:
    engine::Ref<engine::CanvasScaler> Scaler;
    engine::Vec2 VirtualResolution;

    // The larger of w / vw and h / vh; 1 when a size is not positive.
    static float scaleFor(engine::Vec2 screen, engine::Vec2 virtualResolution);

protected:
    void start() override;
    void update() override;

private:
    void applyScale();
};

} // namespace ui
