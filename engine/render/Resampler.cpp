/*
 * Scales pictures by area averaging, one axis at a time. taps works out which source pixels each
 * target pixel covers and with what weight; resize applies those weights across each row, then
 * down each column, on premultiplied floats. shrink halves through MipChain first and leaves only
 * the remaining step to resize.
 */
#include "engine/render/Resampler.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/MipChain.h"

namespace engine::render {
namespace {

// How much of each source pixel falls into each target pixel along one side.
struct Tap {
    int first = 0;
    std::vector<float> weights; // sum to 1
};

// From 3 pixels to 2 the step is 1.5: target 0 covers 0 to 1.5 and gets weights 0.67 and 0.33 from
// pixel 0, target 1 gets 0.33 and 0.67 from pixel 1. Needs to > 0.
std::vector<Tap> taps(int from, int to) {
    std::vector<Tap> out(static_cast<size_t>(to));
    const double step = double(from) / double(to);
    for (int i = 0; i < to; ++i) {
        const double a = i * step, b = std::min(double(from), (i + 1) * step);
        Tap& t = out[size_t(i)];
        t.first = int(std::floor(a));
        for (int s = t.first; s < from && s < b; ++s) {
            const double cover = std::min(b, double(s + 1)) - std::max(a, double(s));
            if (cover > 0) t.weights.push_back(float(cover / step));
        }
        if (t.weights.empty()) t.weights.push_back(1.0f);
    }
    return out;
}

} // namespace

platform::Picture Resampler::resize(const platform::Picture& picture, int width, int height) {
    platform::Picture out;
    if (picture.empty() || width <= 0 || height <= 0) return out;
    // Premultiplied floats through both passes, so alpha weighs the colours.
    const int sw = picture.width, sh = picture.height;
    std::vector<float> pre(size_t(sw) * sh * 4);
    for (size_t i = 0; i < size_t(sw) * sh; ++i) {
        const float a = picture.rgba[i * 4 + 3] / 255.0f;
        // Colours stay on the 0..255 scale while alpha becomes 0..1, so dividing by alpha at the
        // end restores bytes directly.
        for (int c = 0; c < 3; ++c) pre[i * 4 + c] = picture.rgba[i * 4 + c] * a;
        pre[i * 4 + 3] = a;
    }
    const std::vector<Tap> across = taps(sw, width), down = taps(sh, height);
    // Already the target width but still the source height; the second pass reduces the rows.
    std::vector<float> rows(size_t(width) * sh * 4, 0.0f);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < width; ++x) {
            const Tap& t = across[size_t(x)];
            float* d = &rows[(size_t(y) * width + x) * 4];
            for (size_t k = 0; k < t.weights.size(); ++k) {
                const float* s = &pre[(size_t(y) * sw + size_t(t.first) + k) * 4];
                for (int c = 0; c < 4; ++c) d[c] += s[c] * t.weights[k];
            }
        }
    out.width = width;
    out.height = height;
    out.rgba.resize(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const Tap& t = down[size_t(y)];
        for (int x = 0; x < width; ++x) {
            float v[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < t.weights.size(); ++k) {
                const float* s = &rows[((size_t(t.first) + k) * width + x) * 4];
                for (int c = 0; c < 4; ++c) v[c] += s[c] * t.weights[k];
            }
            uint8_t* d = &out.rgba[(size_t(y) * width + x) * 4];
            const float a = std::clamp(v[3], 0.0f, 1.0f);
            // An opaque red pixel averaged equally with a transparent one has red 127.5 and alpha
            // 0.5, giving back red 255 at alpha 128. Zero alpha has no colour to recover and would
            // divide by zero.
            for (int c = 0; c < 3; ++c) d[c] = a > 0 ? uint8_t(std::clamp(v[c] / a, 0.0f, 255.0f) + 0.5f) : 0;
            d[3] = uint8_t(a * 255.0f + 0.5f);
        }
    }
    return out;
}

platform::Picture Resampler::shrink(platform::Picture picture, int width, int height) {
    // Both sides must stay large enough, so the side nearer its target ends the halving: 100 x 100
    // to 30 x 30 stops at 50 x 50.
    while (MipChain::sideAt(picture.width, 1) >= width && MipChain::sideAt(picture.height, 1) >= height)
        picture = MipChain::halve(picture);
    return picture.width == width && picture.height == height ? picture : resize(picture, width, height);
}

} // namespace engine::render
