// Every face must be told from every other at the board's smallest scale (a tile about 60
// pixels wide) without colour: each tile is shrunk to 60 pixels wide in greyscale and compared
// with every other; the closest pair must still differ clearly.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 60;

struct Grey {
    int w = 0;
    int h = 0;
    std::vector<double> v; // 0..255
};

// The tile as the board shows it: scaled down with a box-like filter over the board's ground.
bool shrink(const std::string& path, Grey& out) {
    cairo_surface_t* pic = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(pic) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(pic);
        return false;
    }
    const double s = static_cast<double>(kWidth) / cairo_image_surface_get_width(pic);
    out.w = kWidth;
    out.h = static_cast<int>(std::lround(cairo_image_surface_get_height(pic) * s));
    cairo_surface_t* small = cairo_image_surface_create(CAIRO_FORMAT_RGB24, out.w, out.h);
    cairo_t* cr = cairo_create(small);
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_paint(cr);
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, pic, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(small);
    const unsigned char* data = cairo_image_surface_get_data(small);
    const int stride = cairo_image_surface_get_stride(small);
    out.v.clear();
    for (int y = 0; y < out.h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < out.w; ++x) {
            const uint32_t p = row[x];
            out.v.push_back(0.2126 * ((p >> 16) & 255) + 0.7152 * ((p >> 8) & 255) + 0.0722 * (p & 255));
        }
    }
    cairo_surface_destroy(small);
    cairo_surface_destroy(pic);
    return true;
}

// Mean absolute grey difference per pixel.
double distance(const Grey& a, const Grey& b) {
    double sum = 0;
    for (size_t i = 0; i < a.v.size(); ++i) sum += std::abs(a.v[i] - b.v[i]);
    return sum / static_cast<double>(a.v.size());
}

TEST(FaceDistinctness, EveryTwoFacesDifferInGreyAtSixtyPixels) {
    std::vector<std::string> names;
    for (int f = 1; f <= 44; ++f) {
        char n[16];
        std::snprintf(n, sizeof n, "tile%02d", f);
        names.push_back(n);
    }
    names.push_back("unknown");
    names.push_back("blank");
    std::vector<Grey> greys(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        ASSERT_TRUE(shrink(std::string(TEST_BAKED_DIR) + "/gfx/tile/" + names[i] + ".png", greys[i])) << names[i];
        ASSERT_EQ(greys[i].v.size(), greys[0].v.size()) << names[i] << " has another size";
    }
    // Measured on this set: a face that differs from another only in its corner index scores
    // about 0.5, the same flower redrawn in blue instead of gold about 3.3; the closest real
    // pair (three and five of characters) about 5.4.
    constexpr double kMinDistance = 4.0;
    double closest = 1e9;
    std::string closestPair;
    for (size_t i = 0; i < names.size(); ++i) {
        for (size_t j = i + 1; j < names.size(); ++j) {
            const double d = distance(greys[i], greys[j]);
            EXPECT_GE(d, kMinDistance) << names[i] << " and " << names[j] << " look alike in grey";
            if (d < closest) {
                closest = d;
                closestPair = names[i] + " / " + names[j];
            }
        }
    }
    std::printf("closest faces: %s, %.2f\n", closestPair.c_str(), closest);
}

} // namespace
