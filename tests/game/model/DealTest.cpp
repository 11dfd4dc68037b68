/*
 * Checks that calcFaceIds leaves either a recorded clearing order that really empties the board or
 * no order at all. The tests fill a layout from a list of places, seed the shared random generator
 * where repeatable results matter, deal, and then look at the faces or replay Walkthrough on the
 * same layout. The replay takes the tiles off the board, so faces must be examined before it runs.
 */
#include <gtest/gtest.h>

#include <map>

#include "common/Random.h"
#include "game/model/Layout.h"
#include "tests/game/model/Boards.h"

using model::Layout;
using model::Tile;

namespace {

// Plays the recorded clearing order on the layout itself: every pair must be free and of one
// face at its turn, and the board must end empty. With allowUnknown, no face may have more than
// one hidden pair; without, no tile may be hidden.
void expectWalkthroughClears(Layout& layout, bool allowUnknown, const std::string& what) {
    ASSERT_TRUE(layout.Walkthrough.has_value()) << what;
    std::map<int32_t, int> hiddenPairsOfFace;
    for (const auto& t : layout.Tiles) {
        EXPECT_TRUE(t->FaceId >= 1 && t->FaceId <= Tile::MAXFACE) << what;
        if (!allowUnknown) {
            EXPECT_FALSE(t->Unknown) << what;
        }
    }
    for (const auto& t : layout.Tiles)
        if (t->Unknown) ++hiddenPairsOfFace[t->FaceId];
    for (const auto& [face, pairs] : hiddenPairsOfFace) EXPECT_LE(pairs, 1) << what << " face " << face;

    size_t turn = 0;
    for (const Layout::WalkthroughTile& pair : *layout.Walkthrough) {
        // Taking a pair can free tiles beside and below it, so the flags are worked out again each
        // turn; with stale flags later pairs would look blocked.
        layout.updateTouchableTiles();
        Tile* a = layout.getTile(pair.TileId1);
        Tile* b = layout.getTile(pair.TileId2);
        // getTile gives null for an id that is no longer on the board, so this fatal check must
        // come before either pointer is used.
        ASSERT_TRUE(a && b && a != b) << what << " pair " << turn;
        // Both tiles must be free before either leaves: a pair whose second tile is freed by
        // taking the first fails here.
        ASSERT_TRUE(a->Touchable && b->Touchable) << what << " pair " << turn;
        ASSERT_EQ(a->FaceId, b->FaceId) << what << " pair " << turn;
        layout.removeTile(*a);
        layout.removeTile(*b);
        ++turn;
    }
    EXPECT_TRUE(layout.Tiles.empty()) << what;
}

} // namespace

TEST(Deal, RecordedWalkthroughsClearTheBoardOnEveryShape) {
    for (const boards::Shape& shape : boards::shapes()) {
        // The 144-tile board gets 8 seeds and the smaller shapes 40, and each seed is dealt both
        // without and with hidden tiles.
        const uint64_t seeds = shape.places.size() > 100 ? 8 : 40;
        for (uint64_t seed = 0; seed < seeds; ++seed) {
            for (bool allowUnknown : {false, true}) {
                common::Random::global().seed(seed);
                Layout layout;
                boards::fill(layout, shape.places);
                // These shapes always deal completely.
                ASSERT_TRUE(layout.calcFaceIds(allowUnknown)) << shape.name << " seed " << seed;
                expectWalkthroughClears(layout, allowUnknown, shape.name + " seed " + std::to_string(seed));
            }
        }
    }
}

TEST(Deal, RandomShapesEitherRecordAClearingOrderOrNone) {
    // The shapes come from a generator of their own, so the number of draws a deal makes from the
    // global one cannot change the boards that follow.
    common::Random shapes(99);
    int complete = 0;
    int stopped = 0;
    for (int i = 0; i < 200; ++i) {
        const auto places = boards::randomShape(shapes);
        const bool allowUnknown = i % 2 == 0;
        common::Random::global().seed(static_cast<uint64_t>(i));
        Layout layout;
        boards::fill(layout, places);
        layout.calcFaceIds(allowUnknown);
        // Holds for both outcomes: a deal that stops early must still leave no tile without a
        // face.
        for (const auto& t : layout.Tiles) EXPECT_NE(t->FaceId, 0) << "shape " << i;
        if (layout.Walkthrough) {
            ++complete;
            expectWalkthroughClears(layout, allowUnknown, "random shape " + std::to_string(i));
        } else {
            ++stopped;
        }
    }
    // The mix must exercise both outcomes to mean anything.
    EXPECT_GT(complete, 50);
    EXPECT_GT(stopped, 5);
}

TEST(Deal, ALoneTileOnALoneTileStopsWithOneFaceForBoth) {
    common::Random::global().seed(3);
    Layout layout;
    // The upper tile covers the lower one completely, so one tile is free and no pair can be
    // taken.
    boards::fill(layout, {{0, 10, 10}, {1, 10, 10}});
    layout.updateTouchableTiles();
    EXPECT_FALSE(layout.calcFaceIds(true));
    EXPECT_FALSE(layout.Walkthrough.has_value());
    EXPECT_NE(layout.Tiles[0]->FaceId, 0);
    EXPECT_EQ(layout.Tiles[0]->FaceId, layout.Tiles[1]->FaceId);
}

TEST(Deal, OneTileOnTwoPairsNothingAndAnswersWhetherAFreePairExists) {
    Layout layout;
    // The top tile spans columns 3 to 8 and so covers part of both lower tiles, at 0 to 5 and 6 to
    // 11.
    boards::fill(layout, {{0, 0, 0}, {0, 6, 0}, {1, 3, 0}});
    layout.updateTouchableTiles();
    layout.calcFaceIds(true); // gives faces, deals nothing: the top tile has no partner
    EXPECT_FALSE(layout.Walkthrough.has_value());
    const int32_t face = layout.Tiles[0]->FaceId;
    EXPECT_NE(face, 0);
    for (const auto& t : layout.Tiles) EXPECT_EQ(t->FaceId, face);
    // Only the top tile is free, so no free pair exists.
    EXPECT_FALSE(layout.calcFaceIds(false));
}

TEST(Deal, AFailedShuffleKeepsTheFacesTilesAlreadyHad) {
    Layout layout;
    boards::fill(layout, {{0, 0, 0}, {0, 6, 0}, {1, 3, 0}});
    // The third tile keeps face 0, so it is the one the failed deal still has to fill.
    layout.Tiles[0]->FaceId = 11;
    layout.Tiles[1]->FaceId = 12;
    layout.updateTouchableTiles();
    EXPECT_FALSE(layout.calcFaceIds(true));
    EXPECT_EQ(layout.Tiles[0]->FaceId, 11);
    EXPECT_EQ(layout.Tiles[1]->FaceId, 12);
    EXPECT_NE(layout.Tiles[2]->FaceId, 0);
}

TEST(Deal, AnOddTileKeepsItsFace) {
    common::Random::global().seed(5);
    Layout layout;
    // The tiles stand 30 rows or columns apart, so all three are free; one pair is dealt and the
    // third tile stays at face 0.
    boards::fill(layout, {{0, 0, 0}, {0, 30, 0}, {0, 60, 0}});
    EXPECT_TRUE(layout.calcFaceIds(false));
    ASSERT_TRUE(layout.Walkthrough.has_value());
    EXPECT_EQ(layout.Walkthrough->size(), 1u);
    int faceless = 0;
    for (const auto& t : layout.Tiles) faceless += t->FaceId == 0;
    EXPECT_EQ(faceless, 1);
}

TEST(Deal, TheSameSeedDealsTheSameFaces) {
    std::vector<int32_t> first;
    for (int run = 0; run < 2; ++run) {
        common::Random::global().seed(42);
        Layout layout;
        boards::fill(layout, boards::bigBoard());
        ASSERT_TRUE(layout.calcFaceIds(true));
        std::vector<int32_t> faces;
        // Packs face and hidden flag into one number: face 7 gives 14 when shown and 15 when
        // hidden, so a difference in either is noticed.
        for (const auto& t : layout.Tiles) faces.push_back(t->FaceId * 2 + t->Unknown);
        if (run == 0) {
            first = faces;
        } else {
            EXPECT_EQ(faces, first);
        }
    }
}
