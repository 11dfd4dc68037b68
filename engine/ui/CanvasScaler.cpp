/*
 * Works out how many screen pixels cover one canvas unit, from the fixed factor or from the
 * screen's ratios to the reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasScaler::describe(ComponentFields<CanvasScaler>& f) {
    f.field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .field("scaleFactor", &CanvasScaler::scaleFactor)
        .field("referenceResolution", &CanvasScaler::referenceResolution)
        .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::scaleFactorFor(float w, float h) const {
    float k = scaleFactor;
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize) {
        if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1;
        const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        // Logarithms let opposite ratios cancel: a width ratio of 2 and a height ratio of 0.5 with
        // m at 0.5 give 1 + (-1 - 1) * 0.5 = 0, so k is 1.
        const float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
        k = std::exp2(lw + (lh - lw) * m);
    }
    return (k > 0 && std::isfinite(k)) ? k : 1.0f;
}

} // namespace engine
