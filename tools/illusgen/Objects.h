#pragma once

#include <string>

#include "tools/illusgen/Palette.h"

namespace illus {

// The hidden objects "gfx/object/<name>1" and "<name>2" (two different looks of the same kind
// of thing, clear around it so the hit shape follows its outline) and the play field's
// "gfx/ispy/plane" and "gfx/ispy/frame". Answers how many pictures were written.
int writeObjects(const Palette& palette, const std::string& artDir);

constexpr double kFieldWidth = 1040;
constexpr double kFieldHeight = 560;
constexpr double kFrameBand = 22;

} // namespace illus
