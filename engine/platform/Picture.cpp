/*
 * Reads, writes and fills pixels given as 0xRRGGBBAA. Shifts place the bytes as R, G, B, A in
 * memory whatever the machine's byte order.
 */
#include "engine/platform/Picture.h"

#include <cstddef>

namespace engine::platform {

uint32_t Picture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    // Widening to size_t first keeps the product from overflowing int. At width 10, pixel (3, 2)
    // starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void Picture::setPixel(int x, int y, uint32_t c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
    p[0] = uint8_t(c >> 24);
    p[1] = uint8_t(c >> 16);
    p[2] = uint8_t(c >> 8);
    p[3] = uint8_t(c);
}

Picture Picture::filled(int width, int height, uint32_t c) {
    Picture pic;
    // A size of zero or less gives an empty picture.
    if (width <= 0 || height <= 0) return pic;
    pic.width = width;
    pic.height = height;
    pic.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pic.rgba.size(); i += 4) {
        pic.rgba[i] = uint8_t(c >> 24);
        pic.rgba[i + 1] = uint8_t(c >> 16);
        pic.rgba[i + 2] = uint8_t(c >> 8);
        pic.rgba[i + 3] = uint8_t(c);
    }
    return pic;
}

} // namespace engine::platform
