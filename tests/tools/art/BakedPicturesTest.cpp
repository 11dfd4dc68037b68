// The baked pictures against what the game names: each listed picture exists at its game size
// times the bake scale, and the manifest tells the truth about every file.
#include <cairo.h>
#include <gtest/gtest.h>

#include "BakedImage.h"
#include "PictureTable.h"
#include "tools/artbake/BakedPicture.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Size {
    int w = 0;
    int h = 0;
};

// Reads only the first 24 bytes: the 8-byte signature, then the length and type of the IHDR chunk,
// then width at 16 and height at 20. The picture is not decoded. On a short file or a wrong
// signature size is left as it was.
bool pngSize(const std::string& path, Size& size) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i) {
        if (head[i] != sig[i]) return false;
    }
    auto be32 = [&](int o) {
        // PNG numbers are big-endian: 0, 0, 1, 44 is 300. Each byte is widened to unsigned before
        // the shift, as shifting an int by 24 could reach the sign bit.
        return static_cast<int>((uint32_t{head[o]} << 24) | (uint32_t{head[o + 1]} << 16) |
                                (uint32_t{head[o + 2]} << 8) | uint32_t{head[o + 3]});
    };
    size = {be32(16), be32(20)};
    return true;
}

struct Entry {
    Size px;
    double scale = 0.0;
};

// A line holds the name up to a tab, then width, height and scale. Lines that do not parse are
// skipped, and a missing file gives an empty map.
std::map<std::string, Entry> readManifest() {
    std::map<std::string, Entry> m;
    std::ifstream in(std::string(TEST_BAKED_DIR) + "/pictures.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string name;
        Entry e;
        if (std::getline(f, name, '\t') && (f >> e.px.w >> e.px.h >> e.scale)) m[name] = e;
    }
    return m;
}

PictureTable namedPictures() {
    PictureTable table;
    std::vector<std::string> errors;
    table.load(std::string(TEST_CONTENT_DIR) + "/art/README.md", errors);
    // Reported as failures of the calling test, which still goes on with what was read.
    for (const auto& e : errors) ADD_FAILURE() << "art README: " << e;
    return table;
}

std::string bakedPath(const std::string& name) { return artbake::BakedPicture::file(TEST_BAKED_DIR, name); }

TEST(BakedPictures, EveryNamedPictureExistsAtItsGameSize) {
    const auto manifest = readManifest();
    const auto table = namedPictures();
    const auto& named = table.pictures();
    // Two known names guard the loop below, which would pass without checking anything on an empty
    // table. The second exists only if brace sets are expanded.
    ASSERT_GT(named.count("gfx/tile/tile44"), 0u) << "the art README's picture table is unreadable";
    ASSERT_GT(named.count("gfx/ui/button/close_pressed"), 0u) << "brace sets are not expanded";
    for (const auto& [name, game] : named) {
        SCOPED_TRACE(name);
        auto it = manifest.find(name);
        ASSERT_NE(it, manifest.end()) << "not baked";
        const Entry& e = it->second;
        // A width of 101 at scale 1.5 is 151.5 and must be baked as 152.
        EXPECT_EQ(e.px.w, static_cast<int>(std::lround(game.w * e.scale)));
        EXPECT_EQ(e.px.h, static_cast<int>(std::lround(game.h * e.scale)));
    }
}

// The other direction from the test above: starts at the manifest and measures the files, so wrong
// sizes in the manifest cannot go unnoticed.
TEST(BakedPictures, ManifestMatchesTheFiles) {
    const auto manifest = readManifest();
    ASSERT_FALSE(manifest.empty());
    for (const auto& [name, e] : manifest) {
        SCOPED_TRACE(name);
        Size s;
        const std::string file = bakedPath(name);
        // A JPEG has no PNG header to read, so it is decoded to learn its size.
        if (file.ends_with(".jpg")) {
            cairo_surface_t* pic = artbake::BakedPicture::open(file);
            ASSERT_EQ(cairo_surface_status(pic), CAIRO_STATUS_SUCCESS);
            s = {cairo_image_surface_get_width(pic), cairo_image_surface_get_height(pic)};
            cairo_surface_destroy(pic);
        } else {
            ASSERT_TRUE(pngSize(file, s));
        }
        EXPECT_EQ(s.w, e.px.w);
        EXPECT_EQ(s.h, e.px.h);
    }
}

// "clear" pictures end in transparent pixels on every side (a shadow or glow that runs into
// the border would show as a hard cut), "solid" ones cover every pixel; every named picture
// shows something.
TEST(BakedPictures, EdgesAreAsNamed) {
    const auto table = namedPictures();
    for (const auto& [name, row] : table.pictures()) {
        SCOPED_TRACE(name);
        BakedImage img;
        ASSERT_TRUE(img.load(bakedPath(name))) << "not baked";
        EXPECT_GE(img.maxAlpha(), 128) << "nearly invisible";
        // Up to 2 of 255 is let through at the border as invisible. A picture with neither edge
        // kind is only checked for being visible.
        if (row.edge == PictureTable::Edge::Clear) {
            EXPECT_LE(img.borderAlpha(), 2);
        } else if (row.edge == PictureTable::Edge::Solid) {
            EXPECT_EQ(img.minAlpha(), 255);
        }
    }
}

// Several sets multiply, the first varying slowest; an empty choice adds nothing to the name, and
// a brace that is not closed stays as plain text.
TEST(PictureTable, ExpandsBraceSets) {
    struct Case {
        const char* pattern;
        std::vector<std::string> names;
    } cases[] = {
        {"gfx/ui/star", {"gfx/ui/star"}},         {"a_{x,y}", {"a_x", "a_y"}},    {"h{,_click}", {"h", "h_click"}},
        {"{p,q}{1,2}", {"p1", "p2", "q1", "q2"}}, {"open{brace", {"open{brace"}},
    };
    for (const auto& c : cases) EXPECT_EQ(PictureTable::expandBraces(c.pattern), c.names) << c.pattern;
}

} // namespace
