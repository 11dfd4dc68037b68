#pragma once
// Writes a cairo picture as a PNG through a temporary file beside it, so a bake cut off halfway
// never leaves a broken picture that looks up to date.
#include <cairo.h>

#include <string>

namespace artbake {

class PngFile {
public:
    // Creates the folder if needed; false with the reason in `error` when it cannot write.
    static bool write(cairo_surface_t* surface, const std::string& path, std::string& error);
};

} // namespace artbake
