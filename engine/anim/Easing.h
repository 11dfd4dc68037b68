#pragma once
// Easing curves for tweens: progress 0..1 in, eased progress out (0 at 0, 1 at 1; the back
// and elastic curves overshoot in between). Files name them: "linear", "inQuad", "outQuad",
// "inOutQuad", "inCubic", "outCubic", "inOutCubic", "inSine", "outSine", "inOutSine",
// "inBack", "outBack", "outElastic", "outBounce".
#include <optional>
#include <string_view>

namespace engine::anim {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutElastic,
    OutBounce
};

// The eased value; t is clamped to 0..1 first.
float ease(Ease curve, float t);
std::optional<Ease> easeByName(std::string_view name);

} // namespace engine::anim
