/*
 * Reads a baked picture through cairo, turns it into straight RGBA bytes and measures it for the
 * art tests. load fills the size and the pixel buffer, and the measuring methods only read them,
 * so a successful load has to come first. Before that the buffer is empty and they return their
 * starting values, such as 0 for the largest alpha and 255 for the smallest.
 */
#include "BakedImage.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "tools/artbake/BakedPicture.h"

bool BakedImage::load(const std::string& path) {
    cairo_surface_t* s = artbake::BakedPicture::open(path);
    // A failed open still yields a surface that carries the error and must be released. Size and
    // pixels from an earlier load stay as they were.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    // cairo hands out premultiplied ARGB32 in native order; undo the premultiplication so the
    // checks see the colours the artist wrote.
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(s),
                                                       cairo_image_surface_get_height(s));
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, s, 0, 0);
    // SOURCE takes over colour and alpha as they are instead of blending. Painting also brings
    // other cairo formats to ARGB32, so one loop can read them all.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    // cairo asks for a flush before the bytes are read directly, so that pending drawing is in
    // them.
    cairo_surface_flush(argb);
    mW = cairo_image_surface_get_width(argb);
    mH = cairo_image_surface_get_height(argb);
    // Rows may be padded, so they are found by the stride and not by width * 4.
    const int stride = cairo_image_surface_get_stride(argb);
    const unsigned char* data = cairo_image_surface_get_data(argb);
    mRgba.assign(static_cast<size_t>(mW) * mH * 4, 0);
    for (int y = 0; y < mH; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < mW; ++x) {
            const uint32_t p = row[x];
            uint8_t* px = &mRgba[(static_cast<size_t>(y) * mW + x) * 4];
            const uint32_t a = (p >> 24) & 255;
            px[3] = static_cast<uint8_t>(a);
            // A fully transparent pixel has no colour to recover and would divide by zero; it
            // stays 0, 0, 0, 0.
            if (a > 0) {
                auto straight = [a](uint32_t c) {
                    // Adding a / 2 rounds to nearest: c = 64 at a = 128 gives (16320 + 64) / 128 =
                    // 128. The cap holds a channel larger than its alpha at 255.
                    return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a));
                };
                px[0] = straight((p >> 16) & 255);
                px[1] = straight((p >> 8) & 255);
                px[2] = straight(p & 255);
            }
        }
    }
    cairo_surface_destroy(argb);
    return mW > 0 && mH > 0;
}

double BakedImage::borderAlpha() const {
    double m = 0;
    for (int x = 0; x < mW; ++x) m = std::max({m, at(x, 0).a, at(x, mH - 1).a});
    for (int y = 0; y < mH; ++y) m = std::max({m, at(0, y).a, at(mW - 1, y).a});
    return m;
}

double BakedImage::maxAlpha() const {
    double m = 0;
    // Alpha is the fourth byte of a pixel, so the walk starts at 3 and goes by 4.
    for (size_t i = 3; i < mRgba.size(); i += 4) m = std::max(m, double(mRgba[i]));
    return m;
}

double BakedImage::minAlpha() const {
    double m = 255;
    for (size_t i = 3; i < mRgba.size(); i += 4) m = std::min(m, double(mRgba[i]));
    return m;
}

double BakedImage::meanLuminance() const {
    double sum = 0;
    size_t n = 0;
    for (int y = 0; y < mH; ++y) {
        for (int x = 0; x < mW; ++x) {
            const Pixel p = at(x, y);
            if (p.a < 128) continue;
            // The weights add up to 1, so white gives 255.
            sum += 0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b;
            ++n;
        }
    }
    return n == 0 ? 0 : sum / static_cast<double>(n);
}

double BakedImage::meanSaturation() const {
    double sum = 0;
    size_t n = 0;
    for (int y = 0; y < mH; ++y) {
        for (int x = 0; x < mW; ++x) {
            const Pixel p = at(x, y);
            if (p.a < 128) continue;
            sum += std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b});
            ++n;
        }
    }
    return n == 0 ? 0 : sum / static_cast<double>(n);
}

double BakedImage::difference(const BakedImage& other) const {
    // An empty picture also counts as different, which keeps the division below from being by
    // zero.
    if (other.mW != mW || other.mH != mH || mRgba.empty()) return 1e9;
    double sum = 0;
    for (size_t i = 0; i < mRgba.size(); i += 4) {
        const Pixel a{double(mRgba[i]), double(mRgba[i + 1]), double(mRgba[i + 2]), double(mRgba[i + 3])};
        const Pixel b{double(other.mRgba[i]), double(other.mRgba[i + 1]), double(other.mRgba[i + 2]),
                      double(other.mRgba[i + 3])};
        // Weighting makes colour hidden under zero alpha count for nothing. Opaque white against a
        // transparent pixel differs by 255 in all four channels, a mean of 255.
        const double wa = a.a / 255.0, wb = b.a / 255.0;
        sum += std::abs(a.r * wa - b.r * wb) + std::abs(a.g * wa - b.g * wb) + std::abs(a.b * wa - b.b * wb) +
               std::abs(a.a - b.a);
    }
    return sum / static_cast<double>(mRgba.size());
}
