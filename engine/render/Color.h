/*
 * Holds a colour as floats and converts from and to bytes; values outside the range are kept as
 * given until toByte() clamps them.
 */
#pragma once
// A colour with straight alpha, each channel 0..1.
#include <algorithm>
#include <cstdint>

namespace engine::render {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color rgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // Adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128.
    static uint8_t toByte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
    friend bool operator==(const Color&, const Color&) = default;
};

} // namespace engine::render
