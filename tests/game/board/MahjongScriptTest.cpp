// The board scene through its scene file: taps, selection, matching, saving, tints, framing,
// hint, shuffle, skip and the stars a board earns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "BoardFixture.h"
#include "game/ui/MahjongUI.h"

using boardtest::BoardFixture;
using boardtest::freeGrid;
using boardtest::layoutXml;
using common::Log;

namespace {

class MahjongScriptTest : public BoardFixture {};

bool selectionShown(board::MahjongScript& b) { return b.TileSelect && b.TileSelect->enabled(); }

} // namespace

TEST_F(MahjongScriptTest, ATapSelectsOnlyWhenDownAndUpHitTheSameFreeTile) {
    // A row of three: the ends are free, the middle one is blocked on both sides.
    writeBoard(layoutXml({{0, 30, 20}, {0, 36, 20}, {0, 42, 20}, {0, 30, 50}, {0, 60, 50}, {0, 80, 50}}));
    startBoard();
    model::Tile* left = tileAt(0, 30, 20);
    model::Tile* middle = tileAt(0, 36, 20);
    model::Tile* right = tileAt(0, 42, 20);
    ASSERT_TRUE(left && middle && right);
    ASSERT_TRUE(left->Touchable);
    ASSERT_FALSE(middle->Touchable);

    tapTile(*middle);
    EXPECT_EQ(board()->FocusedTile(), nullptr) << "a blocked tile cannot be selected";
    EXPECT_FALSE(selectionShown(*board()));

    // Down on one free tile, up on another: no tap.
    h->touchDown(0, screenOf(*left));
    h->runFrames(2);
    h->touchMove(0, screenOf(*right));
    h->runFrames(2);
    h->touchUp(0);
    h->runFrames(15);
    EXPECT_EQ(board()->FocusedTile(), nullptr);
    EXPECT_FALSE(selectionShown(*board()));

    tapTile(*left);
    EXPECT_EQ(board()->FocusedTile(), left);
    EXPECT_TRUE(selectionShown(*board()));
    EXPECT_FLOAT_EQ(board()->TileSelect->gameObject().position().x, object(*left)->position().x);

    // Sliding off the selected tile onto another drops the selection.
    h->touchDown(0, screenOf(*right));
    h->runFrames(2);
    h->touchMove(0, screenOf(*left));
    h->runFrames(2);
    h->touchUp(0);
    h->runFrames(15);
    EXPECT_EQ(board()->FocusedTile(), nullptr);

    // The selected tile tapped again is let go.
    tapTile(*right);
    ASSERT_EQ(board()->FocusedTile(), right);
    tapTile(*right);
    EXPECT_EQ(board()->FocusedTile(), nullptr);

    // A press on a corner button that slides onto that tile and lifts there is no tap on it.
    engine::GameObject* menu = h->world().findRoot("Canvas")->findDescendant("menu_button");
    ASSERT_NE(menu, nullptr);
    const engine::Rect r = menu->findChild("button")->getComponent<engine::RectTransform>()->screenRect();
    h->touchDown(0, {r.x + r.width / 2, r.y + r.height / 2});
    h->runFrames(2);
    h->touchMove(0, screenOf(*right));
    h->runFrames(2);
    h->touchUp(0);
    h->runFrames(15);
    EXPECT_EQ(board()->FocusedTile(), nullptr);
}

TEST_F(MahjongScriptTest, TheTopmostFreeTileWinsWhereTilesOverlap) {
    // A layer-1 tile one tile to the left of a layer-0 tile: drawn 16 picture pixels up and to
    // the right, its face overlaps the lower tile's face by 16 pixels; both are free.
    writeBoard(layoutXml({{0, 40, 30}, {1, 34, 30}, {0, 80, 10}, {0, 80, 60}}));
    startBoard();
    model::Tile* lower = tileAt(0, 40, 30);
    model::Tile* upper = tileAt(1, 34, 30);
    ASSERT_TRUE(lower && upper);
    ASSERT_TRUE(upper->Touchable && lower->Touchable);
    const float fx = board()->TileBounds.x / 170 * board()->TileScale();
    const float fy = board()->TileBounds.y / 220 * board()->TileScale();
    EXPECT_NEAR(board()->getTileTargetPosition(*lower).x - board()->getTileTargetPosition(*upper).x, 120 * fx, 1e-4);
    EXPECT_NEAR(board()->getTileTargetPosition(*upper).y - board()->getTileTargetPosition(*lower).y, 16 * fy, 1e-4);

    const engine::Vec3 l = object(*lower)->position();
    const engine::Vec2 both{l.x - 52 * fx, l.y + 8 * fy};
    EXPECT_EQ(board()->getTouched(both), upper);
    EXPECT_EQ(board()->getTouched({l.x - 30 * fx, l.y}), lower) << "beside the overlap, the lower tile";
    const engine::Vec3 screen = engine::Camera::main()->worldToScreen({both.x, both.y, 0});
    h->tap({screen.x, screen.y});
    h->runFrames(15);
    EXPECT_EQ(board()->FocusedTile(), upper);

    // A tile partly covered by one a layer up is blocked: where only it shows, nothing is hit.
    writeBoard(layoutXml({{0, 40, 30}, {1, 43, 30}, {0, 80, 10}, {0, 80, 60}}));
    startBoard();
    model::Tile* covered = tileAt(0, 40, 30);
    ASSERT_FALSE(covered->Touchable);
    const engine::Vec3 p = object(*covered)->position();
    EXPECT_EQ(board()->getTouched({p.x - 40 * fx, p.y}), nullptr);
}

TEST_F(MahjongScriptTest, AMatchRemovesThePairAndSavesOnlyAtTheSavePoints) {
    writeBoard(layoutXml(freeGrid(50)));
    startBoard();
    ASSERT_EQ(layout()->Tiles.size(), 50u);
    Log::clearCapture();

    const auto first = freePair();
    ASSERT_NE(first.first, 0);
    const common::ObjectId firstObject = layout()->getTile(first.first)->Visual;
    matchPair(first);
    EXPECT_EQ(layout()->Tiles.size(), 48u);
    EXPECT_EQ(layout()->getTile(first.first), nullptr);
    EXPECT_EQ(board()->FocusedTile(), nullptr);
    EXPECT_EQ(Log::count("SAVING GAME..."), 1) << "48 tiles left is a save point";
    EXPECT_EQ(savedTiles(), 48);
    // The pair flies apart and its objects go.
    EXPECT_NE(h->world().object(firstObject), nullptr);
    h->runFor(1.5f);
    EXPECT_EQ(h->world().object(firstObject), nullptr);

    Log::clearCapture();
    matchPair(freePair());
    EXPECT_EQ(layout()->Tiles.size(), 46u);
    EXPECT_EQ(Log::count("SAVING GAME..."), 0) << "46 tiles left is not a save point";
    // Quitting in the middle of a board saves it.
    h->world().notifyQuit();
    EXPECT_EQ(Log::count("SAVING GAME..."), 1);
    EXPECT_EQ(savedTiles(), 46);
}

TEST_F(MahjongScriptTest, TheBoardIsReplayedOrAnotherBoardOfTheLevelIsLoaded) {
    writeContentBoard("01", 1);
    startBoard();
    const size_t full = layout()->Tiles.size();
    matchPair(freePair());
    board()->hint();
    ASSERT_TRUE(game()->ProfileMgr.getBool("hintused"));
    board()->replayCurrentMahjong();
    h->runFrames(2);
    EXPECT_EQ(game()->Level.CurrentLayoutIndex, 1);
    EXPECT_EQ(layout()->Tiles.size(), full) << "the board comes back whole";
    EXPECT_FALSE(game()->ProfileMgr.getBool("hintused"));

    board()->loadCustomLayout(2);
    h->runFrames(2);
    EXPECT_EQ(game()->Level.CurrentLayoutIndex, 2);
    EXPECT_TRUE(game()->Level.Layouts[0]->Tiles.empty() && game()->Level.Layouts[1]->Tiles.empty())
        << "the boards before it count as played";
    EXPECT_FALSE(layout()->Tiles.empty());

    board()->loadCustomLayout(7);
    h->runFrames(2);
    EXPECT_TRUE(Log::contains("MahjongScript: level \"01\" has no board 7; its first board is played"));
    EXPECT_EQ(game()->Level.CurrentLayoutIndex, 0);
}

TEST_F(MahjongScriptTest, FreeAndBlockedTilesAreTintedApartExceptInHardModeUnlessThePlayerAsksForIt) {
    struct Case {
        const char* params;
        engine::Color free, blocked;
    };
    const char* hard = "<param name=\"hardmode\" value=\"1\"/>";
    const char* dark = "<param name=\"darkblocked\" value=\"1\"/>";
    const std::string hardAndDark = std::string(hard) + dark;
    const Case cases[] = {
        {"", {0.85f, 0.85f, 0.85f, 1}, {0.6f, 0.6f, 0.6f, 1}},
        {hard, {0.85f, 0.85f, 0.85f, 1}, {0.85f, 0.85f, 0.85f, 1}},
        // "Show blocked tiles darker" changes nothing in easy mode and undoes hard mode's rule.
        {dark, {0.85f, 0.85f, 0.85f, 1}, {0.6f, 0.6f, 0.6f, 1}},
        {hardAndDark.c_str(), {0.85f, 0.85f, 0.85f, 1}, {0.6f, 0.6f, 0.6f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params);
        writeProfile(c.params);
        writeBoard(layoutXml({{0, 30, 20}, {0, 36, 20}, {0, 42, 20}, {0, 70, 50}}));
        startBoard();
        const auto colour = [&](model::Tile* t) { return object(*t)->getComponent<engine::SpriteRenderer>()->color; };
        EXPECT_EQ(colour(tileAt(0, 30, 20)), c.free);
        EXPECT_EQ(colour(tileAt(0, 36, 20)), c.blocked);
        tapTile(*tileAt(0, 42, 20));
        EXPECT_EQ(colour(tileAt(0, 42, 20)), (engine::Color{1, 1, 1, 1})) << "the selected tile is white";
    }
}

TEST_F(MahjongScriptTest, TheTileOptionsChangeTheBoardAtOnceFromTheOptionsWindow) {
    writeProfile("<param name=\"hardmode\" value=\"1\"/>");
    // Many free tiles, so the deal hides a few faces, and a row of three whose middle is blocked.
    std::vector<boardtest::TileSpec> tiles = freeGrid(57);
    tiles.insert(tiles.end(), {{0, 100, 70}, {0, 106, 70}, {0, 112, 70}});
    writeBoard(layoutXml(tiles));
    startBoard();
    model::Tile* blocked = tileAt(0, 106, 70);
    ASSERT_TRUE(blocked && !blocked->Touchable);
    const auto picture = [&](const model::Tile& t) {
        return object(t)->getComponent<engine::SpriteRenderer>()->sprite.picture;
    };
    const auto faceOf = [](const model::Tile& t) {
        char name[16];
        std::snprintf(name, sizeof name, "tile%02d", t.FaceId);
        return std::string(t.Unknown ? "unknown" : name);
    };
    const model::Tile* hidden = nullptr;
    for (const auto& t : layout()->Tiles) {
        EXPECT_EQ(picture(*t), "gfx/tile/" + faceOf(*t)) << "the standard set by default";
        if (t->Unknown) hidden = t.get();
    }
    ASSERT_NE(hidden, nullptr) << "the deal hides some faces";

    // A hidden tile turned up by its selection keeps its face through the switch.
    model::Tile* turned = nullptr;
    for (const auto& t : layout()->Tiles)
        if (t->Unknown && t->Touchable) turned = t.get();
    ASSERT_NE(turned, nullptr);
    tapTile(*turned);
    h->runFor(0.5f);
    ASSERT_EQ(board()->FocusedTile(), turned);
    char turnedFace[16];
    std::snprintf(turnedFace, sizeof turnedFace, "tile%02d", turned->FaceId);
    ASSERT_EQ(picture(*turned), std::string("gfx/tile/") + turnedFace);

    hud()->showOptions();
    h->runFor(0.5f);
    const auto clickToggle = [&](const char* path) {
        const engine::Rect r = h->find(path)->getComponent<engine::RectTransform>()->screenRect();
        h->click({r.x + r.width / 2, r.y + r.height / 2});
        h->runFrames(2);
    };
    clickToggle("Canvas/dialog_soundoptions/contrast_toggle/box");
    for (const auto& t : layout()->Tiles) {
        if (t.get() == turned) continue;
        EXPECT_EQ(picture(*t), "gfx/tile_contrast/" + faceOf(*t)) << "every tile shows the same face in the new set";
    }
    EXPECT_EQ(picture(*turned), std::string("gfx/tile_contrast/") + turnedFace);
    EXPECT_EQ(object(*blocked)->getComponent<engine::SpriteRenderer>()->color, board::MahjongScript::ColorHard);

    clickToggle("Canvas/dialog_soundoptions/darkblocked_toggle/box");
    EXPECT_EQ(object(*blocked)->getComponent<engine::SpriteRenderer>()->color, board::MahjongScript::ColorUntouchable);
    EXPECT_TRUE(game()->ProfileMgr.getBool("contrasttiles"));
    EXPECT_TRUE(game()->ProfileMgr.getBool("darkblocked"));
    // The renderer is asked to let go of the set no longer shown; the tint changes no set.
    EXPECT_EQ(h->engine().resources().releasedPictures(), std::vector<std::string>{"gfx/tile/"});

    // The next start of the board deals from the chosen set.
    writeBoard(layoutXml(freeGrid(8)));
    startBoard();
    for (const auto& t : layout()->Tiles) EXPECT_EQ(picture(*t), "gfx/tile_contrast/" + faceOf(*t));
    EXPECT_EQ(board()->UnknownFaceSprite.picture, "gfx/tile_contrast/unknown");

    // Back to the standard set while a pair is still flying off: it changes too, so nothing on
    // the scene shows the high-contrast set and the renderer may let it go.
    const auto flying = freePair();
    const engine::ObjectRef flyingObject(object(*layout()->getTile(flying.first)));
    matchPair(flying);
    hud()->showOptions();
    h->runFor(0.3f);
    ASSERT_TRUE(flyingObject) << "the pair is still flying";
    const std::string flyingPicture = flyingObject->getComponent<engine::SpriteRenderer>()->sprite.picture;
    ASSERT_TRUE(flyingPicture.starts_with("gfx/tile_contrast/"));
    clickToggle("Canvas/dialog_soundoptions/contrast_toggle/box");
    EXPECT_FALSE(game()->ProfileMgr.getBool("contrasttiles"));
    ASSERT_TRUE(flyingObject) << "the pair is still flying";
    EXPECT_EQ(flyingObject->getComponent<engine::SpriteRenderer>()->sprite.picture,
              "gfx/tile/" + flyingPicture.substr(std::string("gfx/tile_contrast/").size()));
    for (engine::GameObject* root : h->world().roots())
        for (const auto* r : root->getComponentsInChildren<engine::SpriteRenderer>(true))
            EXPECT_FALSE(r->sprite.picture.starts_with("gfx/tile_contrast/")) << r->sprite.picture;
    EXPECT_EQ(h->engine().resources().releasedPictures(), std::vector<std::string>{"gfx/tile_contrast/"})
        << "the set of this run's board, once";
}

TEST_F(MahjongScriptTest, HintMarksAFreeEqualPairOrShufflesWhenThereIsNone) {
    writeBoard(layoutXml(freeGrid(8)));
    startBoard();
    board()->hint();
    std::vector<model::Tile*> marked;
    for (const auto& t : layout()->Tiles)
        if (object(*t)->findChild("highlight")) marked.push_back(t.get());
    ASSERT_EQ(marked.size(), 2u);
    EXPECT_TRUE(marked[0]->Touchable && marked[1]->Touchable);
    EXPECT_EQ(marked[0]->FaceId, marked[1]->FaceId);
    EXPECT_TRUE(game()->ProfileMgr.getBool("hintused"));
    // A match takes the marks away.
    matchPair({marked[0]->TileId, marked[1]->TileId});
    for (const auto& t : layout()->Tiles) EXPECT_EQ(object(*t)->findChild("highlight"), nullptr);

    // No free pair: every free face differs, so the hint shuffles.
    int face = 1;
    for (const auto& t : layout()->Tiles) t->FaceId = face++;
    Log::clearCapture();
    board()->hint();
    EXPECT_TRUE(game()->ProfileMgr.getBool("shuffleused"));
    EXPECT_TRUE(Log::containsPrefix("Analytics shuffle_used"));
    h->runFor(3);
    EXPECT_NE(freePair().first, 0) << "dealt anew, with a free pair";
}

TEST_F(MahjongScriptTest, ABoardEarnsThreeTwoOneOrZeroStarsAndTheBestIsKept) {
    struct Case {
        const char* name;
        int storedBefore; // best result of level 1, board 0 before
        std::function<void(MahjongScriptTest&)> play;
        int earned;
        int bestAfter;
    };
    const auto clear = [](MahjongScriptTest& f) { f.clearBoard(); };
    const Case cases[] = {
        {"clean", 0, clear, 3, 3},
        {"shuffled", 0, [&](MahjongScriptTest& f) { f.board()->shuffle(), f.h->runFor(3), clear(f); }, 2, 2},
        {"hinted", 0, [&](MahjongScriptTest& f) { f.board()->hint(), clear(f); }, 1, 1},
        {"hinted after a better one", 3, [&](MahjongScriptTest& f) { f.board()->hint(), clear(f); }, 1, 3},
        {"skipped", 2, [](MahjongScriptTest& f) { f.board()->skip(); }, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Results of level index 0 ("01") are stored two bits per board.
        writeProfile(c.storedBefore ? "<bestresult level=\"0\" results=\"" + std::to_string(c.storedBefore) + "\"/>"
                                    : std::string());
        writeBoard(layoutXml(freeGrid(4)) + layoutXml(freeGrid(4)));
        startBoard();
        Log::clearCapture();
        c.play(*this);
        EXPECT_TRUE(runPressingOn([&] { return game()->Level.CurrentLayoutIndex == 1; }, 12));
        EXPECT_TRUE(
            Log::containsPrefix("MahjongScript: board 0 of level \"01\": " + std::to_string(c.earned) + " stars"))
            << ::testing::PrintToString(Log::captured());
        EXPECT_EQ(bestResult(0, 0), c.bestAfter);
        EXPECT_EQ(game()->Level.CurrentLayoutIndex, 1) << "on to the next board";
        EXPECT_EQ(layout()->Tiles.size(), 4u);
    }
}

TEST_F(MahjongScriptTest, AShuffleThatCannotDealEndsTheBoardAsSkipped) {
    // Two tiles stacked on one place can never be a free pair; two free tiles beside them.
    writeBoard(layoutXml({{0, 40, 30}, {1, 40, 30}, {0, 80, 10}, {0, 80, 60}}) + layoutXml(freeGrid(4)));
    startBoard();
    // The free pair first, leaving the stack.
    model::Tile* a = tileAt(0, 80, 10);
    model::Tile* b = tileAt(0, 80, 60);
    b->FaceId = a->FaceId;
    b->Unknown = a->Unknown = false;
    board()->updateTiles();
    matchPair({a->TileId, b->TileId});
    ASSERT_EQ(layout()->Tiles.size(), 2u);
    Log::clearCapture();
    board()->shuffle();
    EXPECT_TRUE(runPressingOn([&] { return game()->Level.CurrentLayoutIndex == 1; }, 12));
    EXPECT_TRUE(Log::containsPrefix("Analytics skipped_by_shuffle"));
    // A shuffle used and no hint: two stars, stored.
    EXPECT_TRUE(Log::containsPrefix("MahjongScript: board 0 of level \"01\": 2 stars"));
    EXPECT_EQ(bestResult(0, 0), 2);
    EXPECT_EQ(game()->Level.CurrentLayoutIndex, 1);
}

TEST_F(MahjongScriptTest, AResumedBoardIsDealtAnewAndCannotEarnTheTimeAchievement) {
    writeBoard(layoutXml(freeGrid(6)) + layoutXml(freeGrid(4)));
    start();
    // The saved game keeps no faces: every tile has one now, in pairs.
    std::map<int32_t, int> faces;
    for (const auto& t : layout()->Tiles) {
        EXPECT_GT(t->FaceId, 0);
        ++faces[t->FaceId];
    }
    for (const auto& [face, count] : faces) EXPECT_EQ(count % 2, 0) << face;
    EXPECT_GE(board()->StateTimer, 600);
    h->runFor(2.2f);
    clearBoard();
    ASSERT_TRUE(runPressingOn([&] { return game()->Level.CurrentLayoutIndex == 1; }, 12));
    EXPECT_TRUE(game()->AchievementMgr.isReached("intuitive"));
    EXPECT_FALSE(game()->AchievementMgr.isReached("professional"));
}

TEST_F(MahjongScriptTest, TheBoardIsReframedWithinTwoFramesOfAResize) {
    // The widest board of the campaign: the whole width of the grid.
    writeContentBoard("14", 3);
    startBoard();
    ASSERT_EQ(layout()->Tiles.size(), 124u);
    h->runFor(0.5f); // the corner buttons slide in
    struct Screen {
        int w, h;
        float scale;
    };
    const Screen screens[] = {{1920, 1080, 0.475f}, {1440, 1080, 0.575f}, {2520, 1080, 0.35f}};
    for (const Screen& s : screens) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        h->setScreen(s.w, s.h);
        h->runFrames(2);
        EXPECT_NEAR(board()->TileScale(), s.scale, 0.01f);
        // The HUD's corners follow the screen's corners.
        for (const char* corner : {"menu_button", "shuffle_button", "hint_button", "skip_button"}) {
            engine::GameObject* o = h->world().findRoot("Canvas")->findDescendant(corner);
            ASSERT_NE(o, nullptr) << corner;
            const engine::Rect r = o->getComponent<engine::RectTransform>()->screenRect();
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= s.w && r.y + r.height <= s.h)
                << corner << " " << r.x << " " << r.y << " " << r.width << " " << r.height;
            EXPECT_TRUE(r.x < s.w / 4 || r.x + r.width > 3 * s.w / 4) << corner << " stays in its corner";
        }
        const engine::Camera* camera = engine::Camera::main();
        for (const auto& t : layout()->Tiles) {
            engine::GameObject* o = object(*t);
            EXPECT_NEAR(o->localScale().x, s.scale, 0.01f);
            EXPECT_NEAR(o->position().x, board()->getTileTargetPosition(*t).x, 1e-4);
            // Every tile lies wholly on the screen.
            const auto* r = o->getComponent<engine::SpriteRenderer>();
            const engine::Rect b = r->worldBounds();
            const engine::Vec3 low = camera->worldToScreen({b.x, b.y, 0});
            const engine::Vec3 high = camera->worldToScreen({b.x + b.width, b.y + b.height, 0});
            EXPECT_GE(low.x, 0);
            EXPECT_GE(low.y, 0);
            EXPECT_LE(high.x, s.w);
            EXPECT_LE(high.y, s.h);
        }
    }
}
