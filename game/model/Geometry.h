#pragma once
// Small value types of the board model: cell positions, rectangles and colours. They carry no
// behaviour, so they share one header.
#include <cstdint>

namespace model {

struct Int2 {
    int32_t x = 0;
    int32_t y = 0;
    friend constexpr bool operator==(Int2, Int2) = default;
};

struct Float2 {
    float x = 0.0f;
    float y = 0.0f;
    friend constexpr bool operator==(Float2, Float2) = default;
};

// In grid cells: x, y of the top left cell, width and height in cells.
struct IntRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// In picture pixels.
struct FloatRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// Components 0..1.
struct Rgba {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    friend constexpr bool operator==(const Rgba&, const Rgba&) = default;
};

} // namespace model
