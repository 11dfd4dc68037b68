// Writes the tile sets as SVG sources for the picture bake:
//   tilegen OUT_DIR   ->  OUT_DIR/gfx/tile/{tile01..tile44,unknown,blank}.svg (the standard set)
//                         OUT_DIR/gfx/tile_contrast/{tile01..tile44,unknown}.svg (high contrast)
//                         OUT_DIR/gfx/tile_mark/{select,highlight}.svg (shared by both)
// Each set has a folder of its own because the board packs a folder into one atlas: only the
// set in use is loaded.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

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
    using tilegen::TileArt;
    const std::filesystem::path gfx = std::filesystem::path(argv[1]) / "gfx";
    bool ok = true;
    for (const char* folder : {"tile", "tile_contrast", "tile_mark"}) {
        std::error_code ec;
        std::filesystem::create_directories(gfx / folder, ec);
    }
    for (const auto& [folder, set] :
         {std::pair{"tile", TileArt::Set::Standard}, {"tile_contrast", TileArt::Set::Contrast}}) {
        for (int f = 1; f <= 44; ++f) {
            char name[16];
            std::snprintf(name, sizeof name, "tile%02d.svg", f);
            ok = write(gfx / folder / name, TileArt::face(f, set)) && ok;
        }
        ok = write(gfx / folder / "unknown.svg", TileArt::unknown(set)) && ok;
    }
    ok = write(gfx / "tile" / "blank.svg", TileArt::blank()) && ok;
    ok = write(gfx / "tile_mark" / "select.svg", TileArt::selection()) && ok;
    ok = write(gfx / "tile_mark" / "highlight.svg", TileArt::highlight()) && ok;
    if (!ok) std::fprintf(stderr, "tilegen: cannot write into %s\n", gfx.c_str());
    return ok ? 0 : 1;
}
