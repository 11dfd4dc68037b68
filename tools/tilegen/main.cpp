// Writes the tile set as SVG sources for the picture bake:
//   tilegen OUT_DIR   ->  OUT_DIR/gfx/tile/{tile01..tile44,unknown,blank,select,highlight}.svg
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/tilegen/TileArt.h"

namespace {

bool write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tilegen OUT_DIR\n");
        return 1;
    }
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "gfx" / "tile";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    bool ok = true;
    for (int f = 1; f <= 44; ++f) {
        char name[16];
        std::snprintf(name, sizeof name, "tile%02d.svg", f);
        ok = write(dir / name, tilegen::TileArt::face(f)) && ok;
    }
    ok = write(dir / "unknown.svg", tilegen::TileArt::unknown()) && ok;
    ok = write(dir / "blank.svg", tilegen::TileArt::blank()) && ok;
    ok = write(dir / "select.svg", tilegen::TileArt::selection()) && ok;
    ok = write(dir / "highlight.svg", tilegen::TileArt::highlight()) && ok;
    if (!ok) std::fprintf(stderr, "tilegen: cannot write into %s\n", dir.c_str());
    return ok ? 0 : 1;
}
