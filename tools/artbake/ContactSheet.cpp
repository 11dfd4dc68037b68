/*
 * Lays out labelled pictures in a grid on one image and writes it as a PNG. The factory functions
 * fix the box size, column count and grey mode, and write derives the whole layout from these and
 * the number of entries. Pictures are opened one at a time while drawing, and the grey conversion
 * runs over the finished sheet, labels included.
 */
#include "tools/artbake/ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "tools/artbake/BakedPicture.h"
#include "tools/artbake/PngFile.h"

namespace artbake {

ContactSheet ContactSheet::overview(std::string title) { return ContactSheet(std::move(title), 240, 240, false); }

// Width 85 gives a box 111 high: 85 * 220 / 170 is 110, and the extra pixel covers the fraction
// lost by integer division.
ContactSheet ContactSheet::smallGrey(std::string title, int width) {
    // Tall enough for a tile (170 x 220) at that width.
    return ContactSheet(std::move(title), width, width * 220 / 170 + 1, true);
}

ContactSheet ContactSheet::icons(std::string title, int size) {
    ContactSheet sheet(std::move(title), size, size, false);
    sheet.mColumns = 14;
    return sheet;
}

bool ContactSheet::write(const std::string& path, std::string& error) const {
    const bool small = mGrey || mBoxW < 100;
    const int pad = small ? 8 : 14;
    const int labelH = small ? 14 : 18;
    const int titleH = 34;
    const int count = static_cast<int>(mEntries.size());
    // At least one column even with no entries, since the next line divides by it. That line
    // rounds up, so 25 entries in 12 columns take 3 rows.
    const int columns = std::max(1, std::min(count, mGrey ? 12 : mColumns));
    const int rows = (count + columns - 1) / columns;
    const int cellW = mBoxW + pad;
    const int cellH = mBoxH + labelH + pad;
    // The minimum leaves room for the title when there are few or small pictures.
    const int width = std::max(pad + columns * cellW, 360);
    const int height = titleH + pad + rows * cellH;

    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    // A quiet mid ground between the game's light panels and its dark fader, so both read.
    cairo_set_source_rgb(cr, 0.70, 0.72, 0.74);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 18);
    cairo_set_source_rgb(cr, 0.17, 0.15, 0.13);
    cairo_move_to(cr, pad, 24);
    cairo_show_text(cr, mTitle.c_str());
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, small ? 10 : 12);

    for (int i = 0; i < count; ++i) {
        const Entry& e = mEntries[static_cast<size_t>(i)];
        const double x = pad + (i % columns) * cellW;
        const double y = titleH + pad + (i / columns) * cellH;
        cairo_surface_t* pic = BakedPicture::open(e.file);
        // Failure to open is reported through the surface's status. The sheet is still written,
        // with a red box marking the unreadable picture.
        if (cairo_surface_status(pic) == CAIRO_STATUS_SUCCESS) {
            const double pw = cairo_image_surface_get_width(pic);
            const double ph = cairo_image_surface_get_height(pic);
            // Small-grey scales by width alone: the test and the player see tiles by their width.
            double s = mGrey ? mBoxW / pw : std::min(mBoxW / pw, mBoxH / ph);
            // Pictures smaller than the box keep their own size, as enlarging would blur them.
            if (!mGrey) s = std::min(s, 1.0);
            if (!mGrey) {
                // A checker behind each picture shows where it is transparent.
                for (int cy = 0; cy < mBoxH; cy += 12) {
                    for (int cx = 0; cx < mBoxW; cx += 12) {
                        bool dark = ((cx / 12) + (cy / 12)) % 2 == 0;
                        cairo_set_source_rgb(cr, dark ? 0.62 : 0.78, dark ? 0.64 : 0.80, dark ? 0.66 : 0.82);
                        // The last squares are trimmed so the checker does not spill into the
                        // label or the next cell.
                        cairo_rectangle(cr, x + cx, y + cy, std::min(12, mBoxW - cx), std::min(12, mBoxH - cy));
                        cairo_fill(cr);
                    }
                }
            }
            // Saved and restored so the shift and scale do not carry over to the label and later
            // cells.
            cairo_save(cr);
            // Centres the scaled picture. One that is taller than its box in grey mode reaches
            // equally past the top and bottom.
            cairo_translate(cr, x + (mBoxW - pw * s) / 2, y + (mBoxH - ph * s) / 2);
            cairo_scale(cr, s, s);
            cairo_set_source_surface(cr, pic, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
        } else {
            cairo_set_source_rgb(cr, 0.88, 0.38, 0.31);
            cairo_rectangle(cr, x, y, mBoxW, mBoxH);
            cairo_fill(cr);
        }
        cairo_surface_destroy(pic);
        cairo_set_source_rgb(cr, 0.17, 0.15, 0.13);
        cairo_move_to(cr, x, y + mBoxH + labelH - 4);
        cairo_show_text(cr, e.label.c_str());
    }
    cairo_destroy(cr);

    if (mGrey) {
        // Cairo must finish pending drawing before the pixels are touched directly, and be told
        // afterwards that they changed.
        cairo_surface_flush(sheet);
        unsigned char* data = cairo_image_surface_get_data(sheet);
        const int stride = cairo_image_surface_get_stride(sheet);
        for (int yy = 0; yy < height; ++yy) {
            // The stride is in bytes and may exceed the width, so each row is located from it
            // before being read as 32-bit pixels.
            auto* row = reinterpret_cast<uint32_t*>(data + yy * stride);
            for (int xx = 0; xx < width; ++xx) {
                uint32_t p = row[xx];
                // Luminance weights for red, green and blue. They add up to 1, so white stays 255
                // and the result fits one channel.
                double l = 0.2126 * ((p >> 16) & 255) + 0.7152 * ((p >> 8) & 255) + 0.0722 * (p & 255);
                auto v = static_cast<uint32_t>(std::lround(l));
                row[xx] = 0xFF000000u | (v << 16) | (v << 8) | v;
            }
        }
        cairo_surface_mark_dirty(sheet);
    }

    // The result is held so that the sheet is freed whether or not writing succeeded.
    const bool written = PngFile::write(sheet, path, error);
    cairo_surface_destroy(sheet);
    return written;
}

} // namespace artbake
