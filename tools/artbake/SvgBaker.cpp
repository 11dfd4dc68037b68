/*
 * Bakes one SVG source into one picture file. The text is read, its palette colours are filled in,
 * and only then is it parsed, measured and rendered onto a cairo surface, which goes to a JPEG or
 * a PNG by the output name. Each stage that fails returns false with a message naming the cause,
 * and the result is filled only once the picture is written.
 */
#include "tools/artbake/SvgBaker.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "common/TextResources.h"
#include "tools/artbake/JpegFile.h"
#include "tools/artbake/PngFile.h"

namespace artbake {
namespace {

// Intrinsic size in game pixels: width/height when absolute, else the viewBox.
bool intrinsicSize(RsvgHandle* handle, double& w, double& h) {
    // Leaves w and h untouched when it answers false. Both sizes must be above zero, since a zero
    // side would give an empty picture.
    gdouble pw = 0, ph = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &pw, &ph) && pw > 0 && ph > 0) {
        w = pw;
        h = ph;
        return true;
    }
    gboolean hasW = FALSE, hasH = FALSE, hasBox = FALSE;
    RsvgLength lw, lh;
    RsvgRectangle box;
    // The has flags say which of the outputs were filled, so hasBox is tested before box is read.
    // A viewBox of 0 0 64 32 gives 64 by 32.
    rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasBox, &box);
    if (hasBox && box.width > 0 && box.height > 0) {
        w = box.width;
        h = box.height;
        return true;
    }
    return false;
}

} // namespace

// Searches the raw text, so it needs no parsed document. The quote must follow the number
// directly: "1.5" gives 1.5, while "2x" and "-2" do not match and give 1, as does "0".
double SvgBaker::scaleMultiplier(const std::string& svg) {
    static const std::regex root(R"(<svg\b[^>]*\bdata-bake-scale\s*=\s*["']([0-9.]+)["'])");
    std::smatch m;
    if (std::regex_search(svg, m, root)) {
        double v = std::atof(m[1].str().c_str());
        if (v > 0.0) return v;
    }
    return 1.0;
}

bool SvgBaker::bake(const std::string& svgPath, const std::string& outPath, double scale, int jpegQuality,
                    Result& result, std::string& error, int colours) const {
    auto read = common::readWholeFile(svgPath);
    if (!read) {
        error = "cannot read " + svgPath;
        return false;
    }
    std::string svg = std::move(*read);
    if (!mPalette.substitute(svg, error)) {
        error = svgPath + ": " + error;
        return false;
    }
    // A scale of 2 with a multiplier of 1.5 gives 3 pixels per game pixel, and that product is
    // what the result reports.
    scale *= scaleMultiplier(svg);

    // The source's own location is the base, so relative references (<image href>,
    // <use href="other.svg#part">) resolve beside it.
    GError* gerr = nullptr;
    GFile* base = g_file_new_for_path(std::filesystem::absolute(svgPath).c_str());
    // The stream reads from svg's own buffer without copying it, so svg must stay alive and
    // unchanged until the load below has finished.
    GInputStream* stream = g_memory_input_stream_new_from_data(svg.data(), static_cast<gssize>(svg.size()), nullptr);
    RsvgHandle* handle = rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAGS_NONE, nullptr, &gerr);
    g_object_unref(stream);
    g_object_unref(base);
    if (handle == nullptr) {
        error = svgPath + ": " + (gerr != nullptr ? gerr->message : "not an SVG");
        if (gerr != nullptr) g_error_free(gerr);
        return false;
    }

    double w = 0, h = 0;
    if (!intrinsicSize(handle, w, h)) {
        g_object_unref(handle);
        error = svgPath + ": needs width and height (or a viewBox) in game pixels";
        return false;
    }
    // Sizes are rounded to whole pixels, 25 at scale 1.5 becoming 38. The viewport uses the
    // rounded sizes, so it covers the surface exactly.
    int pw = static_cast<int>(std::lround(w * scale));
    int ph = static_cast<int>(std::lround(h * scale));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0.0, 0.0, static_cast<double>(pw), static_cast<double>(ph)};
    gboolean ok = rsvg_handle_render_document(handle, cr, &viewport, &gerr);
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!ok) {
        error = svgPath + ": " + (gerr != nullptr ? gerr->message : "render failed");
        if (gerr != nullptr) g_error_free(gerr);
        cairo_surface_destroy(surface);
        return false;
    }

    // The match is exact and in lower case. jpegQuality matters only to the JPEG branch and
    // colours only to the PNG one.
    const bool jpeg = outPath.size() > 4 && outPath.compare(outPath.size() - 4, 4, ".jpg") == 0;
    const bool written =
        jpeg ? JpegFile::write(surface, outPath, jpegQuality, error) : PngFile::write(surface, outPath, error, colours);
    cairo_surface_destroy(surface);
    if (!written) return false;
    std::error_code ec;
    // Done after the new picture is written, so a failed bake keeps the old one. Usually there is
    // nothing to remove, hence the ignored error code.
    std::filesystem::remove(std::filesystem::path(outPath).replace_extension(jpeg ? ".png" : ".jpg"), ec);
    result.width = pw;
    result.height = ph;
    result.scale = scale;
    return true;
}

} // namespace artbake
