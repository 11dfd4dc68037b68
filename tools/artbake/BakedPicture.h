#pragma once
// A baked picture by its resource path: the bake wrote it as PNG or, for an opaque picture,
// as JPEG; whoever reads the bake (contact sheets, the art checks) opens it through here.
#include <cairo.h>

#include <string>

namespace artbake {

class BakedPicture {
public:
    // The file the bake wrote for "<bakedDir>/<resource>": .png, else .jpg; "" when neither.
    static std::string file(const std::string& bakedDir, const std::string& resource);
    // The picture as a cairo surface (RGB24 for a JPEG); an error surface when it cannot be
    // read. The caller destroys it.
    static cairo_surface_t* open(const std::string& file);
};

} // namespace artbake
