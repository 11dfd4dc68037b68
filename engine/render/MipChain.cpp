/*
 * Averages pictures down by half and works out how many such steps a size allows. halve() and
 * levelsBelow() both take their sizes from sideAt(), so repeated halving gives the sizes that were
 * counted on.
 */
#include "engine/render/MipChain.h"

#include <algorithm>

namespace engine::render {

platform::Picture MipChain::halve(const platform::Picture& picture) {
    platform::Picture out;
    if (picture.empty()) return out;
    out.width = sideAt(picture.width, 1);
    out.height = sideAt(picture.height, 1);
    out.rgba.resize(size_t(out.width) * out.height * 4);
    const uint8_t* src = picture.rgba.data();
    for (int y = 0; y < out.height; ++y) {
        const int y0 = y * 2, y1 = std::min(y0 + 1, picture.height - 1);
        for (int x = 0; x < out.width; ++x) {
            const int x0 = x * 2, x1 = std::min(x0 + 1, picture.width - 1);
            // An odd last column or row is counted twice: the same weight as a full block.
            const uint8_t* p[4] = {
                src + (size_t(y0) * picture.width + x0) * 4, src + (size_t(y0) * picture.width + x1) * 4,
                src + (size_t(y1) * picture.width + x0) * 4, src + (size_t(y1) * picture.width + x1) * 4};
            unsigned alpha = 0, r = 0, g = 0, b = 0;
            for (const uint8_t* q : p) {
                alpha += q[3];
                r += unsigned(q[0]) * q[3];
                g += unsigned(q[1]) * q[3];
                b += unsigned(q[2]) * q[3];
            }
            uint8_t* d = out.rgba.data() + (size_t(y) * out.width + x) * 4;
            // Wholly clear blocks have no weight to divide by. Otherwise, one opaque texel of red
            // 200 among three clear ones keeps red 200 (51000 / 255) and gets alpha 64.
            if (alpha == 0) {
                d[0] = d[1] = d[2] = d[3] = 0;
                continue;
            }
            d[0] = uint8_t((r + alpha / 2) / alpha);
            d[1] = uint8_t((g + alpha / 2) / alpha);
            d[2] = uint8_t((b + alpha / 2) / alpha);
            d[3] = uint8_t((alpha + 2) / 4);
        }
    }
    return out;
}

// Rounding up keeps a positive side from reaching 0: 5 goes to 3, 2, 1 and stays there.
int MipChain::sideAt(int side, int level) {
    for (int i = 0; i < level; ++i) side = (side + 1) / 2;
    return side;
}

// The shorter side decides: 100 x 40 gets one level, 50 x 20, as the next would be 25 x 10.
int MipChain::levelsBelow(int width, int height) {
    int n = 0;
    while (n < MAX_LEVELS && sideAt(width, n + 1) >= MIN_SIDE && sideAt(height, n + 1) >= MIN_SIDE) ++n;
    return n;
}

} // namespace engine::render
