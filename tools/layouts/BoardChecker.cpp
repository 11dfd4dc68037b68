/*
 * Validates a parsed board and rewrites its tiles for the game, stopping at the first broken rule
 * with a message. The counts are checked first, then a copy of the board is centred, tested for
 * overlaps and sorted. Centring has to come before the overlap test, which turns tile positions
 * into array indexes without a range check of its own.
 */
#include "tools/layouts/BoardChecker.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace layouts {
namespace {

std::string at(const TileSource& t) {
    return "layer " + std::to_string(t.layer) + " (" + std::to_string(t.x) + ", " + std::to_string(t.y) + ")";
}

bool centre(BoardSource& board, std::string& error) {
    int minX = GRID_W, minY = GRID_H, maxX = 0, maxY = 0;
    for (const TileSource& t : board.tiles) {
        minX = std::min(minX, t.x);
        minY = std::min(minY, t.y);
        maxX = std::max(maxX, t.x + TILE_W);
        maxY = std::max(maxY, t.y + TILE_H);
    }
    // A wide board may start far right in its grid lines; only its extent has to fit.
    if (maxX - minX > GRID_W || maxY - minY > GRID_H) {
        error = "the board spans " + std::to_string(maxX - minX) + " x " + std::to_string(maxY - minY) +
                " cells, more than the layer grid";
        return false;
    }
    // Tiles reaching from x 9 to 39 are 30 cells wide, so dx is (120 - 30) / 2 - 9 = 36 and they
    // end up from 45 to 75. When the spare space is odd, the extra cell goes to the right or the
    // bottom.
    const int dx = (GRID_W - (maxX - minX)) / 2 - minX;
    const int dy = (GRID_H - (maxY - minY)) / 2 - minY;
    for (TileSource& t : board.tiles) {
        t.x += dx;
        t.y += dy;
    }
    return true;
}

bool apart(const BoardSource& board, std::string& error) {
    // Each cell holds the index of the tile covering it, or -1, so a clash can name both tiles.
    // Layers must lie in 0..layerCount - 1.
    std::vector<int> cells(static_cast<size_t>(board.layerCount) * GRID_W * GRID_H, -1);
    for (size_t i = 0; i < board.tiles.size(); ++i) {
        const TileSource& t = board.tiles[i];
        for (int y = t.y; y < t.y + TILE_H; ++y)
            for (int x = t.x; x < t.x + TILE_W; ++x) {
                // Layers follow one another, each row by row: layer 1, y 2, x 3 is (1 * 80 + 2) *
                // 120 + 3 = 9843.
                int& cell = cells[(static_cast<size_t>(t.layer) * GRID_H + y) * GRID_W + x];
                if (cell >= 0) {
                    error = "tiles at " + at(board.tiles[cell]) + " and " + at(t) + " overlap";
                    return false;
                }
                cell = static_cast<int>(i);
            }
    }
    return true;
}

// A topological order of the drawing relation; the relation can hold a cycle (a staircase of three
// tiles), and such a board cannot be drawn right whatever the order, so it is refused.
bool order(BoardSource& board, std::string& error) {
    const size_t n = board.tiles.size();
    std::vector<TileSource> out;
    std::vector<bool> done(n, false);
    out.reserve(n);
    // Each round places one tile that no unplaced tile has to precede. Rescanning the pairs every
    // round makes the work grow with the cube of the tile count in the worst case.
    while (out.size() < n) {
        int pick = -1;
        for (size_t i = 0; i < n; ++i) {
            if (done[i]) continue;
            bool ready = true;
            for (size_t j = 0; j < n && ready; ++j)
                ready = done[j] || j == i || !BoardChecker::drawnBefore(board.tiles[j], board.tiles[i]);
            if (!ready) continue;
            const TileSource& c = board.tiles[i];
            // Among the tiles that may come next, the natural reading order keeps the files tidy.
            if (pick < 0) {
                pick = static_cast<int>(i);
                continue;
            }
            const TileSource& p = board.tiles[pick];
            // The x values are swapped between the two sides to reverse their order: on one layer,
            // x 12 is picked ahead of x 6, and for equal x the smaller y wins.
            if (std::tie(c.layer, p.x, c.y) < std::tie(p.layer, c.x, p.y)) pick = static_cast<int>(i);
        }
        // Nothing is ready, so the remaining tiles wait on each other. Tiles at (0, 0), (4, 8) and
        // (8, 16) do this: the first is above the second, the second above the third, and the
        // third right of the first. An unplaced tile is sure to exist here, so pick is valid after
        // this block.
        if (pick < 0) {
            for (size_t i = 0; i < n; ++i)
                if (!done[i]) {
                    error = "no drawing order exists (tiles staircase around " + at(board.tiles[i]) + ")";
                    return false;
                }
        }
        done[pick] = true;
        out.push_back(board.tiles[pick]);
    }
    board.tiles = std::move(out);
    return true;
}

} // namespace

// Within a layer, a tile wholly to the right goes first; only when the columns overlap does the
// upper one. With a at (3, 0) and b at (0, 8) the columns overlap and 8 >= 8, so a comes first.
bool BoardChecker::drawnBefore(const TileSource& a, const TileSource& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.x >= b.x + TILE_W) return true;
    if (b.x >= a.x + TILE_W) return false;
    return b.y >= a.y + TILE_H;
}

bool BoardChecker::finish(BoardSource& board, std::string& error) {
    if (board.tiles.empty()) {
        error = "the board has no tiles";
        return false;
    }
    if (board.tiles.size() % 2 != 0) {
        error = "the board has an odd number of tiles (" + std::to_string(board.tiles.size()) + ")";
        return false;
    }
    for (int layer = 0; layer < board.layerCount; ++layer) {
        if (std::none_of(board.tiles.begin(), board.tiles.end(),
                         [layer](const TileSource& t) { return t.layer == layer; })) {
            error = "layer " + std::to_string(layer) + " has no tiles";
            return false;
        }
    }
    // Centring changes tiles before the later checks can fail, so the work is done on a copy that
    // replaces the board only on success.
    BoardSource work = board;
    if (!centre(work, error) || !apart(work, error) || !order(work, error)) return false;
    board = std::move(work);
    return true;
}

} // namespace layouts
