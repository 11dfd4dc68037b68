#pragma once

#include <string>

#include "tools/illusgen/Palette.h"

namespace illus {

// The level pictures "gfx/back/NN" and "gfx/back/NNdone", the intro's "bkg" and the main
// menu's backdrop, all 1280 x 960 game pixels. Answers how many files were written.
int writeBackgrounds(const Palette& palette, const std::string& artDir);

// One place ("01" .. "14", "bkg", "menu") as a whole SVG document, for pictures that show it
// small (the newspapers' photographs, the title splash). Empty for an unknown place.
std::string placePicture(const Palette& palette, const std::string& place, bool done);

constexpr double kBackWidth = 1280;
constexpr double kBackHeight = 960;

} // namespace illus
