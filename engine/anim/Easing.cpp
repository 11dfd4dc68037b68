/*
 * Turns linear progress into eased progress with a formula for each curve, and finds a curve by
 * its text name in a fixed table. Neither function keeps state, so calls never depend on each
 * other. A new curve needs a case in the switch and a row in the table: without the first it eases
 * linearly, without the second its name is not found.
 */
#include "engine/anim/Easing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine::anim {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

// Four parabolas of equal steepness, each shifted along t and raised so that they meet at 1. For t
// = 0.5 the second applies: t becomes 0.5 - 0.5455 = -0.0455, and 7.5625 * t * t + 0.75 is about
// 0.766.
float bounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}

} // namespace

float ease(Ease curve, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (curve) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * std::pow(1 - t, 3.0f);
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return (1 - std::cos(t * kPi)) / 2;
    // Dips below 0 before it rises: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
    case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
        const float u = t - 1;
        return 1 + u * u * ((kBack + 1) * u + kBack);
    }
    case Ease::OutElastic:
        // The ends are returned exactly because the formula misses one of them: at t = 1 it would
        // leave about 1.0005.
        if (t == 0 || t == 1) return t;
        return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::OutBounce: return bounceOut(t);
    }
    return t;
}

std::optional<Ease> easeByName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Ease>, 14> kNames{{
        {"linear", Ease::Linear},
        {"inQuad", Ease::InQuad},
        {"outQuad", Ease::OutQuad},
        {"inOutQuad", Ease::InOutQuad},
        {"inCubic", Ease::InCubic},
        {"outCubic", Ease::OutCubic},
        {"inOutCubic", Ease::InOutCubic},
        {"inSine", Ease::InSine},
        {"outSine", Ease::OutSine},
        {"inOutSine", Ease::InOutSine},
        {"inBack", Ease::InBack},
        {"outBack", Ease::OutBack},
        {"outElastic", Ease::OutElastic},
        {"outBounce", Ease::OutBounce},
    }};
    for (const auto& [n, e] : kNames) {
        if (n == name) return e;
    }
    return std::nullopt;
}

} // namespace engine::anim
