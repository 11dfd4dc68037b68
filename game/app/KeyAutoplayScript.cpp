#include "game/app/KeyAutoplayScript.h"

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/Log.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/board/BoardKeyboard.h"
#include "game/board/MahjongScript.h"
#include "game/core/GameScript.h"
#include "game/story/CharacterScript.h"
#include "game/ui/MahjongUI.h"
#include "game/ui/StickMap.h"

namespace core {
namespace {

// A breadth-first walk over the moves each arrow makes from each node (the board's own rule, on
// a copy of its graph): the arrow that starts a shortest way from one node to another, or
// Unknown when no row of arrows gets there.
engine::Key firstArrowTowards(const ui::StickMap& graph, const std::string& from, const std::string& to) {
    using engine::Key;
    std::vector<std::pair<std::string, engine::Vec2>> points;
    for (const auto& n : graph.Nodes()) points.emplace_back(n->Name, n->Position);
    ui::StickMap map;
    if (!map.initNodes(points) || !map.getNode(from) || !map.getNode(to)) return Key::Unknown;
    const std::pair<Key, engine::Vec2> arrows[] = {
        {Key::Left, {-1, 0}}, {Key::Right, {1, 0}}, {Key::Up, {0, 1}}, {Key::Down, {0, -1}}};
    std::map<std::string, Key> firstKey{{from, Key::Unknown}};
    std::deque<std::string> queue{from};
    while (!queue.empty()) {
        const std::string at = queue.front();
        queue.pop_front();
        for (const auto& [key, dir] : arrows) {
            map.SelectedNode = map.getNode(at);
            const ui::StickMap::Node* next = map.stickNoNeighbor(dir);
            if (!next || firstKey.count(next->Name)) continue;
            firstKey[next->Name] = at == from ? key : firstKey[at];
            if (next->Name == to) return firstKey[next->Name];
            queue.push_back(next->Name);
        }
    }
    return Key::Unknown;
}

} // namespace

void KeyAutoplayScript::press(engine::Key key) {
    using K = engine::InputEvent::Kind;
    Inject(engine::InputEvent::ofKey(K::KeyDown, key));
    mHeld = key;
    mSincePress = 0;
}

void KeyAutoplayScript::update() {
    using K = engine::InputEvent::Kind;
    if (mHeld != engine::Key::Unknown) { // a press lasts one frame
        Inject(engine::InputEvent::ofKey(K::KeyUp, mHeld));
        mHeld = engine::Key::Unknown;
        return;
    }
    mSincePress += time().deltaTime();
    if (mSincePress < PAUSE_SECONDS) return;
    if (world().activeSceneName() == "map" && !mBoard.empty()) {
        // The boards were played and the game went on to the map: the run ends there.
        if (!engine().quitRequested()) {
            common::logf("Autoplay: the keyboard played up to the map after board %s", mBoard.c_str());
            engine().requestQuit();
        }
        return;
    }
    board::MahjongScript* board = board::MahjongScript::find();
    if (!board) return;
    if (world().find("newspaper_scene")) {
        press(engine::Key::Enter);
        return;
    }
    if (const story::CharacterScript* talking = board->CharacterScript.get()) {
        if (talking->State() == story::CharacterScript::CharacterState::Stay) press(engine::Key::Enter);
        return;
    }
    if (const ui::MahjongUI* hud = board->MahjongUI.get(); hud && hud->CurrentWindow()) {
        // Every window the board opens on its own goes on with Enter (its confirming button).
        press(engine::Key::Enter);
        return;
    }
    const engine::Key key = boardKey(*board);
    if (key != engine::Key::Unknown) press(key);
}

const model::Tile* KeyAutoplayScript::nextTarget(board::MahjongScript& board) const {
    const model::Layout* layout = board.currentLayout();
    if (!layout) return nullptr;
    const model::Tile* selected = board.FocusedTile();
    if (layout->Walkthrough) {
        for (const model::Layout::WalkthroughTile& step : *layout->Walkthrough) {
            const model::Tile* a = layout->getTile(step.TileId1);
            const model::Tile* b = layout->getTile(step.TileId2);
            if (!a || !b) continue;
            return selected == a ? b : a;
        }
    }
    // Without a clearing order: the first free pair of one face.
    for (const auto& a : layout->Tiles) {
        if (!a->Touchable) continue;
        for (const auto& b : layout->Tiles)
            if (b != a && b->Touchable && b->FaceId == a->FaceId) return selected == a.get() ? b.get() : a.get();
    }
    return nullptr;
}

engine::Key KeyAutoplayScript::boardKey(board::MahjongScript& board) {
    using engine::Key;
    const auto* keys = board.gameObject().getComponent<board::BoardKeyboard>();
    const core::GameScript* g = board.GameScript.get();
    if (!keys || !g || g->State != core::GameFlow::GameState::Mahjong || board.Blocked) return Key::Unknown;
    const std::string name = g->Level.LevelName + "." + std::to_string(g->Level.CurrentLayoutIndex);
    if (name != mBoard) {
        mBoard = name;
        mGaveUp = false;
        common::logf("Autoplay: board %s on the keyboard", name.c_str());
    }
    if (mGaveUp) return Key::Unknown;
    const model::Tile* target = nextTarget(board);
    model::Layout* layout = board.currentLayout();
    const model::Tile* focused = layout ? layout->getTile(keys->FocusedTileId()) : nullptr;
    if (!target || !focused) return keys->FocusShown() ? Key::Unknown : Key::Right; // shows the focus
    if (target->TileId != mTargetId) {
        mTargetId = target->TileId;
        mSteps = 0;
    }
    if (!keys->FocusShown()) return Key::Right;
    if (focused == target) return Key::Enter;
    if (++mSteps > MAX_STEPS_TO_A_TILE) {
        common::logf("Autoplay: the arrows went astray on the way to tile %d of board %s", target->TileId,
                     name.c_str());
        mGaveUp = true;
        return Key::Unknown;
    }
    // The shortest row of arrows to the target over the focus graph as the board moves on it.
    const Key key =
        firstArrowTowards(keys->Graph(), model::Tile::uid2name(focused->TileId), model::Tile::uid2name(target->TileId));
    if (key == Key::Unknown) {
        common::logf("Autoplay: the arrows do not reach tile %d of board %s", target->TileId, name.c_str());
        mGaveUp = true;
    }
    return key;
}

} // namespace core
