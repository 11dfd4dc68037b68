#pragma once
// One level of stacking: a grid of 120 x 80 cells, each holding the id of the tile whose
// footprint covers it (0 = empty). Every layer keeps the whole grid, so the free-tile tests are
// direct array reads.
#include <cstdint>
#include <vector>

#include "game/model/Geometry.h"
#include "game/model/Tile.h"

namespace model {

class Layer {
public:
    // Room for 20 tiles side by side and 10 one under the other.
    static constexpr Int2 GridSize{Tile::Size.x * 20, Tile::Size.y * 10};
    static constexpr int32_t CellCount = GridSize.x * GridSize.y;
    // As many footprints as the grid holds without overlapping.
    static constexpr int32_t MAXTILES = (GridSize.x / Tile::Size.x) * (GridSize.y / Tile::Size.y);

    Layer() : Cells(CellCount, 0) {}

    void clearCells();
    // Write the tile's id (or 0) into its footprint, whatever the cells held: the layer does
    // not check overlaps. Cells outside the grid are never written.
    void addTile(const Tile& tile);
    void removeTile(const Tile& tile);

    static constexpr int32_t getCellIndex(int32_t x, int32_t y) { return x + y * GridSize.x; }
    int32_t getCell(int32_t x, int32_t y) const;
    // True as soon as one cell under rect holds a tile; the part of rect outside the grid is empty.
    bool castByRect(const IntRect& rect) const;

    std::vector<int32_t> Cells; // CellCount entries, row by row
};

} // namespace model
