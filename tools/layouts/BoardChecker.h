#pragma once
// Turns a parsed board into what the game can load: centred in the layer grid, checked (even tile
// count, every layer used, footprints inside the grid and apart within a layer) and listed in the
// game's drawing order (bottom layer first; within a layer right to left, top to bottom).
#include "tools/layouts/BoardSource.h"

#include <string>

namespace layouts {

class BoardChecker {
public:
    // False with a message when the board breaks a rule; the tiles are then left as they were.
    static bool finish(BoardSource& board, std::string& error);
    // Whether tile a must be drawn before tile b (the order the board model sorts tiles into).
    static bool drawnBefore(const TileSource& a, const TileSource& b);
};

} // namespace layouts
