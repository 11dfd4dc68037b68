#pragma once
// How many screen pixels one canvas unit covers. With a constant pixel size the factor is
// scaleFactor as set (the game's screen fitting writes it); scaling with the screen size
// blends the width and height ratios to a reference resolution (0 follows the width, 1 the
// height, in between on a logarithmic scale).
//
// In a file:
//   <component type="CanvasScaler" uiScaleMode="0" scaleFactor="1" referenceResolution="1920 1080"
//              matchWidthOrHeight="0.5"/>
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vec2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;

    static void describe(ComponentFields<CanvasScaler>& f);

    // The factor for a screen of this size; never 0 or negative (a bad value counts as 1).
    float scaleFactorFor(float screenWidth, float screenHeight) const;
};

} // namespace engine
