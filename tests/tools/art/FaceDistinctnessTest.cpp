// Every face must be told from every other at the board's smallest scale without colour: each
// tile is shrunk to a small width in greyscale and compared with every other; the closest pair
// must still differ clearly. The standard set is held to this at 60 pixels wide (the smallest
// scale of a full board), the high-contrast set at 40.
//
// Two measures, both on the shrunk grey tiles:
// - the mean absolute grey difference per pixel (0..255) over the whole tile;
// - the clearly different pixels: how many pixels differ by at least a quarter of the grey
//   range (64 levels). Below that a difference fades on a dim screen, and at the blocked tiles'
//   darker tint (0.6) a quarter still leaves 38 levels, far above what an eye tells apart. A
//   face that differs from another only in a few such pixels is told apart only by looking
//   hard; the count says how much of the tile carries the difference.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double kClearStep = 64;
// The high-contrast faces each have at least this share of their top face in ink.
constexpr double kInkBar = 0.08;

struct Grey {
    int w = 0;
    int h = 0;
    std::vector<double> v; // 0..255
};

// The tile as the board shows it: scaled down with a box-like filter over the board's ground.
bool shrink(const std::string& path, int width, Grey& out) {
    cairo_surface_t* pic = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(pic) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(pic);
        return false;
    }
    const double s = static_cast<double>(width) / cairo_image_surface_get_width(pic);
    out.w = width;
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

double meanDifference(const Grey& a, const Grey& b) {
    double sum = 0;
    for (size_t i = 0; i < a.v.size(); ++i) sum += std::abs(a.v[i] - b.v[i]);
    return sum / static_cast<double>(a.v.size());
}

int clearlyDifferent(const Grey& a, const Grey& b) {
    int n = 0;
    for (size_t i = 0; i < a.v.size(); ++i) n += std::abs(a.v[i] - b.v[i]) >= kClearStep ? 1 : 0;
    return n;
}

// The share of the top face drawn in ink: pixels at 4.5 : 1 or more against the ivory (the
// contrast the interface's text keeps to its panel), grey 113 of 255 or darker. A pastel face
// has little or none; a face of deep inks has its whole drawing there.
double inkShare(const Grey& g) {
    // The top face (25, 9, 136, 186) of the 170 x 220 picture, scaled to the shrunk tile.
    const double s = static_cast<double>(g.w) / 170;
    const int x0 = int(std::ceil(25 * s)), x1 = int((25 + 136) * s), y0 = int(std::ceil(9 * s)),
              y1 = int((9 + 186) * s);
    int ink = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all) ink += g.v[size_t(y * g.w + x)] <= 113 ? 1 : 0;
    return all ? double(ink) / all : 0;
}

struct Closest {
    double mean = 1e9;
    std::string meanPair;
    int clear = 1 << 30;
    std::string clearPair;
};

// The faces, the hidden face and (for the standard set) the blank tile of a set's folder.
std::vector<std::string> facesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (int f = 1; f <= 44; ++f) {
        char n[16];
        std::snprintf(n, sizeof n, "tile%02d", f);
        names.push_back(n);
    }
    names.push_back("unknown");
    if (folder == "tile") names.push_back("blank");
    return names;
}

struct Bars {
    double mean; // least mean grey difference of any pair
    int clear;   // least clearly different pixels of any pair
    double ink;  // least ink share of any face
};

// Both measures over every pair and the ink of every face; a pair or face below a bar fails,
// named.
Closest compare(const std::string& folder, int width, const Bars& bars) {
    const std::vector<std::string> names = facesOf(folder);
    std::vector<Grey> greys(names.size());
    Closest c;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string file = std::string(TEST_BAKED_DIR) + "/gfx/" + folder + "/" + names[i] + ".png";
        EXPECT_TRUE(shrink(file, width, greys[i])) << file;
        if (greys[i].v.size() != greys[0].v.size()) {
            ADD_FAILURE() << names[i] << " has another size";
            return c;
        }
    }
    double leastInk = 1;
    std::string leastInked;
    int pale = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == "blank" || names[i] == "unknown") continue;
        const double share = inkShare(greys[i]);
        EXPECT_GE(share, bars.ink) << folder << " at " << width << " px: " << names[i] << " is drawn too pale";
        pale += share < kInkBar ? 1 : 0;
        if (share < leastInk) leastInk = share, leastInked = names[i];
    }
    std::printf("%s at %d px: least ink %s %.3f, %d faces under %.2f\n", folder.c_str(), width, leastInked.c_str(),
                leastInk, pale, kInkBar);
    for (size_t i = 0; i < names.size(); ++i) {
        for (size_t j = i + 1; j < names.size(); ++j) {
            const std::string pair = names[i] + " / " + names[j];
            const double d = meanDifference(greys[i], greys[j]);
            const int n = clearlyDifferent(greys[i], greys[j]);
            EXPECT_GE(d, bars.mean) << folder << " at " << width << " px: " << pair << " look alike in grey";
            EXPECT_GE(n, bars.clear) << folder << " at " << width << " px: " << pair << " differ in too few pixels";
            if (d < c.mean) c.mean = d, c.meanPair = pair;
            if (n < c.clear) c.clear = n, c.clearPair = pair;
        }
    }
    std::printf("%s at %d px (%d pixels): closest mean difference %s %.2f; fewest clearly different pixels %s %d\n",
                folder.c_str(), width, greys.empty() ? 0 : int(greys[0].v.size()), c.meanPair.c_str(), c.mean,
                c.clearPair.c_str(), c.clear);
    return c;
}

TEST(FaceDistinctness, EveryTwoFacesDifferInGreyAtSixtyPixels) {
    // Measured on the standard set: a face that differs from another only in its corner index
    // scores about 0.5, the same flower redrawn in blue instead of gold about 3.3; the closest
    // real pair (two and three of characters) about 5.2.
    compare("tile", 60, {4.0, 0, 0});
    compare("tile_contrast", 60, {4.0, 0, kInkBar});
}

TEST(FaceDistinctness, EveryTwoFacesDifferClearlyInGreyAtFortyPixelsAndTheHighContrastOnesAreInked) {
    // At 40 pixels the corner index, the smallest mark a player reads, covers about 6 x 7 pixels:
    // two faces must differ clearly in at least that many pixels. The standard set keeps to the
    // distinctness bars too, but not to the ink (its gold, sky and light green faces are pale).
    compare("tile", 40, {4.0, 40, 0});
    compare("tile_contrast", 40, {4.0, 40, kInkBar});
}

} // namespace
