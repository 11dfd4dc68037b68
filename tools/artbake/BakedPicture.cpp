/*
 * Looks for a picture's PNG before its JPEG, then picks the reader by the file's ending.
 */
#include "tools/artbake/BakedPicture.h"

#include <filesystem>

#include "tools/artbake/JpegFile.h"

namespace artbake {

std::string BakedPicture::file(const std::string& bakedDir, const std::string& resource) {
    std::error_code ec;
    for (const char* ext : {".png", ".jpg"}) {
        const std::string f = bakedDir + "/" + resource + ext;
        // Passing the error code keeps a missing or unreadable path from throwing; it simply
        // counts as not found.
        if (std::filesystem::is_regular_file(f, ec)) return f;
    }
    return "";
}

cairo_surface_t* BakedPicture::open(const std::string& file) {
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".jpg") == 0) return JpegFile::read(file);
    return cairo_image_surface_create_from_png(file.c_str());
}

} // namespace artbake
