// The tile animations of the board: how long the fly-in takes, which way a matched pair flies,
// and a hidden face turned over while its tile is selected.
#include <gtest/gtest.h>

#include <cmath>

#include "BoardFixture.h"

using boardtest::BoardFixture;
using boardtest::layoutXml;
using boardtest::TileSpec;

namespace {

class BoardSequencesTest : public BoardFixture {
public:
    // Every tile stands at its place, at the template's scale, upright.
    bool allLanded() {
        for (const auto& t : layout()->Tiles) {
            const engine::GameObject* o = object(*t);
            const engine::Vec2 target = board()->getTileTargetPosition(*t);
            if (std::fabs(o->position().x - target.x) > 1e-4f || std::fabs(o->position().y - target.y) > 1e-4f ||
                std::fabs(o->localScale().x - board()->TileScale()) > 1e-4f || std::fabs(o->rotation()) > 1e-3f)
                return false;
        }
        return true;
    }
};

} // namespace

// The last tile (top layer, top row) sets off 0.5 s x (layers - 1) + 0.5 s after the start and
// flies for a second; the sequence itself lasts half a second longer.
TEST_F(BoardSequencesTest, TheFlyInLandsTheLastTileHalfASecondALayerPlusASecondAfterTheStart) {
    struct Case {
        int layers;
        float seconds;
    };
    for (const Case c : {Case{1, 1.5f}, Case{4, 3.0f}}) {
        SCOPED_TRACE(c.layers);
        // Free tiles on every layer (none covers another); the top layer holds the top row.
        std::vector<TileSpec> tiles = {{0, 100, 60}};
        for (int l = 0; l < c.layers; ++l) {
            tiles.push_back({l, 10 + 22 * l, 30});
            tiles.push_back({l, 10 + 22 * l, 50});
        }
        tiles.push_back({c.layers - 1, 100, 10});
        writeBoard(layoutXml(tiles));
        start();
        ASSERT_EQ(static_cast<int>(layout()->Layers.size()), c.layers);
        h->runFor(c.seconds - 0.1f);
        EXPECT_FALSE(allLanded()) << "still in flight a tenth of a second before";
        h->runFor(0.15f);
        EXPECT_TRUE(allLanded());
        EXPECT_EQ(board()->runningSequenceCount(), 1u) << "the fly-in runs on to its end";
        h->runFor(0.5f);
        EXPECT_EQ(board()->runningSequenceCount(), 0u);
    }
}

TEST_F(BoardSequencesTest, AMatchedPairPartsLeftAndRightTurningApartAndFallsAway) {
    writeBoard(layoutXml({{0, 30, 30}, {0, 80, 30}, {0, 50, 60}, {0, 60, 10}}));
    startBoard();
    model::Tile* left = tileAt(0, 30, 30);
    model::Tile* right = tileAt(0, 80, 30);
    right->FaceId = left->FaceId;
    right->Unknown = left->Unknown = false;
    board()->updateTiles();
    const engine::ObjectRef l(object(*left));
    const engine::ObjectRef r(object(*right));
    const engine::Vec3 l0 = l->position();
    const engine::Vec3 r0 = r->position();
    // The right tile first: the left one still flies left.
    matchPair({right->TileId, left->TileId}); // the second tap's frames: about 0.2 s of the flight
    h->runFor(0.3f);
    ASSERT_TRUE(l && r);
    EXPECT_LT(l->position().x, l0.x);
    EXPECT_GT(r->position().x, r0.x);
    EXPECT_GT(l->rotation(), 0) << "the left tile turns counter-clockwise";
    EXPECT_LT(r->rotation(), 0);
    EXPECT_GT(l->localScale().x, board()->TileScale());
    h->runFor(0.5f);
    ASSERT_TRUE(l && r);
    EXPECT_LT(l->position().y, l0.y - 5) << "falling away below the board";
    h->runFor(0.4f);
    EXPECT_FALSE(l) << "gone once the flight is over";
    EXPECT_FALSE(r);
}

TEST_F(BoardSequencesTest, AHiddenFaceTurnsOverWhileSelectedAndBackWhenLetGo) {
    writeBoard(layoutXml({{0, 30, 30}, {0, 80, 30}, {0, 50, 60}, {0, 60, 10}}));
    startBoard();
    model::Tile* tile = tileAt(0, 30, 30);
    tile->Unknown = true;
    board()->updateTiles();
    const auto picture = [&] { return object(*tile)->getComponent<engine::SpriteRenderer>()->sprite.picture; };
    ASSERT_EQ(picture(), board()->UnknownFaceSprite.picture);
    h->tap(screenOf(*tile));
    h->runFrames(3);
    EXPECT_TRUE(tile->Turning);
    EXPECT_LT(object(*tile)->localScale().x, board()->TileScale()) << "narrowed in the turn";
    h->runFrames(12);
    EXPECT_FALSE(tile->Turning);
    EXPECT_EQ(picture(), board()->FaceSprites[static_cast<size_t>(tile->FaceId - 1)].picture);
    EXPECT_NEAR(object(*tile)->localScale().x, board()->TileScale(), 1e-4);
    EXPECT_TRUE(tile->Unknown) << "still a hidden face: only the picture shows it";
    // Tapping beside the tiles lets it go and turns the face down again.
    h->tap({960, 60});
    h->runFrames(15);
    EXPECT_EQ(board()->FocusedTile(), nullptr);
    EXPECT_EQ(picture(), board()->UnknownFaceSprite.picture);
}
