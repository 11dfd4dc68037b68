#pragma once
// Writes a cairo picture as a PNG through a temporary file beside it, so a bake cut off halfway
// never leaves a broken picture that looks up to date.
#include <cairo.h>

#include <string>

namespace artbake {

class PngFile {
public:
    // Creates the folder if needed; false with the reason in `error` when it cannot write.
    // With colours 1..256 the picture is written indexed, in a palette of at most that many
    // colours (ColourQuantizer); 0 writes it in full colour.
    static bool write(cairo_surface_t* surface, const std::string& path, std::string& error, int colours = 0);

private:
    static bool writeIndexed(cairo_surface_t* surface, const std::string& file, int colours);
};

} // namespace artbake
