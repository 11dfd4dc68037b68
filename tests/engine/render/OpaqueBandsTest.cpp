// The opaque bands of a picture: every texel that shows lies in a band, only opaque texels are
// ever copied, and a tile's opaque bulk is found.
#include "engine/render/OpaqueBands.h"

#include <gtest/gtest.h>

#include "engine/platform/Picture.h"
#include "engine/platform/PictureCodec.h"
#include "engine/render/TextureCache.h"

using engine::platform::Picture;
using engine::render::OpaqueBands;

namespace {

// A block with clear corners cut off, a translucent rim round it and a clear margin: a tile
// in small.
Picture roundedBlock(int w, int h, int margin, int corner) {
    Picture p = Picture::filled(w, h, 0);
    for (int y = margin; y < h - margin; ++y)
        for (int x = margin; x < w - margin; ++x) {
            // Distance to the nearest side edge and to the nearest top or bottom edge, both 0 on
            // the block's outermost texels, so one test serves all four corners.
            const int dx = std::min(x - margin, w - margin - 1 - x), dy = std::min(y - margin, h - margin - 1 - y);
            // With corner 9, the block's first row (dy 0) starts at dx 9, and the row at dy 3
            // starts at dx 6.
            if (dx + dy < corner) continue; // cut off
            // The diagonal just inside the cut is rim too, so each row goes from clear through
            // translucent to opaque. The low byte of a pixel is its alpha: 0x80 on the rim, 0xff
            // inside.
            const bool rim = dx == 0 || dy == 0 || dx + dy == corner;
            p.setPixel(x, y, rim ? 0x80402080u : 0x406080ffu);
        }
    return p;
}

struct Coverage {
    // All are counts of texels except overlaps, which counts rows.
    long visible = 0, covered = 0, copied = 0, copiedNotOpaque = 0, overlaps = 0;
};

// Tallies what the bands would draw against the picture itself. Bottom and right bounds are
// exclusive.
Coverage check(const Picture& p, const OpaqueBands& bands) {
    Coverage c;
    std::vector<int> bandsOfRow(size_t(p.height), 0);
    for (const OpaqueBands::Band& b : bands.bands())
        for (int y = std::max(0, b.top); y < std::min(p.height, b.bottom); ++y) ++bandsOfRow[size_t(y)];
    // A texel in two bands adds to covered twice and could make up for a missed one, so covered
    // equals visible proves full coverage only while overlaps is 0.
    for (int y = 0; y < p.height; ++y) c.overlaps += bandsOfRow[size_t(y)] > 1;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const uint32_t alpha = p.pixel(x, y) & 0xff;
            c.visible += alpha != 0;
            for (const OpaqueBands::Band& b : bands.bands()) {
                if (y < b.top || y >= b.bottom) continue;
                if (alpha != 0 && x >= b.left && x < b.right) ++c.covered;
                // Tested apart from left and right, and whatever the alpha, so that a clear or
                // translucent texel inside the opaque span shows up in copiedNotOpaque.
                if (x >= b.opaqueLeft && x < b.opaqueRight) {
                    ++c.copied;
                    c.copiedNotOpaque += alpha != 255;
                }
            }
        }
    return c;
}

TEST(OpaqueBandsTest, EveryShownTexelIsDrawnAndOnlyOpaqueOnesAreCopied) {
    struct Case {
        const char* name;
        Picture picture;
        bool copies;
    };
    Picture holed = roundedBlock(60, 80, 2, 6);
    // A band has a single opaque span, so in these rows it has to stay on one side of the hole.
    for (int y = 30; y < 40; ++y)
        for (int x = 20; x < 30; ++x) holed.setPixel(x, y, 0x11223300); // a clear hole in the middle
    const Case cases[] = {
        {"opaque", Picture::filled(40, 30, 0x336699ffu), true},
        {"rounded block", roundedBlock(64, 84, 3, 9), true},
        {"holed block", holed, true},
        {"translucent", Picture::filled(40, 30, 0x336699f0u), false},
        {"clear", Picture::filled(20, 20, 0), false},
        {"a line of opaque texels", roundedBlock(3, 40, 0, 0), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const OpaqueBands bands = OpaqueBands::of(k.picture);
        EXPECT_EQ(!bands.empty(), k.copies);
        // Empty bands do not mean an empty picture: the translucent case has 1200 visible texels
        // and none covered, so the checks below would fail on it.
        if (bands.empty()) continue;
        const Coverage c = check(k.picture, bands);
        EXPECT_EQ(c.covered, c.visible) << "a texel that shows is in no band";
        EXPECT_EQ(c.copiedNotOpaque, 0) << "a texel that is not opaque would be copied";
        EXPECT_EQ(c.overlaps, 0) << "a row drawn twice";
        EXPECT_GT(c.copied, 0);
    }
    // Wholly opaque: one band, copied whole.
    const OpaqueBands whole = OpaqueBands::of(Picture::filled(40, 30, 0x336699ffu));
    ASSERT_EQ(whole.bands().size(), 1u);
    const OpaqueBands::Band& b = whole.bands().front();
    EXPECT_EQ(b.top, 0);
    EXPECT_EQ(b.bottom, 30);
    EXPECT_EQ(b.opaqueLeft, 0);
    EXPECT_EQ(b.opaqueRight, 40);
}

TEST(OpaqueBandsTest, MostOfATileAtTheBoardsSizeIsCopied) {
    const auto file = engine::render::TextureCache::defaultLocator()("gfx/tile/tile07");
    ASSERT_TRUE(file);
    const auto decoded = engine::platform::PictureCodec::decodeFile(*file);
    ASSERT_TRUE(decoded.picture);
    const OpaqueBands bands = OpaqueBands::of(*decoded.picture);
    const Coverage c = check(*decoded.picture, bands);
    EXPECT_EQ(c.covered, c.visible);
    EXPECT_EQ(c.copiedNotOpaque, 0);
    // Visible includes translucent texels, which can't be copied, so the share stays below one for
    // a tile with a soft rim.
    EXPECT_GT(double(c.copied), 0.85 * double(c.visible));
    EXPECT_LE(bands.bands().size(), 16u) << "each band is a few pieces drawn apart";
}

} // namespace
