// Keyboard and game controller play on the board scene, through its scene file: the focus moves
// between free tiles only, lands on the tile drawn on top, follows the board through a match,
// takes tiles with Enter, hides for the mouse, and the keys reach the board's windows.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/input/Gamepad.h"
#include "game/board/BoardKeyboard.h"
#include "game/ui/MahjongUI.h"
#include "game/ui/ProgressButtonScript.h"

using boardtest::BoardFixture;
using boardtest::layoutXml;
using engine::Key;

namespace {

using State = ui::MahjongUI::WindowState;

class BoardKeyboardTest : public BoardFixture {
protected:
    board::BoardKeyboard* keys() {
        return board() ? board()->gameObject().getComponent<board::BoardKeyboard>() : nullptr;
    }
    void press(Key k) {
        h->keyDown(k);
        h->runFrames(1);
        h->keyUp(k);
        h->runFrames(2);
    }
    void pad(engine::Gamepad::Button b) {
        h->gamepadButton(b, true);
        h->runFrames(1);
        h->gamepadButton(b, false);
        h->runFrames(2);
    }
    model::Tile* focused() { return layout() ? layout()->getTile(keys()->FocusedTileId()) : nullptr; }
    // The frame shows, on the focused tile's object, at its scale.
    void expectFrameOnFocus() {
        ASSERT_TRUE(keys()->FocusShown());
        model::Tile* t = focused();
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->Touchable) << "the focus stands on a blocked tile";
        const engine::GameObject* frame = h->world().findRoot("tile_focus");
        ASSERT_NE(frame, nullptr);
        EXPECT_FLOAT_EQ(frame->position().x, object(*t)->position().x);
        EXPECT_FLOAT_EQ(frame->position().y, object(*t)->position().y);
        EXPECT_FLOAT_EQ(frame->localScale().x, object(*t)->localScale().x);
    }
    // Arrow presses towards a tile until the focus stands on it (false if it never does).
    bool walkTo(const model::Tile& target) {
        for (int i = 0; i < 20 && focused() != &target; ++i) {
            if (!keys()->FocusShown()) {
                press(Key::Right); // shows the focus first
                continue;
            }
            const engine::Vec2 from = board()->getTileTargetPosition(*focused());
            const engine::Vec2 to = board()->getTileTargetPosition(target);
            const float dx = to.x - from.x, dy = to.y - from.y;
            press(std::fabs(dx) >= std::fabs(dy) ? (dx > 0 ? Key::Right : Key::Left) : (dy > 0 ? Key::Up : Key::Down));
        }
        return focused() == &target;
    }
    std::set<std::string> graphNames() {
        std::set<std::string> names;
        for (const auto& n : keys()->Graph().Nodes()) names.insert(n->Name);
        return names;
    }
    std::set<std::string> freeNames() {
        std::set<std::string> names;
        for (const auto& t : layout()->Tiles)
            if (t->Touchable) names.insert(model::Tile::uid2name(t->TileId));
        return names;
    }
};

} // namespace

// A stack of two between a tile on each side: the upper tile of the stack is free, the one under
// it is blocked and lies nearer to the left tile, so only a graph of free tiles drawn on top
// takes the focus to the upper one.
TEST_F(BoardKeyboardTest, TheFocusMovesOverFreeTilesOnlyAndLandsOnTheTileOnTop) {
    writeBoard(layoutXml({{0, 20, 30}, {0, 50, 30}, {1, 50, 30}, {0, 80, 30}}));
    startBoard();
    ASSERT_NE(keys(), nullptr);
    model::Tile* left = tileAt(0, 20, 30);
    model::Tile* under = tileAt(0, 50, 30);
    model::Tile* top = tileAt(1, 50, 30);
    model::Tile* right = tileAt(0, 80, 30);
    ASSERT_TRUE(left && under && top && right);
    ASSERT_FALSE(under->Touchable);
    EXPECT_FALSE(keys()->FocusShown()) << "no frame before a key";

    // The first key shows the focus where it stands (the free tile nearest the middle of the
    // view: the top of the stack), then each arrow moves it.
    press(Key::Left);
    expectFrameOnFocus();
    EXPECT_EQ(focused(), top);
    struct Step {
        Key key;
        model::Tile* lands;
    };
    const std::vector<Step> steps{{Key::Left, left},   {Key::Left, left}, {Key::Right, top}, {Key::Right, right},
                                  {Key::Right, right}, {Key::Left, top},  {Key::Up, top},    {Key::Down, top}};
    for (const Step& s : steps) {
        press(s.key);
        SCOPED_TRACE(std::string(engine::keyName(s.key)));
        EXPECT_EQ(focused(), s.lands);
        expectFrameOnFocus();
    }
    EXPECT_EQ(graphNames(), freeNames());
    EXPECT_EQ(graphNames().count(model::Tile::uid2name(under->TileId)), 0u);
}

TEST_F(BoardKeyboardTest, EnterTakesTilesAsTapsAndTheGraphFollowsEveryMatch) {
    // A row of three and one more: the middle of the row is blocked until an end goes.
    writeBoard(layoutXml({{0, 30, 20}, {0, 36, 20}, {0, 42, 20}, {0, 30, 50}}));
    startBoard();
    model::Tile* middle = tileAt(0, 36, 20);
    ASSERT_FALSE(middle->Touchable);
    const auto pair = freePair();
    ASSERT_NE(pair.first, 0);
    model::Tile* a = layout()->getTile(pair.first);
    model::Tile* b = layout()->getTile(pair.second);

    ASSERT_TRUE(walkTo(*a));
    press(Key::Enter);
    h->runFrames(15);
    EXPECT_EQ(board()->FocusedTile(), a) << "Enter selects the focused tile";
    ASSERT_TRUE(walkTo(*b));
    press(Key::Enter);
    h->runFrames(2);
    ASSERT_EQ(layout()->Tiles.size(), 2u) << "the pair went";

    // The focus stood on a tile that went: it moved to a free tile near by, and the graph is
    // the board's free tiles as they are now.
    h->runFrames(2);
    expectFrameOnFocus();
    EXPECT_EQ(graphNames(), freeNames());
    EXPECT_TRUE(middle->Touchable);
    EXPECT_EQ(graphNames().count(model::Tile::uid2name(middle->TileId)), 1u) << "the freed tile can be reached";
    EXPECT_EQ(graphNames().count(model::Tile::uid2name(pair.first)), 0u);

    // A shuffle deals the faces anew: the graph still names the free tiles and the focus stays
    // on one of them.
    board()->shuffle();
    h->runFor(3);
    press(Key::Left);
    expectFrameOnFocus();
    EXPECT_EQ(graphNames(), freeNames());
}

TEST_F(BoardKeyboardTest, NoKeyPutsTheFocusOnABlockedTileOfAShippedBoard) {
    writeContentBoard("01", 2);
    startBoard();
    const Key arrows[] = {Key::Left, Key::Up, Key::Right, Key::Down};
    common::Random walk(7);
    for (int i = 0; i < 60; ++i) {
        // A match now and then, with taps: the next key shows the focus again.
        if (i % 15 == 14) matchPair(freePair());
        press(arrows[walk.range(0, 4)]);
        SCOPED_TRACE(i);
        expectFrameOnFocus();
        ASSERT_EQ(graphNames(), freeNames());
    }
}

TEST_F(BoardKeyboardTest, TheMouseHidesTheFocusAndAKeyShowsItAgainWhereItStood) {
    writeBoard(layoutXml({{0, 20, 30}, {0, 50, 30}, {0, 80, 30}, {0, 50, 60}}));
    startBoard();
    press(Key::Right);
    press(Key::Right);
    const int32_t before = keys()->FocusedTileId();
    ASSERT_TRUE(keys()->FocusShown());
    h->mouseMove({700, 300});
    h->runFrames(2);
    EXPECT_FALSE(keys()->FocusShown());
    press(Key::Right);
    EXPECT_TRUE(keys()->FocusShown());
    EXPECT_EQ(keys()->FocusedTileId(), before) << "the key that shows the focus does not move it";

    // A tile picked with the mouse is where the keyboard takes up.
    model::Tile* picked = tileAt(0, 20, 30);
    tapTile(*picked);
    ASSERT_EQ(board()->FocusedTile(), picked);
    EXPECT_FALSE(keys()->FocusShown());
    press(Key::Down);
    EXPECT_EQ(focused(), picked);
}

TEST_F(BoardKeyboardTest, HintShuffleAndMenuKeysPressTheCornerButtonsAndTheWindowsTakeTheKeys) {
    writeBoard(layoutXml({{0, 20, 30}, {0, 50, 30}, {0, 80, 30}, {0, 50, 60}}));
    startBoard();
    ui::MahjongUI* ui = hud();
    ASSERT_NE(ui, nullptr);

    // S asks first (the shuffle's first use); Esc closes the question as a click beside it.
    press(Key::S);
    ASSERT_EQ(ui->State(), State::AlertShuffle);
    h->runFor(0.3f);
    press(Key::Escape);
    EXPECT_EQ(ui->State(), State::None);
    EXPECT_EQ(ui->CurrentWindow(), nullptr);
    EXPECT_FALSE(game()->ProfileMgr.getBool("shuffleused_once"));
    EXPECT_FALSE(game()->ProfileMgr.getBool("shuffleused"));
    h->runFor(0.5f);
    ASSERT_EQ(ui->CurrentWindow(), nullptr) << "the Esc that closed the window opened no other";

    // Again, and Enter answers yes: the board shuffles.
    press(Key::S);
    h->runFor(0.3f);
    press(Key::Enter);
    EXPECT_EQ(ui->State(), State::None);
    EXPECT_TRUE(game()->ProfileMgr.getBool("shuffleused_once"));
    EXPECT_TRUE(game()->ProfileMgr.getBool("shuffleused"));
    h->runFor(3);

    // H waits for the hint's cool-down like the button; then it asks, and Tab, Tab, Enter picks
    // the answer focused second (yes: the panel's order is no, yes).
    press(Key::H);
    EXPECT_EQ(ui->State(), State::None) << "the hint button is still cooling down";
    h->runFor(float(ui->HintDuration()) + 1);
    press(Key::H);
    ASSERT_EQ(ui->State(), State::AlertHint);
    h->runFor(0.3f);
    press(Key::Tab);
    press(Key::Tab);
    press(Key::Enter);
    EXPECT_EQ(ui->State(), State::None);
    EXPECT_EQ(ui->HintCounter, 1);

    // Esc opens the options; Esc closes them again.
    h->runFor(1);
    press(Key::Escape);
    ASSERT_EQ(ui->State(), State::Options);
    h->runFor(0.5f);
    press(Key::Escape);
    EXPECT_EQ(ui->State(), State::None);
}

TEST_F(BoardKeyboardTest, TheResultWindowsWaitForEnterNotEsc) {
    writeBoard(layoutXml({{0, 20, 30}, {0, 50, 30}, {0, 80, 30}, {0, 50, 60}}));
    startBoard();
    ui::MahjongUI* ui = hud();
    ui->showLevelComplete();
    h->runFor(0.5f);
    press(Key::Escape);
    EXPECT_EQ(ui->State(), State::LevelComplete) << "only its button closes the level complete window";
    press(Key::Enter);
    EXPECT_EQ(ui->State(), State::None);
}

// The controller's path: the Gamepad of the harness, as a window's controllers feed it, to
// the Gamepad keys and on to the board and its windows.
TEST_F(BoardKeyboardTest, AGameControllerMovesTheFocusTakesTilesAndOpensTheOptions) {
    using B = engine::Gamepad::Button;
    writeBoard(layoutXml({{0, 20, 30}, {0, 50, 30}, {0, 80, 30}, {0, 50, 60}}));
    startBoard();
    model::Tile* left = tileAt(0, 20, 30);
    model::Tile* middle = tileAt(0, 50, 30);
    model::Tile* below = tileAt(0, 50, 60);
    // One press shows the focus, two more take it to the left end from wherever it stood.
    for (int i = 0; i < 3; ++i) pad(B::DpadLeft);
    ASSERT_TRUE(keys()->FocusShown());
    EXPECT_EQ(focused(), left);
    pad(B::DpadRight);
    EXPECT_EQ(focused(), middle);
    pad(B::DpadLeft);
    EXPECT_EQ(focused(), left);

    // The stick: pushed past half way it moves once, however long it is held; back to rest, a
    // second push moves again.
    h->gamepadStick({0.9f, 0.1f});
    h->runFrames(5);
    EXPECT_EQ(focused(), middle);
    h->gamepadStick({0.4f, 0});
    h->runFrames(2);
    EXPECT_EQ(focused(), middle) << "held between the thresholds: no new move";
    h->gamepadStick({0, 0});
    h->runFrames(2);
    h->gamepadStick({0, -1});
    h->runFrames(2);
    EXPECT_EQ(focused(), below);
    h->gamepadStick({0, 0});
    h->runFrames(2);

    pad(B::A);
    h->runFrames(15);
    EXPECT_EQ(board()->FocusedTile(), focused()) << "A selects";

    pad(B::B);
    ASSERT_EQ(hud()->State(), State::Options);
    h->runFor(0.5f);
    pad(B::B);
    EXPECT_EQ(hud()->State(), State::None);
}
