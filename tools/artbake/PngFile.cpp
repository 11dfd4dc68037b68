#include "tools/artbake/PngFile.h"

#include <cstdio>
#include <filesystem>

namespace artbake {

bool PngFile::write(cairo_surface_t* surface, const std::string& path, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const std::string tmp = path + ".tmp-png";
    const cairo_status_t st = cairo_surface_write_to_png(surface, tmp.c_str());
    if (st != CAIRO_STATUS_SUCCESS) {
        std::remove(tmp.c_str());
        error = "cannot write " + path + ": " + cairo_status_to_string(st);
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

} // namespace artbake
