#pragma once
// Opaque pictures (backgrounds, finished pictures, the map) are shipped as JPEG: a tenth of
// their PNG size. Written through a temporary file beside the target, like PngFile.
#include <cairo.h>

#include <string>

namespace artbake {

class JpegFile {
public:
    // quality 1..100. Refuses a picture with any pixel that is not fully opaque: JPEG has no
    // transparency, and such a picture belongs in a PNG.
    static bool write(cairo_surface_t* surface, const std::string& path, int quality, std::string& error);
    // An RGB24 cairo picture; an error surface (check cairo_surface_status) when it fails.
    static cairo_surface_t* read(const std::string& path);
};

} // namespace artbake
