#pragma once
// Reduces a picture to a palette of at most 256 colours (median cut over red, green, blue and
// alpha, each colour weighted by how many pixels have it), for pictures drawn in a few flat
// colours: their only other colours are the blends of anti-aliased edges, which a palette keeps
// closely, and an indexed PNG of them is well under half the size of a full-colour one.
#include <cstdint>
#include <vector>

namespace artbake {

class ColourQuantizer {
public:
    struct Rgba {
        uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Rgba&) const = default;
    };
    struct Indexed {
        std::vector<Rgba> palette;
        std::vector<uint8_t> pixels; // one palette index a pixel
    };

    // Every fully clear pixel becomes the one clear colour (its red, green and blue mean nothing).
    static Indexed quantize(const std::vector<Rgba>& pixels, int maxColours);
};

} // namespace artbake
