#include "engine/render/Resampler.h"

#include <gtest/gtest.h>

using engine::platform::Picture;
using engine::render::Resampler;

namespace {

TEST(Resampler, AnEvenPictureStaysEvenAtAnySize) {
    const Picture grey = Picture::filled(37, 23, 0x80604090u);
    struct Size {
        int w, h;
    } sizes[] = {{13, 11}, {36, 22}, {19, 12}, {1, 1}, {37, 23}};
    for (const Size& s : sizes) {
        const Picture out = Resampler::resize(grey, s.w, s.h);
        ASSERT_EQ(out.width, s.w);
        ASSERT_EQ(out.height, s.h);
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x)
                ASSERT_EQ(out.pixel(x, y), 0x80604090u) << s.w << "x" << s.h << " at " << x << "," << y;
    }
    EXPECT_TRUE(Resampler::resize(grey, 0, 5).empty());
    EXPECT_TRUE(Resampler::resize(Picture{}, 5, 5).empty());
}

TEST(Resampler, EachPixelAveragesTheAreaItCoversWeightedByAlpha) {
    // Three columns to two: the middle column is split between both new pixels.
    Picture p = Picture::filled(3, 1, 0);
    p.setPixel(0, 0, 0xff0000ffu); // red
    p.setPixel(1, 0, 0x0000ffffu); // blue
    p.setPixel(2, 0, 0x00ff0000u); // transparent green: lends no colour
    const Picture out = Resampler::resize(p, 2, 1);
    // Left: 2/3 red, 1/3 blue, all opaque.
    EXPECT_NEAR(int(out.pixel(0, 0) >> 24), 170, 1);
    EXPECT_NEAR(int((out.pixel(0, 0) >> 8) & 255), 85, 1);
    EXPECT_EQ(out.pixel(0, 0) & 255, 255u);
    // Right: 1/3 blue, 2/3 nothing -> pure blue at a third of the alpha.
    EXPECT_EQ(out.pixel(1, 0) >> 8, 0x0000ffu);
    EXPECT_NEAR(int(out.pixel(1, 0) & 255), 85, 1);
}

} // namespace
