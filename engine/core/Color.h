#pragma once
// A colour with opacity, each channel 0..1.

namespace engine {

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr bool operator==(const Color&) const = default;
    // The same red, green and blue with another opacity: fades keep an element's colour.
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
};

} // namespace engine
