#pragma once

#include <string>

#include "tools/illusgen/Palette.h"

namespace illus {

// Half-figure portraits "gfx/character/00_character_dialog_01" .. "06", 420 x 560 game pixels,
// transparent around the figure. Answers how many files were written.
int writeCharacters(const Palette& palette, const std::string& artDir);

constexpr double kCharacterWidth = 420;
constexpr double kCharacterHeight = 560;

} // namespace illus
