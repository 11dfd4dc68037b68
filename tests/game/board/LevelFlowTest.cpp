// A level from its first board to the map, the campaign's end, the easy solver, and boards that
// cannot be played as they stand.
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardFixture.h"
#include "engine/present/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/EasySolver.h"
#include "game/story/ClickToContinueScript.h"
#include "game/ui/MapUI.h"

using boardtest::BoardFixture;
using boardtest::freeGrid;
using boardtest::layoutXml;
using common::Log;

namespace {

class LevelFlowTest : public BoardFixture {
public:
    bool boardReady() {
        return board() && game()->State == core::GameFlow::GameState::Mahjong && layout() && !layout()->Tiles.empty() &&
               !board()->CameraCtrl->Busy();
    }
};

} // namespace

TEST_F(LevelFlowTest, AWholeLevelFromItsFirstBoardToTheMap) {
    // A fresh game: the campaign's first board, after the newspapers and the welcome.
    start();
    ASSERT_EQ(game()->Level.LevelName, "01");
    const int boards = static_cast<int>(game()->Level.Layouts.size());
    ASSERT_EQ(boards, 3);
    for (int i = 0; i < boards; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(runPressingOn([&] { return boardReady() && game()->Level.CurrentLayoutIndex == i; }, 15));
        if (i == 0) {
            EXPECT_EQ(newspapers, std::vector<bool>{false}) << "the town's news before the first board";
            EXPECT_EQ(dialogTaps, 2) << "l01_welcome has two lines";
        }
        h->runFor(2.5f); // the fly-in
        clearBoard();
        EXPECT_TRUE(runPressingOn(
            [&] {
                return game()->Level.CurrentLayoutIndex != i || game()->State == core::GameFlow::GameState::Finished;
            },
            12));
        // Going on to the next board saves, so a crash on it does not cost the one just played.
        if (i + 1 < boards) {
            EXPECT_NE(savedGame().find("<game state=\"mahjong\">"), std::string::npos) << savedGame().substr(0, 200);
            EXPECT_NE(savedGame().find("currentlayout=\"" + std::to_string(i + 1) + "\""), std::string::npos)
                << savedGame().substr(0, 200);
        }
    }
    // The level's end: the finished picture fades in, then fireworks and the map.
    ASSERT_TRUE(h->runUntil(
        [&] {
            return board() && board()->PrettyPlaneSprite && board()->PrettyPlaneSprite->enabled() &&
                   board()->PrettyPlaneSprite->color.a == 1;
        },
        8));
    ASSERT_TRUE(runPressingOn([&] { return scene() == "map"; }, 15));
    for (int i = 0; i < boards; ++i) EXPECT_EQ(bestResult(0, i), 3) << i;
    EXPECT_EQ(game()->ProfileMgr.getInt("maxlevel"), 1);
    EXPECT_EQ(game()->Level.LevelName, "02");
    EXPECT_NE(savedGame().find("background=\"02\""), std::string::npos) << "saved at the level's end";
    EXPECT_TRUE(game()->AchievementMgr.isReached("intuitive"));
}

TEST_F(LevelFlowTest, TheLastLevelEndsWithTheClosingCaptionThenTheMap) {
    writeBoard(layoutXml(freeGrid(2)), 0, "14");
    startBoard();
    Log::clearCapture();
    clearBoard();
    ASSERT_TRUE(runPressingOn([&] { return h->find("theend") != nullptr; }, 12));
    const auto* caption = h->find("theend")->getComponent<engine::TextMesh>();
    ASSERT_NE(caption, nullptr);
    EXPECT_FALSE(caption->text.empty());
    EXPECT_EQ(caption->sortingOrder, 6001);
    EXPECT_TRUE(game()->AchievementMgr.isReached("winner"));
    EXPECT_EQ(game()->ProfileMgr.getInt("completed"), 1);
    // Three phases of two seconds, then the caption goes and the map comes.
    h->runFor(3);
    ASSERT_NE(h->find("theend"), nullptr);
    EXPECT_GT(caption->color.a, 0.5f);
    ASSERT_TRUE(h->runUntil([&] { return h->find("theend") == nullptr; }, 4));
    ASSERT_TRUE(h->runUntil([&] { return scene() == "map"; }, 3));
    EXPECT_EQ(newspapers, std::vector<bool>{true}) << "the final edition before the caption";
    // The campaign over, the map stands on its first level, so playing goes round again (the
    // soak's autoplay plays campaign after campaign so).
    h->runFrames(2);
    engine::GameObject* camera = h->find("camera");
    ui::MapUI* map = camera ? camera->getComponent<ui::MapUI>() : nullptr;
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->SelectedIndex, 0);
    EXPECT_EQ(game()->Level.LevelName, "");
    map->handlePlayClick();
    EXPECT_EQ(game()->Level.LevelName, "01");
    EXPECT_NE(savedGame().find("background=\"01\""), std::string::npos);
    ASSERT_TRUE(h->runUntil([&] { return scene() == "mahjong"; }, 2));
}

TEST_F(LevelFlowTest, TheSolverClearsTheBoardInTheRecordedOrderWhileTapsAreIgnored) {
    writeContentBoard("02", 1);
    startBoard(engine::DeviceKind::Desktop);
    engine::GameObject* button = h->find("Canvas/walkthrough_button");
    ASSERT_NE(button, nullptr);
    clickButton("Canvas/walkthrough_button");
    h->runFrames(1);
    ASSERT_TRUE(layout()->Walkthrough);
    const std::vector<model::Layout::WalkthroughTile> order = *layout()->Walkthrough;
    ASSERT_EQ(order.size() * 2, layout()->Tiles.size());
    for (const auto& t : layout()->Tiles) EXPECT_FALSE(t->Unknown) << "dealt anew without hidden faces";
    EXPECT_TRUE(board()->Blocked);
    EXPECT_FALSE(button->activeSelf());

    // A tap on a free tile while the solver plays changes nothing.
    model::Tile* free = nullptr;
    for (const auto& t : layout()->Tiles)
        if (t->Touchable) free = t.get();
    ASSERT_NE(free, nullptr);
    h->click(screenOf(*free));
    h->runFrames(3);
    EXPECT_EQ(board()->FocusedTile(), nullptr);
    EXPECT_EQ(layout()->Tiles.size(), order.size() * 2);

    Log::clearCapture();
    ASSERT_TRUE(runPressingOn([&] { return game()->Level.CurrentLayoutIndex == 2; }, 3 + 1.5f * order.size() + 12));
    std::vector<std::string> removed;
    for (const std::string& line : Log::captured())
        if (line.starts_with("EasySolver: pair ")) removed.push_back(line);
    ASSERT_EQ(removed.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(removed[i], "EasySolver: pair " + std::to_string(order[i].TileId1) + ", " +
                                  std::to_string(order[i].TileId2) + " removed");
    EXPECT_TRUE(Log::containsPrefix("MahjongScript: board 1 of level \"02\": 3 stars"));
    h->runFrames(2);
    EXPECT_EQ(h->world().find("easy_solver"), nullptr);
    EXPECT_FALSE(board()->Blocked);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(board()->FocusedTile(), nullptr) << "the next board starts with nothing selected";
}

TEST_F(LevelFlowTest, TheWalkthroughButtonDuringTheSolversFinishStartsNoSecondSolver) {
    // The solver shows its button again before the board's finish; a click then must not play
    // (and score) the next board unseen.
    writeBoard(layoutXml(freeGrid(4)) + layoutXml(freeGrid(6)), 0, "02");
    startBoard(engine::DeviceKind::Desktop);
    engine::GameObject* button = h->find("Canvas/walkthrough_button");
    ASSERT_NE(button, nullptr);
    clickButton("Canvas/walkthrough_button");
    ASSERT_TRUE(h->runUntil([&] { return layout()->Tiles.empty() && button->activeSelf(); }, 12));
    clickButton("Canvas/walkthrough_button");
    EXPECT_TRUE(Log::contains("EasySolver: the board is being played already"));
    ASSERT_TRUE(runPressingOn([&] { return boardReady() && game()->Level.CurrentLayoutIndex == 1; }, 15));
    h->runFor(8);
    EXPECT_FALSE(Log::containsPrefix("MahjongScript: board 1 of level \"02\""));
    EXPECT_EQ(layout()->Tiles.size(), 6u);
    EXPECT_FALSE(board()->Blocked);
}

TEST_F(LevelFlowTest, BoardsThatCannotBePlayedAsTheyStandFallBackWithOneLine) {
    struct Case {
        const char* name;
        std::string profile;
        std::string layouts;
        std::function<void(board::MahjongScript&)> beforeStart;
        std::function<void(LevelFlowTest&)> play;
        std::string line; // the log line that says what happened
        int stars;        // what the first board earned, -1 for none
    };
    const auto pairOfThree = [](LevelFlowTest& f) {
        // Three free tiles: the deal gives one pair and a tile that can never be matched.
        f.h->runFor(2.2f);
        f.matchPair(f.freePair());
    };
    const auto nothing = [](LevelFlowTest&) {};
    const Case cases[] = {
        {"a lone tile left", "", layoutXml(freeGrid(3)), {}, pairOfThree, "", 3},
        {"an empty board", "", layoutXml({}), {}, nothing, "doGameStep(True): 0", -1},
        {"a deal that cannot complete",
         "",
         layoutXml({{0, 40, 30}, {1, 40, 30}}),
         {},
         nothing,
         "MahjongScript: board 0 of level \"01\" cannot be dealt; it is passed over",
         0},
        {"no tile template", "", layoutXml(freeGrid(4)),
         [](board::MahjongScript& b) { b.TilePref = "prefabs/scene/no_such_tile"; }, nothing,
         "MahjongScript: no tile template \"prefabs/scene/no_such_tile\"; the board is passed over", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeProfile(c.profile);
        writeBoard(c.layouts + layoutXml(freeGrid(4)));
        start(engine::DeviceKind::Handheld, 1920, 1080, c.beforeStart);
        if (!c.line.empty()) {
            EXPECT_TRUE(Log::contains(c.line)) << ::testing::PrintToString(Log::captured());
        }
        c.play(*this);
        ASSERT_TRUE(runPressingOn([&] { return game()->Level.CurrentLayoutIndex == 1; }, 12)) << "on to the next board";
        if (c.stars >= 0) {
            EXPECT_TRUE(
                Log::containsPrefix("MahjongScript: board 0 of level \"01\": " + std::to_string(c.stars) + " stars"));
        }
        EXPECT_EQ(scene(), "mahjong");
    }

    // A level with no board at all (its file was missing) goes back to the map.
    writeBoard(layoutXml(freeGrid(2)));
    start();
    game()->Level.clear();
    h->world().loadScene("mahjong");
    h->runFrames(2);
    EXPECT_TRUE(Log::contains("MahjongScript: level \"\" has no board to play; back to the map"));
    EXPECT_TRUE(h->runUntil([&] { return scene() == "map"; }, 1));
}

TEST_F(LevelFlowTest, TheFirstBoardsDialogPlaysOverTheBoardWithTheHudsPrompt) {
    using St = story::CharacterScript::CharacterState;
    start();
    ASSERT_TRUE(runPressingOn([&] { return board() && board()->CharacterScript; }, 8));
    story::CharacterScript* c = board()->CharacterScript.get();
    EXPECT_EQ(c->Dialog.Speeches.front(), "dialog.l01_welcome.1");
    h->runFor(1.0f);
    ASSERT_EQ(c->State(), St::Stay);
    EXPECT_FALSE(c->Left()) << "Odile stands on the right";
    ASSERT_NE(hud()->ClickToContinue.get(), nullptr);
    EXPECT_EQ(c->ClickToContinue.get(), hud()->ClickToContinue.get());
    EXPECT_TRUE(hud()->ClickToContinue->Image->enabled());
    // The bubble on the screen, whatever the board's camera does, and the line inside it.
    const engine::Rect area = c->textAreaOnScreen();
    EXPECT_GE(area.x, 0);
    EXPECT_GE(area.y, 0);
    EXPECT_LE(area.x + area.width, 1920);
    EXPECT_LE(area.y + area.height, 1080);
    const engine::Rect box = c->CommentText->rectTransform()->screenRect();
    EXPECT_GE(box.x, area.x - 1);
    EXPECT_LE(box.x + box.width, area.x + area.width + 1);
    EXPECT_GE(box.y, area.y - 1);
    EXPECT_LE(box.y + box.height, area.y + area.height + 1);

    // Taps go to the dialog; its end hands the screen back to the board.
    h->tap({960, 540});
    h->runFrames(1);
    EXPECT_EQ(c->CurrentSpeech, 1);
    h->runFor(0.3f);
    h->tap({960, 540});
    h->runFrames(1);
    EXPECT_FALSE(board()->CharacterScript);
    EXPECT_FALSE(hud()->ClickToContinue->Image->enabled());
    EXPECT_TRUE(h->runUntil([&] { return boardReady(); }, 4));
    EXPECT_EQ(h->find("Canvas/comment_right"), nullptr);
}
