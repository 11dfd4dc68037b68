#pragma once
// One tile of a board. Tiles are owned by their Layout; everyone else keeps a pointer or the
// tile id for as long as the tile is on the board.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/ObjectId.h"
#include "game/model/Geometry.h"

namespace model {

class Tile {
public:
    // Footprint in grid cells (width x height).
    static constexpr Int2 Size{6, 8};
    // Size of the tile picture in pixels, and where its base and its top face lie in it. The
    // board derives a cell's size and the shift of one layer up from these.
    static constexpr Float2 TileSize{170.0f, 220.0f};
    static constexpr FloatRect TileFloor{9.0f, 25.0f, 136.0f, 186.0f};
    static constexpr FloatRect TileCeil{25.0f, 9.0f, 136.0f, 186.0f};
    static constexpr int32_t MAXFACE = 44;
    static constexpr std::string_view PREFIXBODY = "tile";
    static constexpr char PREFIXDELIMITER = ':';

    explicit Tile(int32_t tileId) : TileId(tileId) {}

    // The scene object name of a tile, "tile:<id>", and back; 0 for names that are not tile names.
    static std::string uid2name(int32_t uid);
    static int32_t name2uid(std::string_view nameStr);

    int32_t TileId;
    int32_t FaceId = 0;      // 1..MAXFACE, 0 = no face yet
    bool Unknown = false;    // shows the "unknown" picture until matched
    bool Turning = false;    // its turn-over animation runs; cannot be selected meanwhile
    common::ObjectId Visual; // the scene object, owned by the board scene
    bool Touchable = false;  // free, as of the last Layout::updateTouchableTiles
    Int2 Position;           // top left cell of the footprint
    int32_t Layer = 0;       // 0 = bottom
};

} // namespace model
