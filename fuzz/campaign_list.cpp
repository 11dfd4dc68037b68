// Feeds any bytes to the campaign list reader as the resource "gameplaymobile"; every level it
// keeps has a name and boards, and is found again by its name.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/TextResources.h"
#include "fuzz/support/QuietLog.h"
#include "game/model/GamePlay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    common::MemoryTextResources texts;
    texts.set("gameplaymobile", std::string(reinterpret_cast<const char*>(data), size));
    common::TextResources::setActive(&texts);
    model::GamePlay campaign;
    campaign.load();
    for (const model::GamePlay::LevelInfo& level : campaign.Levels) {
        if (level.Name.empty() || level.Mahjongs <= 0) std::abort();
        const int32_t index = campaign.getLevelIndex(level.Name);
        if (index < 0 || campaign.Levels[static_cast<size_t>(index)].Name != level.Name) std::abort();
    }
    common::TextResources::setActive(nullptr);
    return 0;
}
