/*
 * Turns play time into animated values: clipTime wraps or mirrors it into the clip by loop mode,
 * and valueAt eases one tween at the result.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {

Vec2 Tween::valueAt(float clipTime) const {
    // Zero duration makes a step at start and avoids a division by zero.
    float t = duration > 0 ? (clipTime - start) / duration : (clipTime >= start ? 1.0f : 0.0f);
    const float e = ease(curve, std::clamp(t, 0.0f, 1.0f));
    return from + (to - from) * e;
}

float AnimationClip::length() const {
    float l = 0;
    for (const Tween& t : tweens) l = std::max(l, t.start + t.duration);
    return l;
}

float AnimationClip::clipTime(float playTime) const {
    const float l = length();
    if (l <= 0 || loop == LoopMode::Once) return std::min(playTime, l);
    if (loop == LoopMode::Loop) return std::fmod(playTime, l);
    // A round trip takes 2 * l: with length 2, play time 3 mirrors to 1.
    const float m = std::fmod(playTime, 2 * l);
    return m <= l ? m : 2 * l - m;
}

bool AnimationClip::animates(Property p, const std::string& target) const {
    return std::any_of(tweens.begin(), tweens.end(),
                       [&](const Tween& t) { return t.property == p && t.target == target; });
}

} // namespace engine::anim
