#pragma once

#include <string>

#include "tools/illusgen/Palette.h"

namespace illus {

// The town map of the map screen under "gfx/map/": the whole town before it is restored
// ("map"), the seven restored regions ("citymap1" .. "citymap7") laid over it, the level
// plaques with their stars, the achievement stars with sparkle and selection ring, and the
// rainbow; plus content/art/gfx/map/README.md with every place. Answers how many pictures
// were written.
int writeMap(const Palette& palette, const std::string& artDir);

constexpr double kMapWidth = 1280;
constexpr double kMapHeight = 720;
constexpr double kMapMarker = 64;
constexpr double kMapStar = 24;
constexpr double kMapStella = 56;
constexpr double kMapStellaSel = 88;
constexpr double kMapSparkle = 40;
constexpr double kRainbowWidth = 600;
constexpr double kRainbowHeight = 300;

} // namespace illus
