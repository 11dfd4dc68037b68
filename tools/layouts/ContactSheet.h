#pragma once
// A PNG with every board's shape, one row per level, tiles tinted by layer, for reviewing layouts.
#include "tools/layouts/BoardSource.h"

#include <string>
#include <vector>

namespace layouts {

class ContactSheet {
public:
    static bool draw(const std::vector<LevelSource>& levels, const std::string& pngPath, std::string& error);
};

} // namespace layouts
