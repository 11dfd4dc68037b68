// Taking matches back and making them again on the board, through the scene file: Ctrl+Z and
// Ctrl+Y, the HUD's undo button with Smart hints, the star a board loses by it and the
// history's end at a shuffle, a skip and a resumed board.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "game/board/EasySolver.h"
#include "game/ui/SimpleButtonScript.h"

using boardtest::BoardFixture;
using boardtest::freeGrid;
using boardtest::layoutXml;
using common::Log;

namespace {

// Adds to the board fixture the key presses, fixed faces and undo button lookups the tests below
// share. The tests follow tiles by id, since a match takes a tile out of the layout and an undo
// brings one with the same id back.
class UndoTest : public BoardFixture {
public:
    // All keys go down before the first frame, so a modifier listed first is already held when its
    // letter is seen. The second frame lets the release be seen before the next press.
    void press(std::vector<engine::Key> keys) {
        for (engine::Key k : keys) h->keyDown(k);
        h->runFrames(1);
        for (engine::Key k : keys) h->keyUp(k);
        h->runFrames(1);
    }
    // Faces by layer and place, so the test knows its pairs: face = 1 + index in faces.
    void setFaces(const std::vector<std::pair<int, std::vector<int>>>& faces) {
        for (const auto& t : layout()->Tiles) {
            t->Unknown = false;
            // Positions are flat triples of layer, x and y: {7, {1, 20, 12, 1, 40, 12}} gives face
            // 7 to two tiles of layer 1. A tail shorter than three numbers is ignored, and a tile
            // that is not listed keeps its dealt face.
            for (const auto& [face, positions] : faces)
                for (size_t k = 0; k + 3 <= positions.size(); k += 3)
                    if (t->Layer == positions[k] && t->Position.x == positions[k + 1] &&
                        t->Position.y == positions[k + 2])
                        t->FaceId = face;
        }
        // The faces were written straight into the model, so the board has to catch up before a
        // test plays on it.
        board()->updateTiles();
        board()->updateTouchableTiles();
    }
    // Searches the world by name rather than through the layout, so it also finds a matched tile's
    // object while that still falls. Null once no such object is left.
    engine::GameObject* named(int32_t id) { return h->world().findRoot(model::Tile::uid2name(id)); }
    ui::SimpleButtonScript* undoButton() {
        engine::GameObject* o = h->find("Canvas/undo_button");
        return o ? o->getComponent<ui::SimpleButtonScript>() : nullptr;
    }
    bool undoButtonShown() {
        const ui::SimpleButtonScript* b = undoButton();
        return b && b->gameObject().activeInHierarchy();
    }
    // Shown and clickable are separate states: with nothing to take back the button stays visible
    // but refuses clicks. A missing button counts as refusing too.
    bool undoButtonTakesClicks() {
        const ui::SimpleButtonScript* b = undoButton();
        return b && b->Button && b->Button->isInteractable();
    }
};

// Four tiles on the floor; on the left two a pair alone in layer 1, on the right two a pair in
// layer 2 (nothing of layer 1 under it): matching the left pair empties layer 1.
const std::vector<boardtest::TileSpec> kTowers = {{0, 20, 12}, {0, 40, 12}, {0, 60, 12}, {0, 80, 12},
                                                  {1, 20, 12}, {1, 40, 12}, {2, 60, 12}, {2, 80, 12}};

} // namespace

TEST_F(UndoTest, CtrlZPutsTheMatchedPairBackAsItLayAndCtrlYTakesItAgain) {
    writeBoard(layoutXml(kTowers));
    startBoard();
    ASSERT_EQ(layout()->Layers.size(), 3u);
    // Each face lies on exactly two tiles of one layer, so every match in this test has a known
    // partner and a known effect on the layers.
    setFaces({{7, {1, 20, 12, 1, 40, 12}},
              {8, {2, 60, 12, 2, 80, 12}},
              {9, {0, 20, 12, 0, 40, 12}},
              {10, {0, 60, 12, 0, 80, 12}}});
    model::Tile* a = tileAt(1, 20, 12);
    model::Tile* b = tileAt(1, 40, 12);
    ASSERT_TRUE(a && b);
    // Ids are kept instead of the pointers, because the tiles leave the layout with the match.
    const int32_t idA = a->TileId;
    const int32_t idB = b->TileId;
    const int32_t idTop = tileAt(2, 60, 12)->TileId;
    // The resting places before the first move; every flight back is measured against them.
    std::map<int32_t, engine::Vec3> placed;
    for (const auto& t : layout()->Tiles) placed[t->TileId] = object(*t)->position();
    EXPECT_FALSE(tileAt(0, 20, 12)->Touchable);
    EXPECT_FALSE(board()->canUndo()) << "nothing matched yet";

    matchPair({idA, idB});
    ASSERT_EQ(layout()->Tiles.size(), 6u);
    ASSERT_EQ(layout()->Layers.size(), 2u) << "the pair emptied its layer";
    // With layer 1 gone the layers above move down one, so the tile dealt in layer 2 now reports
    // 1. The undo has to reverse this shift as well as return the pair.
    EXPECT_EQ(layout()->getTile(idTop)->Layer, 1);
    EXPECT_TRUE(tileAt(0, 20, 12)->Touchable);
    EXPECT_TRUE(board()->canUndo());
    EXPECT_FALSE(game()->ProfileMgr.getBool("hintused"));
    // Long enough for the fall to end, so the undo below finds no object to reuse. The undo during
    // the fall is tried further down.
    h->runFor(1.5f);
    EXPECT_EQ(named(idA), nullptr) << "the pair has fallen away";

    Log::clearCapture();
    press({engine::Key::LeftCtrl, engine::Key::Z});
    // The layout is whole again within the two frames of the key press; only the objects still
    // have a way to fly.
    ASSERT_EQ(layout()->Tiles.size(), 8u);
    ASSERT_EQ(layout()->Layers.size(), 3u);
    EXPECT_EQ(layout()->getTile(idA)->Layer, 1);
    EXPECT_EQ(layout()->getTile(idB)->Layer, 1);
    EXPECT_EQ(layout()->getTile(idTop)->Layer, 2) << "the layer above is raised back";
    EXPECT_FALSE(tileAt(0, 20, 12)->Touchable) << "covered again";
    EXPECT_TRUE(Log::containsPrefix("MahjongScript: a match is taken back; 8 tiles on the board"));
    EXPECT_TRUE(game()->ProfileMgr.getBool("hintused")) << "an undo counts as a hint";
    EXPECT_EQ(board()->currentResult(), 1);
    for (const int32_t id : {idA, idB}) {
        engine::GameObject* o = named(id);
        ASSERT_NE(o, nullptr) << "tile:" << id;
        // The tile must point to its new object, not to the one that fell away.
        EXPECT_EQ(o->id(), layout()->getTile(id)->Visual);
        const auto* hit = o->getComponent<engine::Collider2D>();
        ASSERT_NE(hit, nullptr);
        EXPECT_FALSE(hit->enabled()) << "not to be picked while it flies back";
        // More than one unit from its place shows that the tile really flies back instead of
        // appearing where it lay.
        EXPECT_GT(std::hypot(o->position().x - placed[id].x, o->position().y - placed[id].y), 1.0f);
    }
    h->runFor(board::MahjongScript::FLYBACKTIME + 0.1f);
    for (const auto& t : layout()->Tiles) {
        engine::GameObject* o = named(t->TileId);
        ASSERT_NE(o, nullptr);
        EXPECT_NEAR(o->position().x, placed[t->TileId].x, 1e-4f);
        EXPECT_NEAR(o->position().y, placed[t->TileId].y, 1e-4f);
        EXPECT_NEAR(o->localScale().x, board()->TileScale(), 1e-4f);
        EXPECT_EQ(o->rotation(), 0.0f);
        EXPECT_TRUE(o->getComponent<engine::Collider2D>()->enabled());
    }
    // Only one match was made, so taking it back leaves the undo side empty and the redo side
    // filled.
    EXPECT_TRUE(board()->canRedo());
    EXPECT_FALSE(board()->canUndo());

    press({engine::Key::LeftCtrl, engine::Key::Y});
    EXPECT_EQ(layout()->Tiles.size(), 6u);
    EXPECT_EQ(layout()->Layers.size(), 2u);
    EXPECT_EQ(layout()->getTile(idA), nullptr);
    EXPECT_TRUE(board()->canUndo());
    EXPECT_FALSE(board()->canRedo());

    // Taken back while it still falls: new objects under the same names, the falling ones go.
    const engine::ObjectRef falling(named(idA));
    ASSERT_TRUE(falling);
    press({engine::Key::RightCtrl, engine::Key::Z});
    ASSERT_NE(named(idA), nullptr);
    EXPECT_NE(named(idA), falling.get());
    EXPECT_FALSE(falling) << "the falling object is gone";
    h->runFor(board::MahjongScript::FLYBACKTIME + 0.1f);
    EXPECT_NEAR(named(idA)->position().x, placed[idA].x, 1e-4f);

    // A new match forgets what was taken back.
    press({engine::Key::LeftCtrl, engine::Key::LeftShift, engine::Key::Z});
    EXPECT_EQ(layout()->Tiles.size(), 6u) << "Ctrl+Shift+Z makes it again";
    // Fills the redo side once more, so that the empty one after the next match proves that the
    // match cleared it.
    ASSERT_TRUE(board()->undo());
    h->runFor(board::MahjongScript::FLYBACKTIME + 0.1f);
    matchPair({idTop, tileAt(2, 80, 12)->TileId});
    // Six again, as after the redo, but now the top pair is missing and the pair of layer 1 is
    // still there.
    EXPECT_EQ(layout()->Tiles.size(), 6u);
    EXPECT_FALSE(board()->canRedo());
    EXPECT_TRUE(board()->canUndo());
}

TEST_F(UndoTest, TheUndoButtonShowsOnlyWithSmartHintsAndTheBoardThenEarnsOneStar) {
    struct Case {
        const char* name;
        std::string params;
        bool shown;
    };
    const Case cases[] = {
        {"not chosen", "", false},
        {"switched off", "<param name=\"smarthints\" value=\"0\"/>", false},
        {"chosen", "<param name=\"smarthints\" value=\"1\"/>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeProfile(c.params);
        // Two layouts of four tiles: clearing the first leads on to the second, which is how the
        // end of the test sees a fresh history.
        writeBoard(layoutXml(freeGrid(4)) + layoutXml(freeGrid(4)));
        startBoard();
        // The button exists in all three cases, so a false answer on the next line means hidden,
        // not missing.
        ASSERT_NE(undoButton(), nullptr);
        EXPECT_EQ(undoButtonShown(), c.shown);
        if (!c.shown) continue;
        EXPECT_FALSE(undoButtonTakesClicks()) << "nothing to take back";
        matchPair(freePair());
        // The button follows the history in a frame of its own, not within the match.
        h->runFrames(1);
        EXPECT_TRUE(undoButtonTakesClicks());
        clickButton("Canvas/undo_button");
        EXPECT_EQ(layout()->Tiles.size(), 4u);
        EXPECT_FALSE(undoButtonTakesClicks());
        EXPECT_EQ(hud()->yourResult(), 1);
        // The result stars follow: one of three.
        EXPECT_TRUE(hud()->YourStars[0]->enabled());
        EXPECT_FALSE(hud()->YourStars[1]->enabled());

        // The pointer leaves the button for the board.
        h->mouseMove({960, 540});
        h->runFor(board::MahjongScript::FLYBACKTIME + 0.1f);
        Log::clearCapture();
        clearBoard();
        // Waits for the second board, index 1, and gives up at the limit of 12.
        EXPECT_TRUE(runPressingOn([&] { return game()->Level.CurrentLayoutIndex == 1; }, 12));
        EXPECT_TRUE(Log::containsPrefix("MahjongScript: board 0 of level \"01\": 1 stars"))
            << ::testing::PrintToString(Log::captured());
        // The single star must also reach the stored result of the first board, not just the
        // display.
        EXPECT_EQ(bestResult(0, 0), 1);
        // The next board starts with nothing to take back, and its buttons show again.
        h->runFor(3);
        EXPECT_TRUE(undoButtonShown());
        EXPECT_FALSE(board()->canUndo());
    }
}

TEST_F(UndoTest, AShuffleASkipAndAResumedBoardForgetTheMatches) {
    struct Case {
        const char* name;
        // The action gets the running fixture as an argument, so the table's lambdas need no
        // capture.
        std::function<void(UndoTest&)> action;
    };
    const Case cases[] = {
        {"shuffle", [](UndoTest& f) { f.board()->shuffle(); }},
        {"skip", [](UndoTest& f) { f.board()->skip(); }},
        // The step a board resumed from the saved game runs: dealt anew.
        {"resumed", [](UndoTest& f) { f.board()->doGameStep(false); }},
        {"walkthrough",
         [](UndoTest& f) { f.h->world().createObject("easy_solver").addComponent<board::EasySolver>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBoard(layoutXml(freeGrid(8)));
        startBoard();
        matchPair(freePair());
        ASSERT_TRUE(board()->History().canUndo());
        // Shows that undo works on this very board, so the refusal at the end can only come from
        // the action. The match after it leaves one match to take back and nothing to redo.
        ASSERT_TRUE(board()->undo());
        h->runFor(board::MahjongScript::FLYBACKTIME + 0.1f);
        matchPair(freePair());
        ASSERT_TRUE(board()->History().canUndo());
        c.action(*this);
        // The walkthrough case only adds a component, which needs a frame to act; the other cases
        // get the same frame.
        h->runFrames(1);
        EXPECT_FALSE(board()->History().canUndo());
        EXPECT_FALSE(board()->History().canRedo());
        // The board's own undo must refuse as well, not only the history behind it.
        EXPECT_FALSE(board()->undo());
    }
}
