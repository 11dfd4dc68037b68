/*
 * Runs small pictures through PictureCodec and checks both what decodes and how bad input is
 * refused. One generated sample feeds all the tests: PNG bytes come from the codec itself, JPEG
 * bytes from SDL_image by way of a temporary file. The broken inputs are made by patching or
 * cutting those valid bytes, so each one differs from a good picture in a single respect.
 */
#include "engine/platform/PictureCodec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "../TempFolder.h"

using engine::platform::Picture;
using engine::platform::PictureCodec;

namespace {

// Pixels are written as 0xRRGGBBAA: opaque green with a top row of half transparent red. The red
// row makes the exact PNG comparison cover alpha and row order too.
Picture sample() {
    Picture p = Picture::filled(40, 30, 0x00ff00ff);
    for (int x = 0; x < 40; ++x) p.setPixel(x, 0, 0xff000080);
    return p;
}

std::vector<uint8_t> jpegOf(const Picture& p) {
    // The surface borrows the pixels of p without copying them, so p must outlive it. The
    // const_cast is needed because SDL takes a non-const pointer.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(p.rgba.data()), p.width, p.height, 32,
                                                        p.width * 4, SDL_PIXELFORMAT_RGBA32);
    enginetest::TempFolder folder("codec");
    const std::string path = folder.file("picture.jpg");
    IMG_SaveJPG(s, path.c_str(), 95);
    SDL_FreeSurface(s);
    auto decoded = std::vector<uint8_t>();
    // If the file cannot be opened the result is empty, and the format check in the JPEG test then
    // fails.
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        int c;
        while ((c = std::fgetc(f)) != EOF) decoded.push_back(uint8_t(c));
        std::fclose(f);
    }
    return decoded;
}

TEST(PictureCodec, PngRoundTripsExactly) {
    const Picture p = sample();
    const auto png = PictureCodec::encodePng(p);
    ASSERT_EQ(PictureCodec::sniff(png), PictureCodec::Format::Png);
    const auto d = PictureCodec::decode(png);
    ASSERT_TRUE(d.picture) << d.error;
    EXPECT_EQ(d.picture->width, 40);
    EXPECT_EQ(d.picture->height, 30);
    EXPECT_EQ(d.picture->rgba, p.rgba);
}

TEST(PictureCodec, JpegDecodesToTheAnnouncedSize) {
    const auto jpg = jpegOf(sample());
    ASSERT_EQ(PictureCodec::sniff(jpg), PictureCodec::Format::Jpeg);
    const auto size = PictureCodec::readSize(jpg);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 40);
    EXPECT_EQ(size->height, 30);
    const auto d = PictureCodec::decode(jpg);
    ASSERT_TRUE(d.picture) << d.error;
    // Well inside the green area, away from the red row whose colour JPEG compression could smear
    // into its neighbours.
    const uint32_t mid = d.picture->pixel(20, 20);
    EXPECT_GT((mid >> 16) & 0xff, 200u); // green survives the lossy round trip
    EXPECT_EQ(mid & 0xff, 0xffu);        // JPEG has no alpha: opaque
}

TEST(PictureCodec, LimitsAndBrokenInput) {
    const auto png = PictureCodec::encodePng(sample());
    const auto jpg = jpegOf(sample());
    // A PNG header announcing 100000 x 10 pixels: refused before anything is decoded.
    std::vector<uint8_t> huge = png;
    // A PNG's width is stored big-endian at byte 16, after the 8 byte signature and the length and
    // type of the first chunk: 00 01 86 A0 is 100000. The height is left alone, so the message
    // names 30.
    huge[16] = 0;
    huge[17] = 1;
    huge[18] = 0x86;
    huge[19] = 0xA0;
    std::vector<uint8_t> truncated(png.begin(), png.begin() + png.size() / 2);
    // The image data's chunk announces two gigabytes: the decoder once read on past the end of
    // the bytes for half a minute before it gave up.
    std::vector<uint8_t> overlong = png;
    // The - 1 drops the literal's closing zero byte, which would otherwise be part of the pattern.
    const auto idat = std::search(overlong.begin(), overlong.end(), std::begin("IDAT"), std::end("IDAT") - 1);
    ASSERT_NE(idat, overlong.end());
    // The four bytes before a chunk's type are its length, here set to 0x7fffffff. The assertion
    // above matters, because these negative indexes count back from the match.
    idat[-4] = 0x7f;
    idat[-3] = idat[-2] = idat[-1] = 0xff;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int maxSide;
        const char* errorStart;
    };
    const Case cases[] = {
        {"wider than the limit", png, 39, "picture too large: 40 x 30 (at most 39)"},
        {"jpeg taller than the limit", jpg, 29, "picture too large: 40 x 30"},
        {"huge announced size", huge, PictureCodec::DEFAULT_MAX_SIDE, "picture too large: 100000 x 30"},
        {"truncated", truncated, 100, "picture does not decode"},
        {"chunk past the end", overlong, 100, "picture does not decode: a chunk runs past the end of the file"},
        {"text", {'h', 'e', 'l', 'l', 'o'}, 100, "not a PNG or JPEG picture"},
        {"empty", {}, 100, "not a PNG or JPEG picture"},
        {"signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8), 100, "picture header unreadable"},
    };
    for (const Case& c : cases) {
        const auto d = PictureCodec::decode(c.bytes, c.maxSide);
        EXPECT_FALSE(d.picture) << c.name;
        // rfind from position 0 matches only at the start, so this is a prefix test; the rest of
        // the message may vary.
        EXPECT_EQ(d.error.rfind(c.errorStart, 0), 0u) << c.name << ": " << d.error;
    }
    // Exactly at the limit is fine.
    EXPECT_TRUE(PictureCodec::decode(png, 40).picture);
}

} // namespace
