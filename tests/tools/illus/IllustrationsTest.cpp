// The illustrations after the bake: every picture the game names is there at its game size,
// opaque where it fills the screen and clear around what is laid over other pictures; the
// two pictures of a hidden object differ, a finished place is more colourful than before; and
// the committed SVG sources are exactly what the generator writes.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tools/artbake/BakedPicture.h"

namespace fs = std::filesystem;

namespace {

const std::string kBaked = TEST_BAKED_DIR;
const std::string kContent = TEST_CONTENT_DIR;

struct Image {
    int w = 0, h = 0, stride = 0;
    std::vector<uint32_t> px; // cairo ARGB32, premultiplied
    uint32_t at(int x, int y) const {
        return px[static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x)];
    }
    int alpha(int x, int y) const { return static_cast<int>(at(x, y) >> 24); }
};

bool load(const std::string& resource, Image& img) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> s(
        artbake::BakedPicture::open(artbake::BakedPicture::file(kBaked, resource)), cairo_surface_destroy);
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return false;
    cairo_surface_t* argb = s.get();
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> converted(nullptr, cairo_surface_destroy);
    if (cairo_image_surface_get_format(argb) != CAIRO_FORMAT_ARGB32) {
        converted.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(argb),
                                                   cairo_image_surface_get_height(argb)));
        cairo_t* cr = cairo_create(converted.get());
        cairo_set_source_surface(cr, argb, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        argb = converted.get();
    }
    cairo_surface_flush(argb);
    img.w = cairo_image_surface_get_width(argb);
    img.h = cairo_image_surface_get_height(argb);
    img.stride = cairo_image_surface_get_stride(argb) / 4;
    const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(argb));
    img.px.assign(data, data + static_cast<size_t>(img.stride) * static_cast<size_t>(img.h));
    return true;
}

std::map<std::string, double> manifestScales() {
    std::map<std::string, double> m;
    std::ifstream in(kBaked + "/pictures.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string name;
        int w = 0, h = 0;
        double scale = 0;
        if (std::getline(f, name, '\t') && (f >> w >> h >> scale)) m[name] = scale;
    }
    return m;
}

enum class Cover {
    Opaque, // fills the screen: no pixel may let anything through
    Cutout, // laid over other pictures: clear all round its edge, a solid shape inside
    Figure, // a half figure: as a cutout, but cut off by the bottom edge
    Hollow, // a frame: solid border, clear middle
    Light,  // glow, shadow or translucent arc laid over the map: clear all round, visible inside
    Region, // a map region: solid in its middle, soft toward the neighbouring regions
};

struct Named {
    std::string resource;
    int w, h;
    Cover cover;
};

std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The base names of the hidden objects; the scene shows "gfx/object/" + name + "1" or "2".
const char* const kObjectNames[] = {
    "accordion",  "apple",    "archive", "bag",       "ball",       "banjo",    "baseball",  "bear",
    "birthday",   "biscuit",  "bow",     "bowling",   "camera",     "car",      "case",      "chess",
    "clarinet",   "cocktail", "coffee",  "coffeepot", "cord",       "cpu",      "crown",     "darts",
    "dino",       "disk",     "drum",    "emoji",     "flower",     "gift",     "glasses",   "haircurler",
    "hamburguer", "hammer",   "hat",     "headphone", "horn",       "hotdog",   "icecream",  "iceskate",
    "inbox",      "keyboard", "lamp",    "laptop",    "legendscar", "lipstick", "mask",      "monitor",
    "mouse",      "piano",    "picture", "pingpong",  "pizza",      "printer",  "projector", "pumpkin",
    "racquet",    "shears",   "shell",   "shoe",      "smartphone", "speakers", "sportboot", "tinybag",
    "toaster",    "toys",     "watch",   "whistle",   "wrench",     "yatch"};

// Hidden objects have no fixed size, only an icon-like one: each side in this range.
constexpr int kObjectMin = 40, kObjectMax = 130;

std::vector<Named> namedPictures() {
    std::vector<Named> v;
    for (int i = 1; i <= 14; ++i) {
        v.push_back({"gfx/back/" + two(i), 1280, 960, Cover::Opaque});
        v.push_back({"gfx/back/" + two(i) + "done", 1280, 960, Cover::Opaque});
    }
    v.push_back({"gfx/back/bkg", 1280, 960, Cover::Opaque});
    v.push_back({"gfx/back/menu", 1280, 960, Cover::Opaque});
    for (int i = 1; i <= 6; ++i) v.push_back({"gfx/character/00_character_dialog_" + two(i), 420, 560, Cover::Figure});
    v.push_back({"gfx/map/map", 1280, 720, Cover::Opaque});
    // Region pictures: the region's rectangle and its soft margin, cut at the map's edge.
    const int regions[7][2] = {{444, 274}, {478, 274}, {454, 274}, {664, 278}, {664, 278}, {624, 264}, {704, 264}};
    for (int i = 0; i < 7; ++i)
        v.push_back({"gfx/map/citymap" + std::to_string(i + 1), regions[i][0], regions[i][1], Cover::Region});
    for (int i = 1; i <= 14; ++i) v.push_back({"gfx/map/level" + two(i), 64, 64, Cover::Cutout});
    for (int i = 0; i <= 9; ++i) v.push_back({"gfx/map/stella" + std::to_string(i), 56, 56, Cover::Cutout});
    v.push_back({"gfx/map/star", 24, 24, Cover::Cutout});
    v.push_back({"gfx/map/starshadow", 24, 24, Cover::Light});
    v.push_back({"gfx/map/sparkle", 40, 40, Cover::Light});
    v.push_back({"gfx/map/stellasel", 88, 88, Cover::Light});
    v.push_back({"gfx/map/rainbow", 600, 300, Cover::Light});
    for (const char* name : kObjectNames)
        for (const char* digit : {"1", "2"})
            v.push_back({std::string("gfx/object/") + name + digit, 0, 0, Cover::Cutout});
    v.push_back({"gfx/ispy/plane", 1040, 560, Cover::Opaque});
    v.push_back({"gfx/ispy/frame", 1084, 604, Cover::Hollow});
    for (const char* edition : {"gfx/ui/newspaper_", "gfx/ui/newspaper_final_"})
        for (int i = 1; i <= 3; ++i) v.push_back({edition + std::to_string(i), 600, 500, Cover::Opaque});
    for (int i = 1; i <= 2; ++i) v.push_back({"splash/splash" + std::to_string(i), 1280, 720, Cover::Opaque});
    return v;
}

// Share of sampled pixels whose alpha is at least `min`.
double coverage(const Image& img, int min) {
    int hit = 0, all = 0;
    for (int y = 0; y < img.h; y += 3)
        for (int x = 0; x < img.w; x += 3, ++all) hit += img.alpha(x, y) >= min;
    return all ? static_cast<double>(hit) / all : 0;
}

TEST(Illustrations, EveryPictureIsBakedAtItsSizeWithTheRightTransparency) {
    const auto scales = manifestScales();
    ASSERT_FALSE(scales.empty()) << "no manifest in " << kBaked;
    for (const Named& n : namedPictures()) {
        SCOPED_TRACE(n.resource);
        auto it = scales.find(n.resource);
        ASSERT_NE(it, scales.end()) << "not baked";
        Image img;
        ASSERT_TRUE(load(n.resource, img));
        if (n.w == 0) {
            for (int side : {img.w, img.h}) {
                EXPECT_GE(side, kObjectMin * it->second);
                EXPECT_LE(side, kObjectMax * it->second);
            }
        } else {
            EXPECT_EQ(img.w, static_cast<int>(std::lround(n.w * it->second)));
            EXPECT_EQ(img.h, static_cast<int>(std::lround(n.h * it->second)));
        }
        if (n.cover == Cover::Opaque) {
            EXPECT_EQ(coverage(img, 255), 1.0);
        } else if (n.cover == Cover::Cutout || n.cover == Cover::Figure || n.cover == Cover::Light) {
            int edge = 0;
            for (int x = 0; x < img.w; ++x)
                edge += img.alpha(x, 0) != 0 || (n.cover != Cover::Figure && img.alpha(x, img.h - 1) != 0);
            for (int y = 0; y < img.h; ++y) edge += img.alpha(0, y) != 0 || img.alpha(img.w - 1, y) != 0;
            EXPECT_EQ(edge, 0) << "touches the edge of its picture";
            if (n.cover != Cover::Light) {
                double solid = coverage(img, 250);
                EXPECT_GT(solid, 0.12);
                EXPECT_LT(solid, 0.9);
            } else {
                EXPECT_GT(coverage(img, 60), 0.03) << "hardly visible";
                EXPECT_LT(coverage(img, 1), 0.95);
            }
        } else if (n.cover == Cover::Region) {
            EXPECT_EQ(img.alpha(img.w / 2, img.h / 2), 255);
            EXPECT_GT(coverage(img, 255), 0.75);
            // at least one side borders another region and fades out toward it
            int clearSides = (img.alpha(0, img.h / 2) == 0) + (img.alpha(img.w - 1, img.h / 2) == 0) +
                             (img.alpha(img.w / 2, 0) == 0) + (img.alpha(img.w / 2, img.h - 1) == 0);
            EXPECT_GE(clearSides, 1);
        } else if (n.cover == Cover::Hollow) {
            EXPECT_EQ(img.alpha(img.w / 2, img.h / 2), 0);
            EXPECT_EQ(img.alpha(img.w / 2, 2), 255);
            EXPECT_EQ(img.alpha(2, img.h / 2), 255);
        }
    }
}

// Mean saturation (max - min of the channels) over a sparse grid of opaque pixels.
double saturation(const Image& img) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < img.h; y += 7)
        for (int x = 0; x < img.w; x += 7) {
            uint32_t p = img.at(x, y);
            if ((p >> 24) < 255) continue;
            int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            sum += (std::max({r, g, b}) - std::min({r, g, b})) / 255.0;
            ++n;
        }
    return n ? sum / n : 0;
}

TEST(Illustrations, EveryFinishedPlaceIsClearlyMoreColourfulThanBefore) {
    for (int i = 1; i <= 14; ++i) {
        SCOPED_TRACE(two(i));
        Image before, after;
        ASSERT_TRUE(load("gfx/back/" + two(i), before));
        ASSERT_TRUE(load("gfx/back/" + two(i) + "done", after));
        EXPECT_GT(saturation(after), saturation(before) * 1.6);
    }
}

// Share of pixels where two pictures of one size differ clearly (in colour or in coverage).
double differing(const Image& a, const Image& b) {
    int hit = 0, all = 0;
    for (int y = 0; y < a.h; y += 2)
        for (int x = 0; x < a.w; x += 2) {
            uint32_t p = a.at(x, y), q = b.at(x, y);
            if ((p >> 24) == 0 && (q >> 24) == 0) continue;
            ++all;
            int d = 0;
            for (int shift = 0; shift <= 24; shift += 8)
                d += std::abs(static_cast<int>((p >> shift) & 255) - static_cast<int>((q >> shift) & 255));
            hit += d > 90;
        }
    return all ? static_cast<double>(hit) / all : 0;
}

TEST(Illustrations, TheTwoPicturesOfEveryHiddenObjectDifferClearly) {
    for (const char* name : kObjectNames) {
        SCOPED_TRACE(name);
        Image one, two;
        ASSERT_TRUE(load(std::string("gfx/object/") + name + "1", one));
        ASSERT_TRUE(load(std::string("gfx/object/") + name + "2", two));
        // one size for both, so an icon slot treats them alike
        ASSERT_EQ(one.w, two.w);
        ASSERT_EQ(one.h, two.h);
        EXPECT_GT(differing(one, two), 0.15);
    }
}

// Mean luminance step between neighbouring pixels: how busy a part of a picture is.
double busyness(const Image& img, double x0, double x1, double y0, double y1) {
    auto lum = [&](int x, int y) {
        uint32_t p = img.at(x, y);
        return static_cast<int>((((p >> 16) & 255) * 3 + ((p >> 8) & 255) * 6 + (p & 255)) / 10);
    };
    double sum = 0;
    int n = 0;
    for (int y = static_cast<int>(img.h * y0); y < img.h * y1 - 2; y += 2)
        for (int x = static_cast<int>(img.w * x0); x < img.w * x1 - 2; x += 2, ++n)
            sum += std::abs(lum(x + 2, y) - lum(x, y)) + std::abs(lum(x, y + 2) - lum(x, y));
    return n ? sum / n : 0;
}

// The tiles lie in the middle of a level's picture: no landmark may crowd in there, so the
// middle stays no busier than half again the picture as a whole.
TEST(Illustrations, TheMiddleOfEveryLevelPictureStaysCalm) {
    for (int i = 1; i <= 14; ++i)
        for (const char* suffix : {"", "done"}) {
            std::string name = "gfx/back/" + two(i) + suffix;
            SCOPED_TRACE(name);
            Image img;
            ASSERT_TRUE(load(name, img));
            EXPECT_LT(busyness(img, 0.2, 0.8, 0.22, 0.78), 1.5 * busyness(img, 0, 1, 0, 1));
        }
}

// The lines of a front page are printed by the game over empty bands of paper: each band must be
// plain enough that text on it stays readable (the final edition's seal sits at the right end of
// the first band, from x 514 game pixels).
TEST(Illustrations, NewspaperPagesLeaveTheirThreeTextBandsPlain) {
    const int bands[3][2] = {{16, 80}, {104, 148}, {402, 482}};
    for (const char* edition : {"gfx/ui/newspaper_", "gfx/ui/newspaper_final_"})
        for (int i = 1; i <= 3; ++i) {
            std::string name = edition + std::to_string(i);
            SCOPED_TRACE(name);
            Image img;
            ASSERT_TRUE(load(name, img));
            const double k = img.w / 600.0;
            for (int b = 0; b < 3; ++b) {
                const int right = (b == 0 && std::string(edition).find("final") != std::string::npos) ? 510 : 576;
                int lo = 255, hi = 0;
                for (int y = static_cast<int>(bands[b][0] * k); y < bands[b][1] * k; y += 2)
                    for (int x = static_cast<int>(24 * k); x < right * k; x += 2) {
                        uint32_t p = img.at(x, y);
                        int lum = (((p >> 16) & 255) * 3 + ((p >> 8) & 255) * 6 + (p & 255)) / 10;
                        lo = std::min(lo, lum);
                        hi = std::max(hi, lum);
                    }
                EXPECT_LT(hi - lo, 24) << "band " << b + 1 << " is not plain";
            }
        }
}

// Runs the generator into a scratch folder and compares every file with the committed one.
TEST(Illustrations, CommittedSourcesAreWhatTheGeneratorWrites) {
    fs::path out = fs::temp_directory_path() / ("illusgen-check-" + std::to_string(::getpid()));
    fs::remove_all(out);
    std::string cmd = std::string("\"") + ILLUSGEN_PATH + "\" \"" + kContent + "/art/palette.txt\" \"" + out.string() +
                      "\" > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(out)) {
        if (!e.is_regular_file()) continue;
        ++files;
        fs::path rel = fs::relative(e.path(), out);
        SCOPED_TRACE(rel.string());
        std::ifstream a(e.path(), std::ios::binary), b(fs::path(kContent) / "art" / rel, std::ios::binary);
        ASSERT_TRUE(b.good()) << "generated but not committed";
        std::string ta((std::istreambuf_iterator<char>(a)), {}), tb((std::istreambuf_iterator<char>(b)), {});
        EXPECT_TRUE(ta == tb) << "the committed source differs from the generator's output: run illusgen";
    }
    fs::remove_all(out);
    EXPECT_GE(files, static_cast<int>(namedPictures().size()));
}

} // namespace
