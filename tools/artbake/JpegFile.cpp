/*
 * Converts between cairo image surfaces and JPEG files through libjpeg. Writing packs the pixels
 * into a plain RGB buffer, compresses that into a temporary file and renames it over the target;
 * reading decodes one row at a time into a new surface. Both directions share one error route:
 * libjpeg calls onError, which keeps the message and jumps back to the setjmp of the running
 * method, where the codec is destroyed and failure is returned. The jump target must therefore be
 * set before the first libjpeg call that can fail.
 */
#include "tools/artbake/JpegFile.h"

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace artbake {
namespace {

// libjpeg reports a fatal error through a callback that must not return: jump back out.
struct ErrorJump {
    // Must stay the first member: onError gets a pointer to mgr and casts it to the whole
    // ErrorJump.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr info) {
    auto* e = reinterpret_cast<ErrorJump*>(info->err);
    // The text is formatted before the jump, because the landing code destroys the codec first and
    // only then builds its error string.
    info->err->format_message(info, e->message);
    std::longjmp(e->jump, 1);
}

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

} // namespace

bool JpegFile::write(cairo_surface_t* surface, const std::string& path, int quality, std::string& error) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const bool hasAlpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * 3 * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            // The top byte of an RGB24 pixel is undefined, so only ARGB32 is tested. At alpha 255
            // cairo's premultiplied colours equal the plain ones, so no division is needed below.
            if (hasAlpha && (p >> 24) != 255) {
                error = path + ": pixel " + std::to_string(x) + "," + std::to_string(y) +
                        " is not opaque; a picture with transparency is baked as PNG";
                return false;
            }
            // Rows are packed without padding, unlike cairo's stride: with w = 10, pixel (3,2)
            // starts at (2 * 10 + 3) * 3 = 69.
            unsigned char* o = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3];
            o[0] = static_cast<unsigned char>(p >> 16);
            o[1] = static_cast<unsigned char>(p >> 8);
            o[2] = static_cast<unsigned char>(p);
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const std::string tmp = path + ".tmp-jpg";
    std::unique_ptr<FILE, FileCloser> out(std::fopen(tmp.c_str(), "wb"));
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    jpeg_compress_struct c{};
    ErrorJump e{};
    c.err = jpeg_std_error(&e.mgr);
    e.mgr.error_exit = onError;
    if (setjmp(e.jump)) {
        jpeg_destroy_compress(&c);
        // Closed before the removal, since Windows does not delete an open file.
        out.reset();
        std::remove(tmp.c_str());
        error = "cannot write " + path + ": " + e.message;
        return false;
    }
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, out.get());
    c.image_width = static_cast<JDIMENSION>(w);
    c.image_height = static_cast<JDIMENSION>(h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set before; quality and optimize_coding
    // come after, or the defaults would overwrite them.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    c.optimize_coding = TRUE;
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = &rgb[static_cast<size_t>(c.next_scanline) * static_cast<size_t>(w) * 3];
        // Advances next_scanline by the row it took, which is what ends the loop.
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    // FileCloser drops the result of fclose, so the last buffered bytes are flushed and checked
    // here, before the rename.
    const bool flushed = std::fflush(out.get()) == 0;
    out.reset();
    if (!flushed) {
        std::remove(tmp.c_str());
        error = "cannot write " + path;
        return false;
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::remove(tmp.c_str());
        error = "cannot write " + path + ": " + ec.message();
        return false;
    }
    return true;
}

cairo_surface_t* JpegFile::read(const std::string& path) {
    std::unique_ptr<FILE, FileCloser> in(std::fopen(path.c_str(), "rb"));
    // Cairo answers an invalid format with a surface in an error state, so the caller gets a
    // status to check and not a null pointer.
    if (!in) return cairo_image_surface_create(CAIRO_FORMAT_INVALID, 0, 0);
    jpeg_decompress_struct d{};
    ErrorJump e{};
    d.err = jpeg_std_error(&e.mgr);
    e.mgr.error_exit = onError;
    cairo_surface_t* surface = nullptr;
    if (setjmp(e.jump)) {
        jpeg_destroy_decompress(&d);
        if (surface) cairo_surface_destroy(surface);
        return cairo_image_surface_create(CAIRO_FORMAT_INVALID, 0, 0);
    }
    jpeg_create_decompress(&d);
    jpeg_stdio_src(&d, in.get());
    jpeg_read_header(&d, TRUE);
    // Set between the header and the start: jpeg_read_header fills in its own default, and the
    // output size is only settled by jpeg_start_decompress.
    d.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d);
    const int w = static_cast<int>(d.output_width), h = static_cast<int>(d.output_height);
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<unsigned char> line(static_cast<size_t>(w) * 3);
    while (d.output_scanline < d.output_height) {
        const int y = static_cast<int>(d.output_scanline);
        JSAMPROW row = line.data();
        jpeg_read_scanlines(&d, &row, 1);
        auto* out = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = &line[static_cast<size_t>(x) * 3];
            // The unused top byte is filled with 255: the bytes 18, 52, 86 become 0xFF123456.
            out[x] = 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        }
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    // The pixels were written behind cairo's back, so it must be told to drop anything it cached.
    cairo_surface_mark_dirty(surface);
    return surface;
}

} // namespace artbake
