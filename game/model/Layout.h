#pragma once
// One mahjong board: its tiles, the layers they are stacked in, the free-tile rule, the deal of
// faces and the hint's random free pair. Knows nothing of pictures or screens.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/model/Geometry.h"
#include "game/model/Layer.h"
#include "game/model/Tile.h"

namespace model {

class Layout {
public:
    // One pair of a clearing order: the two tiles can be removed together at their turn.
    struct WalkthroughTile {
        int32_t TileId1 = 0;
        int32_t TileId2 = 0;
    };

    // A tile as it lay just before takeTile took it off: all that putBack needs to lay it
    // there again exactly (the scene object is not kept: the board makes a new one by name).
    struct TakenTile {
        int32_t TileId = 0;
        int32_t FaceId = 0;
        bool Unknown = false;
        Int2 Position;
        int32_t Layer = 0;
        size_t Index = 0;          // its place in Tiles, the drawing order
        bool LayerDropped = false; // it was the last tile of its layer, and the layer went too
    };

    // Rule set of the hidden-object scene that may follow the board.
    enum class IspyMode : int32_t {
        SingleNormal = 0,
        SingleSilhouette = 1,
        PairsNormal = 2,
        PairsIdentical = 3,
    };

    // Next tile id. Shared by every layout of the run and never reset, so an id names one tile
    // for the whole run (the deal's working copies take ids too).
    inline static int32_t TileIdCounter = 1024;
    // The most layers a board is built of (the campaign stacks five). Every layer keeps its
    // whole grid, so the level reader refuses more rather than let a file of stacked tiles
    // cost a grid per tile.
    static constexpr int32_t MAXLAYERS = 16;

    Layout();
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;
    Layout(Layout&&) = default;
    Layout& operator=(Layout&&) = default;

    // Appends a tile. A layer number at or above the layer count opens exactly one new layer on
    // top, so the numbers stay dense. (A negative number, which content must not hold, is taken
    // as 0 so the cells stay in bounds.)
    Tile& addTile(int32_t layer, Int2 position);
    Tile* getTile(int32_t tileId) const;
    // Takes the tile off the board and destroys it; its layer goes too when it was the last
    // tile there and another layer remains. Tiles of other layouts are ignored.
    void removeTile(const Tile& tile);
    // removeTile, answering what putBack needs to undo it; none for a tile of another layout.
    std::optional<TakenTile> takeTile(const Tile& tile);
    // Undoes the takeTile that answered taken, when the board is as that call left it: the tile
    // comes back with its id, face, layer and place in the drawing order, a dropped layer is
    // opened again under the tiles above it (which rise one number). Null, changing nothing,
    // when the id is on the board or the layer or place does not exist.
    Tile* putBack(const TakenTile& taken);
    // Drops the layer with every tile in it; the layers above move down one number. The only
    // layer is emptied but kept: a layout always has one.
    void removeLayer(int32_t layer);
    bool layerHasTiles(int32_t layer) const;
    // All tiles and layers go, one empty layer remains; the texts and the colour stay.
    void clear();

    // Recomputes Touchable of every tile: free unless covered in any cell by a tile of a higher
    // layer, or blocked on both its left and its right in its own layer.
    void updateTouchableTiles();
    // Deals faces so that the board can be cleared and records the clearing order in
    // Walkthrough. When a pass finds no pair, every faceless tile gets one face and the answer
    // is whether a free pair exists (Walkthrough stays none).
    bool calcFaceIds(bool allowUnknown);
    // count different faces out of 1..MAXFACE in random order (all of them when count >= MAXFACE).
    static std::vector<int32_t> getRandomFaces(int32_t count);
    // A random pair of Touchable tiles of equal face (flags as last computed); false and null
    // pointers when there is none.
    bool getRandomPair(Tile*& tileA, Tile*& tileB);
    // The highest layer holding a tile under rect, -1 if none.
    int32_t castLayerByRect(const IntRect& rect) const;
    // Puts Tiles into drawing order: lower layers first; in a layer, a tile wholly right of
    // another before it, and of tiles sharing columns the upper one first.
    void sortTiles();

    static std::string mode2str(IspyMode mode);
    static IspyMode str2mode(std::string_view text);

    // Change only through the operations above (sortTiles may reorder); the tile map follows.
    std::vector<Layer> Layers;                // never empty; index = layer number
    std::vector<std::unique_ptr<Tile>> Tiles; // in the order added = drawing order
    std::string DialogBefore;
    std::string DialogAfter;
    std::string Ispy;
    bool TransparentIspy = false;
    Rgba Color;
    IspyMode IspyGameMode = IspyMode::SingleNormal;
    std::optional<std::vector<WalkthroughTile>> Walkthrough;

private:
    void dropTile(const Tile& tile);

    std::unordered_map<int32_t, Tile*> mTileMap;
    std::vector<Tile*> mFreeTiles; // reused by getRandomPair
};

} // namespace model
