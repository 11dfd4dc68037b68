#include "tools/artbake/ColourQuantizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

using artbake::ColourQuantizer;
using Rgba = ColourQuantizer::Rgba;

int worstChannelError(const std::vector<Rgba>& pixels, const ColourQuantizer::Indexed& q) {
    int worst = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        const Rgba& p = pixels[i];
        const Rgba& c = q.palette[q.pixels[i]];
        if (p.a == 0) {
            worst = std::max(worst, int(c.a));
            continue;
        }
        worst = std::max({worst, std::abs(p.r - c.r), std::abs(p.g - c.g), std::abs(p.b - c.b), std::abs(p.a - c.a)});
    }
    return worst;
}

TEST(ColourQuantizer, FewColoursStayExactAndClearPixelsShareOneEntry) {
    // Two inks, their ground, and clear pixels whose colour differs (as a renderer leaves them).
    std::vector<Rgba> pixels;
    for (int i = 0; i < 300; ++i) {
        pixels.push_back(i % 3 == 0   ? Rgba{163, 22, 28, 255}
                         : i % 3 == 1 ? Rgba{20, 97, 42, 255}
                                      : Rgba{255, 253, 246, 255});
        pixels.push_back(Rgba{uint8_t(i), uint8_t(i * 7), 9, 0});
    }
    const auto q = ColourQuantizer::quantize(pixels, 256);
    EXPECT_EQ(q.palette.size(), 4u);
    ASSERT_EQ(q.pixels.size(), pixels.size());
    EXPECT_EQ(worstChannelError(pixels, q), 0);
    std::set<uint8_t> clear;
    for (size_t i = 1; i < pixels.size(); i += 2) clear.insert(q.pixels[i]);
    EXPECT_EQ(clear.size(), 1u);
}

TEST(ColourQuantizer, AnEdgeOfManyBlendsIsKeptCloseInAFewColours) {
    // An ink edge anti-aliased onto a clear ground: every blend of colour and opacity, many
    // more than the palette holds, and most pixels of the two flat colours.
    std::vector<Rgba> pixels(20000, Rgba{20, 63, 150, 255});
    pixels.insert(pixels.end(), 20000, Rgba{255, 253, 246, 255});
    for (int a = 1; a < 255; ++a)
        for (int k = 0; k < 8; ++k) pixels.push_back(Rgba{uint8_t(20 + k * 29), uint8_t(63 + k * 24), 150, uint8_t(a)});
    struct Case {
        int colours;
        int worst; // largest error of a channel allowed
    };
    for (const Case c : {Case{256, 12}, Case{64, 28}}) {
        const auto q = ColourQuantizer::quantize(pixels, c.colours);
        EXPECT_LE(int(q.palette.size()), c.colours);
        EXPECT_LE(worstChannelError(pixels, q), c.worst) << c.colours << " colours";
        EXPECT_EQ(q.palette[q.pixels[0]], (Rgba{20, 63, 150, 255})) << "the flat colours stay exact";
        EXPECT_EQ(q.palette[q.pixels[20000]], (Rgba{255, 253, 246, 255}));
    }
}

} // namespace
