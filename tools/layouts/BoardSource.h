#pragma once
// One board and one level as the layout sources describe them, before they become level XML.
#include <string>
#include <vector>

namespace layouts {

struct TileSource {
    int layer = 0;
    int x = 0; // top left cell of the 6 x 8 footprint
    int y = 0;
};

struct BoardSource {
    std::string title;  // shown on the contact sheet only
    int sourceLine = 0; // where the board starts in its source, for messages
    std::string dialogBefore;
    std::string dialogAfter;
    std::string ispy;     // hidden-object data id; "" = none
    std::string ispyMode; // text form of the rule set, only with ispy
    bool transparentIspy = false;
    bool hasColor = false;
    int colorR = 255;
    int colorG = 255;
    int colorB = 255;
    int layerCount = 0;
    std::vector<TileSource> tiles; // in drawing order once finished
};

struct LevelSource {
    std::string name; // also the background picture name
    std::vector<BoardSource> boards;
};

// Grid of a layer in cells and the footprint of a tile, as the game's board model has them.
constexpr int GRID_W = 120;
constexpr int GRID_H = 80;
constexpr int TILE_W = 6;
constexpr int TILE_H = 8;

} // namespace layouts
