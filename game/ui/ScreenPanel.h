#pragma once
// A pop-up panel placed beside a point of the scene and kept inside the screen: the map's level
// and achievement panels. Its anchor is the bottom centre of its frame.
#include "engine/core/Vec2.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/ui/HintPanel.h"

namespace ui {

class ScreenPanel : public HintPanel {
public:
    engine::Ref<engine::Camera> Camera;
    engine::Ref<engine::Image> Panel;

    // The panel moves to where the scene camera shows worldPosition, then into the screen.
    void setPosition(engine::Vec2 worldPosition);
    // Pulls the panel down and sideways until its top and sides are on the screen; the
    // bottom edge is left alone, since the panel opens upwards from the point it marks.
    void fitInScreen();

protected:
    // The scene camera and the frame.
    void takeFrameAndCamera();
};

} // namespace ui
