/*
 * Keeps the board and plays on it: it adds, removes and restores tiles, finds the free ones, deals
 * faces and sorts for drawing. The same tiles live in three places that must agree: Tiles owns
 * them, mTileMap finds them by id, and the layers' cells hold their ids. Methods that change the
 * board update all three, but not the Touchable flags, so updateTouchableTiles() has to run before
 * getRandomPair() is asked. calcFaceIds() deals by emptying a second Layout with these same
 * methods.
 */
#include "game/model/Layout.h"

#include <algorithm>
#include <array>
#include <utility>

#include "common/Random.h"

namespace model {
namespace {

// The comparison of the drawing order: true when l must be drawn before r.
bool drawsBefore(const Tile& l, const Tile& r) {
    if (l.Layer != r.Layer) return l.Layer < r.Layer;
    // Within a layer the tile further right comes first, and of two that share columns the upper
    // one does. With l at x = 12 and r at x = 6, 12 >= 6 + 6 holds and l is drawn first. Tiles
    // that overlap in both directions have no order.
    if (l.Position.x >= r.Position.x + Tile::Size.x) return true;
    if (r.Position.x - Tile::Size.x >= l.Position.x) return false;
    if (l.Position.y >= r.Position.y + Tile::Size.y) return false;
    if (r.Position.y >= l.Position.y + Tile::Size.y) return true;
    return false;
}

// Orders one layer's tiles so that every "draws before" that can hold does. The comparison is
// not transitive (tiles in a staircase can even form a cycle), which a comparison sort may not
// be given; so this picks, again and again, the first tile that no remaining tile must precede,
// and when a cycle leaves none, simply the first remaining one.
void orderLayer(std::vector<std::unique_ptr<Tile>>& tiles, size_t begin, size_t end) {
    const size_t n = end - begin;
    if (n < 2) return;
    // For each tile, how many tiles not yet placed must still be drawn before it; 0 means it may
    // go next.
    std::vector<int32_t> preceding(n, 0);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
            if (i != j && drawsBefore(*tiles[begin + j], *tiles[begin + i])) ++preceding[i];
    std::vector<bool> placed(n, false);
    std::vector<std::unique_ptr<Tile>> out;
    out.reserve(n);
    for (size_t k = 0; k < n; ++k) {
        size_t pick = n;
        for (size_t i = 0; i < n && pick == n; ++i)
            if (!placed[i] && preceding[i] == 0) pick = i;
        // Reached with pick still n only in a cycle. Taking any remaining tile lowers the counts
        // of the others, so the loop places exactly one tile per round and ends.
        for (size_t i = 0; i < n && pick == n; ++i)
            if (!placed[i]) pick = i;
        placed[pick] = true;
        // Has to come before the move below, since the comparison reads the picked tile. Slots
        // placed in earlier rounds are already null; testing placed first keeps them from being
        // dereferenced.
        for (size_t i = 0; i < n; ++i)
            if (!placed[i] && drawsBefore(*tiles[begin + pick], *tiles[begin + i])) --preceding[i];
        out.push_back(std::move(tiles[begin + pick]));
    }
    std::move(out.begin(), out.end(), tiles.begin() + static_cast<std::ptrdiff_t>(begin));
}

// Whether any cell of a 6 x 8 footprint that lies wholly inside the grid holds a tile: the
// covered test of the free-tile rule, run for every tile and every layer above it after each
// match, so it reads a row at a time without clipping.
bool footprintOccupied(const int32_t* cells, Int2 position) {
    const int32_t* row = cells + Layer::getCellIndex(position.x, position.y);
    for (int32_t r = 0; r < Tile::Size.y; ++r, row += Layer::GridSize.x)
        if ((row[0] | row[1] | row[2] | row[3] | row[4] | row[5]) != 0) return true;
    return false;
}

// Tells whether footprintOccupied() may be used, as that reads without bounds checks. The last
// position that fits is x = 120 - 6 = 114, y = 80 - 8 = 72.
bool insideGrid(Int2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= Layer::GridSize.x - Tile::Size.x && p.y <= Layer::GridSize.y - Tile::Size.y;
}

} // namespace

// Starts with one empty layer; clear() and removeLayer() also leave at least one.
Layout::Layout() { Layers.emplace_back(); }

// The returned reference and the pointer in mTileMap stay valid while Tiles grows or is reordered,
// because each tile has its own allocation. They end when the tile is removed.
Tile& Layout::addTile(int32_t layer, Int2 position) {
    layer = std::max(layer, 0);
    // A layer beyond the top adds just one new layer, whatever the number asked for: layer 5 on a
    // board of two layers becomes layer 2. Callers should read the layer from the returned tile.
    if (static_cast<size_t>(layer) >= Layers.size()) {
        Layers.emplace_back();
        layer = static_cast<int32_t>(Layers.size()) - 1;
    }
    auto tile = std::make_unique<Tile>(TileIdCounter++);
    tile->Layer = layer;
    tile->Position = position;
    Layers[static_cast<size_t>(layer)].addTile(*tile);
    mTileMap[tile->TileId] = tile.get();
    Tiles.push_back(std::move(tile));
    return *Tiles.back();
}

Tile* Layout::getTile(int32_t tileId) const {
    const auto it = mTileMap.find(tileId);
    return it == mTileMap.end() ? nullptr : it->second;
}

// Expects a tile owned by Tiles. Cells and map entry go first because both are found through the
// tile, which the final erase destroys; the caller's reference is dead afterwards.
void Layout::dropTile(const Tile& tile) {
    if (tile.Layer >= 0 && static_cast<size_t>(tile.Layer) < Layers.size())
        Layers[static_cast<size_t>(tile.Layer)].removeTile(tile);
    mTileMap.erase(tile.TileId);
    const auto it = std::find_if(Tiles.begin(), Tiles.end(), [&](const auto& t) { return t.get() == &tile; });
    Tiles.erase(it); // destroys the tile
}

void Layout::removeTile(const Tile& tile) {
    // Compares addresses, not just ids, so a copy of a tile or a tile of another layout is
    // ignored.
    if (getTile(tile.TileId) != &tile) return;
    // Saved now because the tile no longer exists when its layer is tested for being empty.
    const int32_t layer = tile.Layer;
    dropTile(tile);
    if (Layers.size() > 1 && !layerHasTiles(layer)) removeLayer(layer);
}

// Everything putBack() needs is copied out before the removal destroys the tile, including its
// index in Tiles. Whether the layer went with it shows only afterwards, from the drop in the layer
// count.
std::optional<Layout::TakenTile> Layout::takeTile(const Tile& tile) {
    if (getTile(tile.TileId) != &tile) return std::nullopt;
    const auto it = std::find_if(Tiles.begin(), Tiles.end(), [&](const auto& t) { return t.get() == &tile; });
    TakenTile taken{tile.TileId,   tile.FaceId, tile.Unknown,
                    tile.Position, tile.Layer,  static_cast<size_t>(it - Tiles.begin()),
                    false};
    const size_t layers = Layers.size();
    removeTile(tile);
    taken.LayerDropped = Layers.size() < layers;
    return taken;
}

// Index and Layer describe the board as it was just after the take, so several takes are undone
// latest first. All checks come before the first change: a null answer leaves the board untouched.
Tile* Layout::putBack(const TakenTile& taken) {
    if (taken.TileId == 0 || getTile(taken.TileId) || taken.Layer < 0 || taken.Index > Tiles.size()) return nullptr;
    const auto layer = static_cast<size_t>(taken.Layer);
    // With the layer dropped, its number may equal the current count: taking the last tile of
    // layer 2 out of three layers leaves two, and 2 is then the place to insert. Otherwise the
    // layer must still exist.
    if (taken.LayerDropped ? layer > Layers.size() || Layers.size() >= static_cast<size_t>(MAXLAYERS)
                           : layer >= Layers.size())
        return nullptr;
    if (taken.LayerDropped) {
        // The cell grids above move up with the vector; their tiles take the new numbers.
        for (const auto& t : Tiles)
            if (t->Layer >= taken.Layer) ++t->Layer;
        Layers.emplace(Layers.begin() + taken.Layer);
    }
    auto tile = std::make_unique<Tile>(taken.TileId);
    tile->FaceId = taken.FaceId;
    tile->Unknown = taken.Unknown;
    tile->Position = taken.Position;
    tile->Layer = taken.Layer;
    Layers[layer].addTile(*tile);
    mTileMap[tile->TileId] = tile.get();
    // Taken before the insert, which moves the pointer and leaves the local one null.
    Tile& placed = *tile;
    Tiles.insert(Tiles.begin() + static_cast<std::ptrdiff_t>(taken.Index), std::move(tile));
    return &placed;
}

void Layout::removeLayer(int32_t layer) {
    if (layer < 0 || static_cast<size_t>(layer) >= Layers.size()) return;
    // The tiles of the layer go before the ones above are renumbered, so that none of those is
    // taken for a tile of this layer.
    Layer& cells = Layers[static_cast<size_t>(layer)];
    // The cells and the map are cleaned while the tiles still exist; erase_if then destroys them.
    for (const auto& t : Tiles) {
        if (t->Layer != layer) continue;
        cells.removeTile(*t);
        mTileMap.erase(t->TileId);
    }
    std::erase_if(Tiles, [&](const auto& t) { return t->Layer == layer; });
    // The only layer is emptied but kept.
    if (Layers.size() == 1) return;
    for (const auto& t : Tiles)
        if (t->Layer > layer) --t->Layer;
    Layers.erase(Layers.begin() + layer);
}

bool Layout::layerHasTiles(int32_t layer) const {
    return std::any_of(Tiles.begin(), Tiles.end(), [&](const auto& t) { return t->Layer == layer; });
}

// TileIdCounter is left running, so tiles added later do not reuse the ids of the ones cleared
// here.
void Layout::clear() {
    Tiles.clear();
    mTileMap.clear();
    Layers.clear();
    Layers.emplace_back();
}

// A tile is free when no cell above its footprint is taken and its left or right side is open. The
// results are only stored in Touchable, so they describe the board as it was at this call.
void Layout::updateTouchableTiles() {
    constexpr int32_t gridW = Layer::GridSize.x;
    constexpr int32_t gridH = Layer::GridSize.y;
    const auto top = static_cast<int32_t>(Layers.size()) - 1;
    for (const auto& tp : Tiles) {
        Tile& t = *tp;
        t.Touchable = true;
        const IntRect footprint{t.Position.x, t.Position.y, Tile::Size.x, Tile::Size.y};
        const bool inside = insideGrid(t.Position);
        for (int32_t l = top; l > t.Layer; --l) {
            const Layer& above = Layers[static_cast<size_t>(l)];
            if (inside ? footprintOccupied(above.Cells.data(), t.Position) : above.castByRect(footprint)) {
                t.Touchable = false;
                break;
            }
        }
        // Covered tiles need no side test, and a layer number outside the vector must not be used
        // as an index below.
        if (!t.Touchable || t.Layer < 0 || t.Layer > top) continue;

        const int32_t* cells = Layers[static_cast<size_t>(t.Layer)].Cells.data();
        // The columns just outside the footprint: a tile at x = 12 covers 12 to 17, so 11 and 18
        // are read. Beyond the grid's edge there is no column and that side counts as open.
        const int32_t leftX = t.Position.x - 1;
        const int32_t rightX = t.Position.x + Tile::Size.x;
        const bool hasLeft = leftX >= 0 && leftX < gridW;
        const bool hasRight = rightX >= 0 && rightX < gridW;
        const int32_t rowBegin = std::max(t.Position.y, 0);
        const int32_t rowEnd = std::min(t.Position.y + Tile::Size.y, gridH);
        bool blockedLeft = false;
        bool blockedRight = false;
        // All rows of the footprint are combined, so a neighbour shifted up or down blocks its
        // side even if it touches a single row. Left and right may be blocked in different rows.
        for (int32_t y = rowBegin; y < rowEnd; ++y) {
            const int32_t* row = cells + static_cast<std::ptrdiff_t>(y) * gridW;
            blockedLeft = blockedLeft || (hasLeft && row[leftX] != 0);
            blockedRight = blockedRight || (hasRight && row[rightX] != 0);
        }
        if (blockedLeft && blockedRight) t.Touchable = false;
    }
}

// Distinct faces from 1 to MAXFACE in random order. Numbering starts at 1 because calcFaceIds()
// reads 0 as a tile without a face. A count outside 0 to MAXFACE is clamped, so the result can be
// shorter than asked for.
std::vector<int32_t> Layout::getRandomFaces(int32_t count) {
    std::vector<int32_t> faces(Tile::MAXFACE);
    for (int32_t i = 0; i < Tile::MAXFACE; ++i) faces[static_cast<size_t>(i)] = i + 1;
    common::Random& rnd = common::Random::global();
    for (size_t i = 0; i < faces.size(); ++i) {
        const auto j = static_cast<size_t>(rnd.range(0, Tile::MAXFACE));
        if (i != j) std::swap(faces[i], faces[j]);
    }
    faces.resize(static_cast<size_t>(std::clamp(count, 0, Tile::MAXFACE)));
    return faces;
}

// Deals faces by taking free pairs off the copy until fewer than two tiles remain. Each pair gets
// its face at the moment both tiles are free, so removing the pairs in the recorded order clears
// them. True with Walkthrough filled means the deal went through; if it gets stuck, Walkthrough
// stays empty and the answer is whether a matching free pair exists.
bool Layout::calcFaceIds(bool allowUnknown) {
    Walkthrough.reset();
    std::vector<WalkthroughTile> pairs;
    pairs.reserve(Tiles.size() / 2);

    // The deal plays the board out on a working copy; copy ids run from firstId in list order,
    // so realOf[copy id - firstId] is the tile the copy tile stands for.
    const int32_t firstId = TileIdCounter;
    Layout copy;
    std::vector<Tile*> realOf;
    realOf.reserve(Tiles.size());
    for (const auto& t : Tiles) {
        copy.addTile(t->Layer, t->Position);
        realOf.push_back(t.get());
    }

    common::Random& rnd = common::Random::global();
    const std::vector<int32_t> faces = getRandomFaces(20);
    const auto faceCount = static_cast<int32_t>(faces.size());
    // Indexed by face number, hence the extra entry for the unused 0. It limits each face to one
    // unknown pair per deal.
    std::array<bool, Tile::MAXFACE + 1> hasUnknownPair{};
    auto n = static_cast<int32_t>(Tiles.size());
    std::vector<Tile*> freeTiles;
    freeTiles.reserve(Tiles.size());

    while (n >= 2) {
        const int32_t m = n;
        copy.updateTouchableTiles();
        // Free tiles, highest layer first, list order within a layer.
        freeTiles.clear();
        for (auto l = static_cast<int32_t>(copy.Layers.size()) - 1; l >= 0; --l)
            for (const auto& t : copy.Tiles)
                if (t->Touchable && t->Layer == l) freeTiles.push_back(t.get());

        // The list is not rebuilt after each pair: removing tiles never blocks another, so those
        // left in it stay free. Tiles uncovered meanwhile join in the next round.
        while (freeTiles.size() >= 2) {
            Tile* a = freeTiles[0];
            // The first tile is always taken, which works the highest layers down early; its
            // partner is drawn from the rest. With two left there is no choice and no random
            // number is used.
            const size_t bIndex =
                freeTiles.size() == 2 ? 1 : static_cast<size_t>(rnd.range(1, static_cast<int32_t>(freeTiles.size())));
            Tile* b = freeTiles[bIndex];
            const int32_t face = faces[static_cast<size_t>(rnd.range(0, faceCount))];
            bool unknown = false;
            // A roll of 0 to 9 out of 100 passes. Only the second tile of the pair is marked, so
            // the first still shows the face.
            if (allowUnknown && rnd.range(0, 100) < 10 && !hasUnknownPair[static_cast<size_t>(face)]) {
                unknown = true;
                hasUnknownPair[static_cast<size_t>(face)] = true;
            }
            Tile* realA = realOf[static_cast<size_t>(a->TileId - firstId)];
            Tile* realB = realOf[static_cast<size_t>(b->TileId - firstId)];
            realA->FaceId = face;
            realB->FaceId = face;
            realB->Unknown = unknown;
            pairs.push_back({realA->TileId, realB->TileId});
            // The later index goes first, as erasing the front would shift it. Both pointers leave
            // the list before the copy destroys their tiles.
            freeTiles.erase(freeTiles.begin() + static_cast<std::ptrdiff_t>(bIndex));
            freeTiles.erase(freeTiles.begin());
            copy.removeTile(*a);
            copy.removeTile(*b);
            n -= 2;
        }

        // No pair came off in this round, so at most one tile is free and another round would
        // change nothing. The tiles still without a face share one.
        if (n == m) {
            const int32_t face = faces[static_cast<size_t>(rnd.range(0, faceCount))];
            for (const auto& t : Tiles)
                if (t->FaceId == 0) t->FaceId = face;
            Tile* a = nullptr;
            Tile* b = nullptr;
            return getRandomPair(a, b);
        }
    }
    Walkthrough = std::move(pairs);
    return true;
}

// Works from the stored Touchable flags and the faces alone. Both pointers are null when the
// answer is false.
bool Layout::getRandomPair(Tile*& tileA, Tile*& tileB) {
    tileA = nullptr;
    tileB = nullptr;
    mFreeTiles.clear();
    for (const auto& t : Tiles)
        if (t->Touchable) mFreeTiles.push_back(t.get());
    // Shuffling makes the first match found a random one. With two tiles there is only one
    // possible pair, so no random numbers are spent.
    if (mFreeTiles.size() > 2) {
        common::Random& rnd = common::Random::global();
        const auto size = static_cast<int32_t>(mFreeTiles.size());
        for (int32_t i = 0; i < size; ++i) {
            const int32_t j = rnd.range(0, size);
            if (i != j) std::swap(mFreeTiles[static_cast<size_t>(i)], mFreeTiles[static_cast<size_t>(j)]);
        }
    }
    for (Tile* a : mFreeTiles) {
        for (Tile* b : mFreeTiles) {
            if (b != a && b->FaceId == a->FaceId) {
                tileA = a;
                tileB = b;
                return true;
            }
        }
    }
    return false;
}

// Searches from the top, so the answer is the highest layer with a tile under the rectangle, or -1
// if there is none.
int32_t Layout::castLayerByRect(const IntRect& rect) const {
    for (auto l = static_cast<int32_t>(Layers.size()) - 1; l >= 0; --l)
        if (Layers[static_cast<size_t>(l)].castByRect(rect)) return l;
    return -1;
}

void Layout::sortTiles() {
    // Brings each layer's tiles together, since orderLayer() works on one contiguous run. Being
    // stable, it keeps the list order within a layer, which decides between tiles that could
    // equally go next.
    std::stable_sort(Tiles.begin(), Tiles.end(), [](const auto& l, const auto& r) { return l->Layer < r->Layer; });
    size_t begin = 0;
    while (begin < Tiles.size()) {
        size_t end = begin + 1;
        while (end < Tiles.size() && Tiles[end]->Layer == Tiles[begin]->Layer) ++end;
        orderLayer(Tiles, begin, end);
        begin = end;
    }
}

std::string Layout::mode2str(IspyMode mode) {
    switch (mode) {
    case IspyMode::SingleSilhouette: return "single_silhouette";
    case IspyMode::PairsNormal: return "pairs_normal";
    case IspyMode::PairsIdentical: return "pairs_identical";
    default: return "single_normal";
    }
}

// Reverses mode2str(). Both fall back to the single normal mode, so an empty or unknown text still
// gives a usable value.
Layout::IspyMode Layout::str2mode(std::string_view text) {
    if (text == "single_silhouette") return IspyMode::SingleSilhouette;
    if (text == "pairs_normal") return IspyMode::PairsNormal;
    if (text == "pairs_identical") return IspyMode::PairsIdentical;
    return IspyMode::SingleNormal;
}

} // namespace model
