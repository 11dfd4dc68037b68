#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "common/Random.h"
#include "game/model/MatchHistory.h"
#include "tests/game/model/Boards.h"

using boards::Place;
using model::Layout;
using model::MatchHistory;
using model::Tile;

namespace {

// Everything of a board that undo must give back: the tiles in drawing order with their ids,
// faces, hidden flags, layers and places, the free flags, and every cell of every layer.
struct Snapshot {
    std::vector<std::tuple<int32_t, int32_t, bool, int32_t, int32_t, int32_t, bool>> tiles;
    std::vector<std::vector<int32_t>> cells;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(Layout& layout) {
    layout.updateTouchableTiles();
    Snapshot s;
    for (const auto& t : layout.Tiles)
        s.tiles.emplace_back(t->TileId, t->FaceId, t->Unknown, t->Layer, t->Position.x, t->Position.y, t->Touchable);
    for (const auto& l : layout.Layers) s.cells.push_back(l.Cells);
    return s;
}

// Plays the recorded clearing order through the history, a lone last tile going with the last
// pair as it does on the board; the board before each match and after it.
void playThrough(Layout& layout, MatchHistory& history, std::vector<Snapshot>& before, std::vector<Snapshot>& after) {
    ASSERT_TRUE(layout.Walkthrough);
    const auto& pairs = *layout.Walkthrough;
    for (size_t k = 0; k < pairs.size(); ++k) {
        std::vector<int32_t> ids{pairs[k].TileId1, pairs[k].TileId2};
        if (k + 1 == pairs.size() && layout.Tiles.size() == 3)
            for (const auto& t : layout.Tiles)
                if (t->TileId != ids[0] && t->TileId != ids[1]) ids.push_back(t->TileId);
        before.push_back(snapshot(layout));
        const MatchHistory::Match* match = history.removeMatch(layout, ids);
        ASSERT_NE(match, nullptr);
        ASSERT_EQ(match->size(), ids.size());
        after.push_back(snapshot(layout));
    }
}

struct RoundTrip {
    std::string name;
    std::vector<Place> places;
};

std::vector<RoundTrip> roundTrips() {
    std::vector<RoundTrip> cases;
    for (const auto& shape : boards::shapes()) cases.push_back({shape.name, shape.places});
    // The last pair leaves a lone tile behind, which goes with it.
    cases.push_back({"lone tile after the last pair", {{0, 0, 0}, {0, 20, 0}, {0, 40, 0}}});
    // Two towers of different heights: layers empty in either order, as the deal pairs them.
    cases.push_back(
        {"two towers", {{0, 0, 0}, {0, 6, 0}, {0, 30, 0}, {0, 36, 0}, {1, 1, 1}, {1, 7, 1}, {2, 31, 1}, {2, 37, 1}}});
    return cases;
}

} // namespace

TEST(MatchHistory, UndoingEveryMatchGivesBackEachBoardExactlyAndRedoingReplaysThem) {
    for (const RoundTrip& c : roundTrips()) {
        for (uint64_t seed = 0; seed < 4; ++seed) {
            SCOPED_TRACE(c.name + " seed " + std::to_string(seed));
            common::Random::global().seed(seed);
            Layout layout;
            boards::fill(layout, c.places);
            ASSERT_TRUE(layout.calcFaceIds(true));
            MatchHistory history;
            std::vector<Snapshot> before;
            std::vector<Snapshot> after;
            playThrough(layout, history, before, after);
            ASSERT_TRUE(layout.Tiles.empty());
            EXPECT_EQ(history.undoCount(), before.size());

            for (size_t k = before.size(); k-- > 0;) {
                ASSERT_NE(history.undo(layout), nullptr) << "match " << k;
                ASSERT_EQ(snapshot(layout), before[k]) << "after undoing match " << k;
            }
            EXPECT_FALSE(history.canUndo());
            EXPECT_EQ(history.undo(layout), nullptr);
            EXPECT_EQ(history.redoCount(), before.size());

            for (size_t k = 0; k < after.size(); ++k) {
                ASSERT_NE(history.redo(layout), nullptr) << "match " << k;
                ASSERT_EQ(snapshot(layout), after[k]) << "after redoing match " << k;
            }
            EXPECT_FALSE(history.canRedo());
            EXPECT_EQ(history.redo(layout), nullptr);
            // And back once more, from records that redo made.
            ASSERT_NE(history.undo(layout), nullptr);
            EXPECT_EQ(snapshot(layout), before.back());
        }
    }
}

TEST(MatchHistory, UndoingAPairThatEmptiedALayerRaisesTheTilesAboveBackOntoIt) {
    // Layer 1 holds the pair alone; layer 2 stands beside it, on other tiles of layer 0.
    Layout layout;
    boards::fill(layout, {{0, 0, 0}, {0, 6, 0}, {0, 30, 0}, {0, 36, 0}, {1, 1, 1}, {1, 7, 1}, {2, 31, 1}});
    for (const auto& t : layout.Tiles) t->FaceId = 5;
    const int32_t a = layout.Tiles[4]->TileId;
    const int32_t b = layout.Tiles[5]->TileId;
    const int32_t top = layout.Tiles[6]->TileId;
    const Snapshot was = snapshot(layout);

    MatchHistory history;
    const int32_t pair[] = {a, b};
    const MatchHistory::Match* match = history.removeMatch(layout, pair);
    ASSERT_NE(match, nullptr);
    ASSERT_EQ(match->size(), 2u);
    EXPECT_FALSE((*match)[0].LayerDropped);
    EXPECT_TRUE((*match)[1].LayerDropped) << "the second tile was the layer's last";
    ASSERT_EQ(layout.Layers.size(), 2u);
    EXPECT_EQ(layout.getTile(top)->Layer, 1) << "the layer above moved down";

    ASSERT_NE(history.undo(layout), nullptr);
    ASSERT_EQ(layout.Layers.size(), 3u);
    EXPECT_EQ(layout.getTile(a)->Layer, 1);
    EXPECT_EQ(layout.getTile(b)->Layer, 1);
    EXPECT_EQ(layout.getTile(top)->Layer, 2);
    EXPECT_EQ(layout.Layers[1].getCell(1, 1), a);
    EXPECT_EQ(layout.Layers[1].getCell(12, 8), b);
    EXPECT_EQ(layout.Layers[2].getCell(31, 1), top);
    EXPECT_EQ(layout.Layers[1].getCell(31, 1), 0);
    EXPECT_EQ(snapshot(layout), was);
    // The pair lies on the left two tiles again, which are blocked once more.
    EXPECT_FALSE(layout.Tiles[0]->Touchable);
    EXPECT_FALSE(layout.Tiles[1]->Touchable);
}

TEST(MatchHistory, ANewMatchForgetsWhatWasUndoneAndClearForgetsEverything) {
    Layout layout;
    boards::fill(layout, {{0, 0, 0}, {0, 10, 0}, {0, 20, 0}, {0, 30, 0}, {0, 40, 0}, {0, 50, 0}});
    std::vector<int32_t> ids;
    for (const auto& t : layout.Tiles) ids.push_back(t->TileId);
    MatchHistory history;
    ASSERT_NE(history.removeMatch(layout, std::vector<int32_t>{ids[0], ids[1]}), nullptr);
    ASSERT_NE(history.removeMatch(layout, std::vector<int32_t>{ids[2], ids[3]}), nullptr);
    ASSERT_NE(history.undo(layout), nullptr);
    EXPECT_TRUE(history.canRedo());
    ASSERT_NE(history.removeMatch(layout, std::vector<int32_t>{ids[4], ids[5]}), nullptr);
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.undoCount(), 2u);
    // Ids that are not on the board make no match.
    EXPECT_EQ(history.removeMatch(layout, std::vector<int32_t>{ids[0], 99}), nullptr);
    EXPECT_EQ(history.undoCount(), 2u);

    history.clear();
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.undo(layout), nullptr);
    EXPECT_EQ(layout.Tiles.size(), 2u);
}

TEST(MatchHistory, AnUndoThatDoesNotFitTheBoardChangesNothing) {
    Layout layout;
    boards::fill(layout, {{0, 0, 0}, {0, 10, 0}, {0, 20, 0}});
    const int32_t a = layout.Tiles[0]->TileId;
    const int32_t b = layout.Tiles[1]->TileId;
    MatchHistory history;
    const MatchHistory::Match* match = history.removeMatch(layout, std::vector<int32_t>{a, b});
    ASSERT_NE(match, nullptr);
    // The first tile of the match came back by another way: the last one goes back first and
    // has to be taken off again when the first cannot follow.
    ASSERT_NE(layout.putBack((*match)[0]), nullptr);
    EXPECT_EQ(layout.putBack((*match)[0]), nullptr) << "a tile id is on the board once";
    const Snapshot was = snapshot(layout);
    EXPECT_EQ(history.undo(layout), nullptr);
    EXPECT_EQ(snapshot(layout), was);
    EXPECT_TRUE(history.canUndo());
    EXPECT_EQ(layout.getTile(b), nullptr);
}
