#pragma once

#include <string>

#include "tools/illusgen/Palette.h"

namespace illus {

// The printed pictures: the three front pages "gfx/ui/newspaper_1" .. "_3" as the town fades,
// their final editions "gfx/ui/newspaper_final_1" .. "_3" as it is reborn (each with its photograph
// and empty bands for three lines of text), and the splash pictures "splash/splash1" and
// "splash/splash2". Answers how many pictures were written.
int writePrints(const Palette& palette, const std::string& artDir);

constexpr double kPageWidth = 600;
constexpr double kPageHeight = 500;
constexpr double kSplashWidth = 1280;
constexpr double kSplashHeight = 720;

} // namespace illus
