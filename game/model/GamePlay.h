#pragma once
// The campaign: the levels in playing order, read once at start-up from "gameplaymobile".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace model {

class GamePlay {
public:
    struct LevelInfo {
        std::string Name;     // also the name of the level resource
        int32_t Mahjongs = 0; // boards in the level
    };

    // Replaces Levels with the campaign resource. A missing or malformed document leaves it
    // empty and answers false; an entry without "name" (or with an empty one) or without a
    // positive "mahjongs" is logged and skipped.
    bool load();
    // Index of the first level of that exact name, -1 if none.
    int32_t getLevelIndex(std::string_view levelName) const;

    std::vector<LevelInfo> Levels;
};

} // namespace model
