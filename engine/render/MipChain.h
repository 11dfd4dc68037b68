#pragma once
// Smaller copies of a picture, each half the size of the one before. A tile baked at 340 x 440
// and drawn at 85 x 110 skips three texels of four when sampled directly, so its engraving
// shimmers as it moves; the copy of the right size has them averaged. The right-sized copy also
// lets a picture drawn at its own size take the renderer's exact, cheaper path.
#include "engine/platform/Picture.h"

namespace engine::render {

class MipChain {
public:
    // Levels below the picture itself are made while both sides stay at least this long.
    static constexpr int MIN_SIDE = 16;
    static constexpr int MAX_LEVELS = 4;

    // Half the size, rounded up: each pixel averages a 2 x 2 block (the last row or column
    // alone for an odd size). Colours are weighted by their alpha, so the transparent border of
    // a picture does not darken its rim.
    static platform::Picture halve(const platform::Picture& picture);
    // How many smaller levels a picture of this size gets.
    static int levelsBelow(int width, int height);
    // The side of level n of a side of `side` pixels.
    static int sideAt(int side, int level);
};

} // namespace engine::render
