#pragma once
// The level XML the game loads ("levelmobile/<name>") and the campaign list ("gameplaymobile").
#include "tools/layouts/BoardSource.h"

#include <string>
#include <vector>

namespace layouts {

class LevelWriter {
public:
    static std::string levelXml(const LevelSource& level);
    static std::string campaignXml(const std::vector<LevelSource>& levels);
};

} // namespace layouts
