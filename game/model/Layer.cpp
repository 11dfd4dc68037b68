/*
 * Stamps tile footprints into a flat, row-by-row array of ids and answers occupancy questions from
 * it. Writing and rectangle tests both pass through clipToGrid() first, so their loops run without
 * bounds checks. Adding and removing are the same fill with a different value, which means a tile
 * must still have the position it was added with when it is removed.
 */
#include "game/model/Layer.h"

#include <algorithm>

namespace model {
namespace {

// The rectangle cut to the grid; empty (width or height <= 0) when it lies wholly outside.
IntRect clipToGrid(const IntRect& r) {
    // In 64 bits so that no position, however far off, overflows.
    const int64_t x0 = std::max<int64_t>(r.x, 0);
    const int64_t y0 = std::max<int64_t>(r.y, 0);
    const int64_t x1 = std::min<int64_t>(int64_t{r.x} + r.width, Layer::GridSize.x);
    const int64_t y1 = std::min<int64_t>(int64_t{r.y} + r.height, Layer::GridSize.y);
    // A footprint at x = -3 gives x0 = 0 and x1 = 3, so 3 columns remain; at x = 120 both are 120
    // and nothing does. What survives lies within the grid, so the casts back to 32 bits lose
    // nothing.
    if (x1 <= x0 || y1 <= y0) return {};
    return {static_cast<int32_t>(x0), static_cast<int32_t>(y0), static_cast<int32_t>(x1 - x0),
            static_cast<int32_t>(y1 - y0)};
}

void fill(std::vector<int32_t>& cells, const Tile& tile, int32_t value) {
    const IntRect r = clipToGrid({tile.Position.x, tile.Position.y, Tile::Size.x, Tile::Size.y});
    if (r.width <= 0 || r.height <= 0) return;
    for (int32_t y = r.y; y < r.y + r.height; ++y) {
        auto row = cells.begin() + Layer::getCellIndex(r.x, y);
        std::fill(row, row + r.width, value);
    }
}

} // namespace

void Layer::clearCells() { std::fill(Cells.begin(), Cells.end(), 0); }

void Layer::addTile(const Tile& tile) { fill(Cells, tile, tile.TileId); }

void Layer::removeTile(const Tile& tile) { fill(Cells, tile, 0); }

int32_t Layer::getCell(int32_t x, int32_t y) const {
    // Needed because rows follow each other in memory: x = -1, y = 1 would otherwise read cell
    // 119, the last one of row 0.
    if (x < 0 || y < 0 || x >= GridSize.x || y >= GridSize.y) return 0;
    return Cells[static_cast<size_t>(getCellIndex(x, y))];
}

bool Layer::castByRect(const IntRect& rect) const {
    const IntRect r = clipToGrid(rect);
    if (r.width <= 0 || r.height <= 0) return false;
    const int32_t* cells = Cells.data();
    for (int32_t y = r.y; y < r.y + r.height; ++y) {
        const int32_t* row = cells + getCellIndex(r.x, y);
        for (int32_t x = 0; x < r.width; ++x)
            if (row[x] != 0) return true;
    }
    return false;
}

} // namespace model
