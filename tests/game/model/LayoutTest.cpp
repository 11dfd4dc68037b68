/*
 * Checks the rules of a single board: which tiles are free, how the tile list, layers and cells
 * stay in step when tiles or layers come and go, and how tiles are sorted, looked up and named.
 * The tests lay out tiles, run an operation and compare places, flags or ids; several also rebuild
 * the cells of each layer from the tile list. Touchable is a stored flag, so updateTouchableTiles
 * has to run before it is read.
 */
#include <gtest/gtest.h>

#include <set>

#include "common/Random.h"
#include "game/model/Layout.h"
#include "tests/game/model/Boards.h"

using boards::Place;
using model::Layout;
using model::Tile;

namespace {

struct FreeCase {
    const char* name;
    std::vector<Place> tiles;
    // Works as an index into the layout too, because tiles are added in the order listed here.
    size_t probe; // index of the tile judged
    bool free;
};

class FreeTileRule : public ::testing::TestWithParam<FreeCase> {};

TEST_P(FreeTileRule, JudgesTheProbeTile) {
    const FreeCase& c = GetParam();
    Layout layout;
    boards::fill(layout, c.tiles);
    layout.updateTouchableTiles();
    EXPECT_EQ(layout.Tiles[c.probe]->Touchable, c.free);
}

// A tile covers 6 columns and 8 rows. In gap_of_one_cell the probe spans columns 7 to 12 and its
// left neighbour 0 to 5, so column 6 is empty and that side is open. A left neighbour at y 7
// shares row 7 with a probe on rows 0 to 7 and blocks it, while one at y 8 does not. In
// covered_by_one_cell the two tiles share just the cell (5, 7), which is enough to cover.
INSTANTIATE_TEST_SUITE_P(
    Layouts, FreeTileRule,
    ::testing::Values(FreeCase{"alone", {{0, 50, 30}}, 0, true},
                      FreeCase{"both_sides", {{0, 0, 0}, {0, 6, 0}, {0, 12, 0}}, 1, false},
                      FreeCase{"left_only", {{0, 0, 0}, {0, 6, 0}}, 1, true},
                      FreeCase{"right_only", {{0, 6, 0}, {0, 12, 0}}, 0, true},
                      FreeCase{"gap_of_one_cell", {{0, 0, 0}, {0, 7, 0}, {0, 14, 0}}, 1, true},
                      FreeCase{"one_row_overlap_blocks", {{0, 0, 7}, {0, 6, 0}, {0, 12, 0}}, 1, false},
                      FreeCase{"rows_just_apart_do_not_block", {{0, 0, 8}, {0, 6, 0}, {0, 12, 0}}, 1, true},
                      // Cells of the row above (x = 119) and of the row below (x = 0) are not neighbours.
                      FreeCase{"left_grid_edge", {{0, 114, 0}, {0, 0, 1}, {0, 6, 1}}, 1, true},
                      FreeCase{"right_grid_edge", {{0, 0, 1}, {0, 108, 0}, {0, 114, 0}}, 2, true},
                      FreeCase{"covered_by_one_cell", {{0, 0, 0}, {1, 5, 7}}, 0, false},
                      FreeCase{"cover_through_empty_middle_layer", {{0, 0, 0}, {1, 60, 40}, {2, 3, 4}}, 0, false},
                      FreeCase{"higher_tile_beside_does_not_cover", {{0, 0, 0}, {1, 6, 0}}, 0, true},
                      FreeCase{"lower_tiles_never_block", {{0, 0, 0}, {0, 6, 0}, {0, 12, 0}, {1, 6, 0}}, 3, true},
                      FreeCase{"higher_neighbours_do_not_block_sides", {{0, 6, 0}, {1, 0, 0}, {1, 12, 0}}, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

std::vector<std::tuple<int32_t, int32_t, int32_t>> placesOf(const Layout& layout) {
    std::vector<std::tuple<int32_t, int32_t, int32_t>> out;
    for (const auto& t : layout.Tiles) out.emplace_back(t->Layer, t->Position.x, t->Position.y);
    return out;
}

// Every cell holds exactly the tile whose footprint covers it in that layer.
void expectCellsMatchTiles(const Layout& layout) {
    for (size_t l = 0; l < layout.Layers.size(); ++l) {
        // 0 stands for an empty cell, which cannot be mistaken for a tile because new ids start at
        // 1024 or above.
        std::vector<int32_t> expected(model::Layer::CellCount, 0);
        for (const auto& t : layout.Tiles)
            if (t->Layer == static_cast<int32_t>(l))
                for (int32_t y = 0; y < 8; ++y)
                    for (int32_t x = 0; x < 6; ++x)
                        expected[static_cast<size_t>(
                            model::Layer::getCellIndex(t->Position.x + x, t->Position.y + y))] = t->TileId;
        // Comparing the whole grid also catches cells that still hold the id of a removed or moved
        // tile.
        EXPECT_EQ(layout.Layers[l].Cells, expected) << "layer " << l;
    }
}

} // namespace

TEST(Layout, NewTilesTakeRisingIdsFromOneCounterAndTooHighLayersOpenOneLayer) {
    EXPECT_GE(Layout::TileIdCounter, 1024);
    Layout a;
    Layout b;
    const int32_t first = a.addTile(0, {0, 0}).TileId;
    const int32_t second = b.addTile(0, {0, 0}).TileId;
    // Compared with the first id and not with a fixed number, since tests that ran earlier have
    // already moved the counter on.
    EXPECT_EQ(second, first + 1);
    a.addTile(1, {0, 0});
    // Layers 0 and 1 exist by now, so asking for layer 5 opens layer 2 and puts the tile there,
    // leaving no empty layers between.
    Tile& t = a.addTile(5, {3, 4});
    EXPECT_EQ(t.Layer, 2);
    EXPECT_EQ(a.Layers.size(), 3u);
    EXPECT_EQ(a.getTile(t.TileId), &t);
    EXPECT_EQ(a.getTile(second), nullptr);
    EXPECT_EQ(t.FaceId, 0);
    EXPECT_FALSE(t.Unknown || t.Turning || t.Touchable || t.Visual);
    expectCellsMatchTiles(a);
}

TEST(Layout, RemovingTheLastTileOfAMiddleLayerRenumbersTheLayersAbove) {
    Layout layout;
    boards::fill(layout, {{0, 0, 0}, {1, 20, 0}, {2, 40, 0}, {2, 60, 0}});
    // The id is taken before the removal, because the tile's index in the list shifts from 2 to 1.
    const int32_t top = layout.Tiles[2]->TileId;
    layout.removeTile(*layout.Tiles[1]);
    EXPECT_EQ(layout.Layers.size(), 2u);
    EXPECT_EQ(layout.getTile(top)->Layer, 1);
    EXPECT_EQ(placesOf(layout),
              (std::vector<std::tuple<int32_t, int32_t, int32_t>>{{0, 0, 0}, {1, 40, 0}, {1, 60, 0}}));
    expectCellsMatchTiles(layout);
    EXPECT_EQ(layout.castLayerByRect({40, 0, 1, 1}), 1);
}

TEST(Layout, TheOnlyLayerStaysWhenItsLastTileGoes) {
    Layout layout;
    layout.addTile(0, {10, 10});
    layout.removeTile(*layout.Tiles[0]);
    EXPECT_TRUE(layout.Tiles.empty());
    ASSERT_EQ(layout.Layers.size(), 1u);
    // The rectangle spans the whole grid of 120 by 80 cells, so a single cell left behind would be
    // found.
    EXPECT_FALSE(layout.Layers[0].castByRect({0, 0, 120, 80}));
}

TEST(Layout, RemoveLayerDropsItsTilesAndMovesTheUpperOnesDown) {
    Layout layout;
    boards::fill(layout, {{0, 0, 0}, {0, 6, 0}, {1, 3, 0}, {2, 3, 4}});
    const int32_t middle = layout.Tiles[2]->TileId;
    layout.removeLayer(0);
    EXPECT_EQ(layout.Layers.size(), 2u);
    EXPECT_EQ(placesOf(layout), (std::vector<std::tuple<int32_t, int32_t, int32_t>>{{0, 3, 0}, {1, 3, 4}}));
    EXPECT_EQ(layout.getTile(middle)->Layer, 0);
    expectCellsMatchTiles(layout);
    // Two layers remain, so 2 is past the top; asking about it must answer false.
    EXPECT_FALSE(layout.layerHasTiles(2));
    EXPECT_TRUE(layout.layerHasTiles(1));

    layout.removeLayer(7); // no such layer
    EXPECT_EQ(layout.Tiles.size(), 2u);
    // Going from the top down empties the board, yet one layer must survive the removal of the
    // last.
    layout.removeLayer(1);
    layout.removeLayer(0);
    EXPECT_TRUE(layout.Tiles.empty());
    EXPECT_EQ(layout.Layers.size(), 1u);
    expectCellsMatchTiles(layout);
}

TEST(Layout, RemoveTileIgnoresATileOfAnotherLayout) {
    Layout a;
    Layout b;
    a.addTile(0, {0, 0});
    b.addTile(0, {0, 0});
    // Both tiles lie at the same place on the same layer, so a match by position would wrongly
    // remove the tile of a.
    a.removeTile(*b.Tiles[0]);
    EXPECT_EQ(a.Tiles.size(), 1u);
    EXPECT_EQ(b.Tiles.size(), 1u);
}

TEST(Layout, ClearKeepsTextsAndOneEmptyLayer) {
    Layout layout;
    layout.DialogBefore = "d1";
    layout.Color = {0.5f, 0.25f, 0.0f, 1.0f};
    boards::fill(layout, {{0, 0, 0}, {1, 0, 0}});
    const int32_t id = layout.Tiles[0]->TileId;
    layout.clear();
    EXPECT_TRUE(layout.Tiles.empty());
    EXPECT_EQ(layout.getTile(id), nullptr);
    EXPECT_EQ(layout.Layers.size(), 1u);
    EXPECT_EQ(layout.DialogBefore, "d1");
    EXPECT_EQ(layout.Color, (model::Rgba{0.5f, 0.25f, 0.0f, 1.0f}));
}

TEST(Layout, CastLayerByRectFindsTheHighestLayerUnderTheRect) {
    Layout layout;
    boards::fill(layout, {{0, 0, 0}, {1, 20, 0}, {2, 3, 4}});
    EXPECT_EQ(layout.castLayerByRect({0, 0, 2, 2}), 0);
    // Cell (5, 5) lies under the tile of layer 0 and the one of layer 2, and the higher layer
    // wins. The rectangle in the check before ends at column 1 and so misses the upper tile, which
    // starts at column 3.
    EXPECT_EQ(layout.castLayerByRect({5, 5, 1, 1}), 2);
    EXPECT_EQ(layout.castLayerByRect({20, 0, 1, 1}), 1);
    EXPECT_EQ(layout.castLayerByRect({60, 60, 10, 10}), -1);
}

TEST(Layout, RandomFacesAreDistinctFacesOfTheRange) {
    common::Random::global().seed(7);
    for (int32_t count : {0, 1, 20, 44, 60}) {
        const std::vector<int32_t> faces = Layout::getRandomFaces(count);
        // There are 44 faces to draw from, so asking for 60 gives 44 and asking for 0 gives an
        // empty list.
        EXPECT_EQ(faces.size(), static_cast<size_t>(std::min(count, 44)));
        const std::set<int32_t> distinct(faces.begin(), faces.end());
        EXPECT_EQ(distinct.size(), faces.size());
        for (int32_t f : faces) EXPECT_TRUE(f >= 1 && f <= 44);
    }
    // Not always the identity order.
    EXPECT_NE(Layout::getRandomFaces(44), Layout::getRandomFaces(44));
}

TEST(Layout, RandomPairIsAFreePairOfEqualFaces) {
    Layout layout;
    boards::fill(layout, {{0, 0, 0}, {0, 6, 0}, {0, 12, 0}, {0, 30, 0}, {0, 50, 0}, {0, 70, 0}});
    // Tiles 2 and 3 with face 9 form the one free pair: 7 and 8 have no partner.
    const int faces[] = {5, 5, 9, 9, 7, 8}; // the second 5 is blocked in the middle of the row
    for (size_t i = 0; i < layout.Tiles.size(); ++i) layout.Tiles[i]->FaceId = faces[i];
    layout.updateTouchableTiles();
    for (uint64_t seed = 0; seed < 20; ++seed) {
        common::Random::global().seed(seed);
        Tile* a = nullptr;
        Tile* b = nullptr;
        ASSERT_TRUE(layout.getRandomPair(a, b));
        ASSERT_TRUE(a && b);
        EXPECT_NE(a, b);
        EXPECT_EQ(a->FaceId, 9);
        EXPECT_EQ(b->FaceId, 9);
    }
    // Breaks up the pair of nines. Only a face changes, no position, so the Touchable flags still
    // hold.
    layout.Tiles[3]->FaceId = 4;
    Tile* a = layout.Tiles[0].get();
    // Both pointers start out set, so the checks below prove that a failed search resets them to
    // null.
    Tile* b = a;
    EXPECT_FALSE(layout.getRandomPair(a, b));
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
}

TEST(Layout, SortTilesDrawsLowerLayersFirstThenRightToLeftAndTopToBottom) {
    Layout layout;
    // Listed in a scrambled order.
    boards::fill(layout, {{1, 3, 4}, {0, 0, 8}, {0, 0, 0}, {0, 6, 0}, {0, 40, 30}, {0, 37, 22}});
    layout.sortTiles();
    // The tile at (37, 22) comes before the one at (40, 30) although it lies further left: they
    // share columns 40 to 42, so top to bottom decides. Tiles without a shared column go from
    // right to left, as 6 before 0.
    EXPECT_EQ(placesOf(layout), (std::vector<std::tuple<int32_t, int32_t, int32_t>>{
                                    {0, 37, 22}, {0, 40, 30}, {0, 6, 0}, {0, 0, 0}, {0, 0, 8}, {1, 3, 4}}));
    // Sorting must reorder the list without replacing the tiles, or lookups by id would point
    // elsewhere.
    for (const auto& t : layout.Tiles) EXPECT_EQ(layout.getTile(t->TileId), t.get());
}

TEST(Layout, SortTilesKeepsEveryTileOfAStaircaseWithNoConsistentOrder) {
    // a above b, b above c (each sharing columns), c wholly right of a: a cycle.
    Layout layout;
    // The first two share column 5 and the next two column 10, which asks for a, b, c; but c
    // starts at column 10, right of a, which asks for c before a. The order of these three is
    // therefore not checked, only that none is lost or doubled.
    boards::fill(layout, {{0, 0, 0}, {0, 5, 8}, {0, 10, 16}, {0, 30, 0}});
    std::set<int32_t> before;
    for (const auto& t : layout.Tiles) before.insert(t->TileId);
    layout.sortTiles();
    std::set<int32_t> after;
    for (const auto& t : layout.Tiles) after.insert(t->TileId);
    EXPECT_EQ(before, after);
    EXPECT_EQ(layout.Tiles[0]->Position.x, 30); // wholly right of all the others
}

TEST(Layout, IspyModeTexts) {
    using M = Layout::IspyMode;
    const std::pair<M, const char*> table[] = {{M::SingleNormal, "single_normal"},
                                               {M::SingleSilhouette, "single_silhouette"},
                                               {M::PairsNormal, "pairs_normal"},
                                               {M::PairsIdentical, "pairs_identical"}};
    for (const auto& [mode, text] : table) {
        EXPECT_EQ(Layout::mode2str(mode), text);
        EXPECT_EQ(Layout::str2mode(text), mode);
    }
    // Numbers outside the four modes fall back to the first mode's text, as unknown texts fall
    // back to the first mode below.
    EXPECT_EQ(Layout::mode2str(static_cast<M>(4)), "single_normal");
    EXPECT_EQ(Layout::mode2str(static_cast<M>(-1)), "single_normal");
    EXPECT_EQ(Layout::str2mode("PAIRS_NORMAL"), M::SingleNormal);
    EXPECT_EQ(Layout::str2mode(""), M::SingleNormal);
}

TEST(Tile, ObjectNames) {
    EXPECT_EQ(Tile::uid2name(1050), "tile:1050");
    // The result is 0 for anything that yields no number. The name has to begin with "tile", so
    // "xtile:5" gives 0, but more letters may stand before the colon, so "tiles:77" gives 77.
    const std::pair<const char*, int32_t> table[] = {{"tile:1050", 1050}, {"tile:0", 0},   {"tile", 0},
                                                     {"tile:", 0},        {"tile:abc", 0}, {"camera", 0},
                                                     {"xtile:5", 0},      {"tiles:77", 77}};
    for (const auto& [name, id] : table) EXPECT_EQ(Tile::name2uid(name), id) << name;
}
