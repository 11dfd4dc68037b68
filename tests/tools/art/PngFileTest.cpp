// The bake's PNG writer packs cairo's rows again; the pictures must come back pixel for pixel
// and never larger than cairo's own file.
#include "tools/artbake/PngFile.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "tests/engine/TempFolder.h"

namespace {

using Painter = void (*)(cairo_t*);

struct Case {
    const char* name;
    Painter paint;
    bool smaller; // expected strictly smaller than cairo's file
};

// A sign on a clear ground: flat inks, soft edges and clear space, as most interface pictures.
void flatSign(cairo_t* cr) {
    cairo_set_source_rgba(cr, 0.64, 0.09, 0.11, 1);
    cairo_arc(cr, 96, 96, 70, 0, 6.2832);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 0.99, 0.96, 0.8);
    cairo_rectangle(cr, 60, 80, 72, 30);
    cairo_fill(cr);
}

// A ground that changes colour across every row and down every column, as a sky.
void gradientGround(cairo_t* cr) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 192, 160);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.1, 0.3, 0.7, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.9, 0.7, 0.3, 0.6);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

uintmax_t fileSize(const std::string& f) { return std::filesystem::file_size(f); }

TEST(PngFile, RepackedPicturesComeBackPixelForPixelAndNoLargerThanCairosOwn) {
    const enginetest::TempFolder dir("mossbrook-pngfile-test");
    for (const Case& c : {Case{"flat", flatSign, true}, Case{"gradient", gradientGround, false}}) {
        SCOPED_TRACE(c.name);
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 192, 160);
        cairo_t* cr = cairo_create(s);
        c.paint(cr);
        cairo_destroy(cr);
        const std::string ours = dir.file(std::string(c.name) + ".png");
        const std::string cairos = dir.file(std::string(c.name) + "_cairo.png");
        std::string error;
        ASSERT_TRUE(artbake::PngFile::write(s, ours, error)) << error;
        ASSERT_EQ(cairo_surface_write_to_png(s, cairos.c_str()), CAIRO_STATUS_SUCCESS);
        if (c.smaller) {
            EXPECT_LT(fileSize(ours), fileSize(cairos));
        } else {
            EXPECT_LE(fileSize(ours), fileSize(cairos));
        }
        cairo_surface_t* back = cairo_image_surface_create_from_png(ours.c_str());
        ASSERT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
        ASSERT_EQ(cairo_image_surface_get_width(back), 192);
        ASSERT_EQ(cairo_image_surface_get_height(back), 160);
        cairo_surface_flush(s);
        int differing = 0;
        for (int y = 0; y < 160; ++y) {
            const unsigned char* a = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
            const unsigned char* b = cairo_image_surface_get_data(back) + y * cairo_image_surface_get_stride(back);
            differing += std::memcmp(a, b, 192 * 4) != 0;
        }
        EXPECT_EQ(differing, 0);
        cairo_surface_destroy(back);
        cairo_surface_destroy(s);
    }
}

} // namespace
