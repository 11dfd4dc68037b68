#pragma once
// A decoded picture in memory: straight (not premultiplied) RGBA, 8 bits a channel, rows
// top to bottom with no padding. Pictures cross threads (the web client decodes on its worker),
// so this is plain data with no SDL object inside.
#include <cstdint>
#include <vector>

namespace engine::platform {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // width * height * 4 bytes

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at (x, y) as 0xRRGGBBAA; 0 outside the picture.
    uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, uint32_t rrggbbaa);

    static Picture filled(int width, int height, uint32_t rrggbbaa);
};

} // namespace engine::platform
