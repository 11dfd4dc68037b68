#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A baked PNG read back as straight (not premultiplied) RGBA, for checks on what a picture
// looks like: its edge, its brightness, its colourfulness.
class BakedImage {
public:
    struct Pixel {
        double r = 0, g = 0, b = 0, a = 0; // 0..255
    };

    bool load(const std::string& path);
    int width() const { return mW; }
    int height() const { return mH; }
    Pixel at(int x, int y) const {
        const uint8_t* p = &mRgba[(static_cast<size_t>(y) * mW + x) * 4];
        return {double(p[0]), double(p[1]), double(p[2]), double(p[3])};
    }

    // The largest opacity among the outermost pixels, and among all pixels.
    double borderAlpha() const;
    double maxAlpha() const;
    double minAlpha() const;
    // Over the pixels at least half opaque: mean luminance and mean saturation (max - min of
    // r, g, b), both 0..255; 0 when no pixel qualifies.
    double meanLuminance() const;
    double meanSaturation() const;
    // Mean absolute difference per channel over all pixels, colour weighted by opacity; the
    // images must be the same size (else a large value).
    double difference(const BakedImage& other) const;

private:
    int mW = 0;
    int mH = 0;
    std::vector<uint8_t> mRgba; // straight RGBA, 4 bytes a pixel: pictures are large at 4K
};
