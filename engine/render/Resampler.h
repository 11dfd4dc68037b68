#pragma once
// A picture made smaller to any size: each new pixel averages the area of the old picture it
// covers, colours weighted by alpha (a transparent pixel lends no colour to its neighbours).
// For shrinking by less than half; halve first (MipChain) for more.
#include "engine/platform/Picture.h"

namespace engine::render {

class Resampler {
public:
    // Empty when the picture is empty or the size is not positive.
    static platform::Picture resize(const platform::Picture& picture, int width, int height);
    // The picture at exactly this size (at most its own): halved while that stays at least the
    // size (MipChain), then averaged the rest of the way.
    static platform::Picture shrink(platform::Picture picture, int width, int height);
};

} // namespace engine::render
