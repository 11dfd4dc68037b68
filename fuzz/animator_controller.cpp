// Feeds any bytes to the animation controller reader. Every clip of a controller that reads is
// played at a few moments, from its start to long after its end, as an animator would.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/anim/AnimatorController.h"
#include "fuzz/support/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    using engine::anim::AnimatorController;
    const auto controller =
        AnimatorController::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!controller) return 0;
    if (controller->states.empty()) std::abort();
    for (const AnimatorController::Transition& t : controller->transitions) {
        const int count = static_cast<int>(controller->states.size());
        if (t.to < 0 || t.to >= count || t.from < AnimatorController::ANY_STATE || t.from >= count) std::abort();
    }
    for (const AnimatorController::State& state : controller->states) {
        const engine::anim::AnimationClip& clip = state.clip;
        const float length = clip.length();
        for (const float played : {0.0f, 0.25f, length * 0.5f, length, length * 1.5f, 3600.0f}) {
            const float at = clip.clipTime(played);
            (void)clip.finished(played);
            for (const engine::anim::Tween& tween : clip.tweens) (void)tween.valueAt(at);
        }
    }
    return 0;
}
