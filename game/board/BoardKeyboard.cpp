#include "game/board/BoardKeyboard.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/present/SpriteRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/World.h"
#include "game/board/MahjongScript.h"
#include "game/core/GameScript.h"
#include "game/input/ControlKeys.h"
#include "game/story/CharacterScript.h"
#include "game/ui/MahjongUI.h"
#include "game/ui/ProgressButtonScript.h"
#include "game/ui/SimpleButtonScript.h"
#include "game/ui/UIWindowHost.h"
#include "game/ui/WindowKeyboardScript.h"

namespace board {
namespace {

using Control = ControlKeys::Control;
using GameState = core::GameFlow::GameState;

} // namespace

MahjongScript* BoardKeyboard::board() const { return gameObject().getComponent<MahjongScript>(); }

bool BoardKeyboard::FocusShown() const {
    const engine::GameObject* m = mMarker.get();
    const auto* r = m ? m->getComponent<engine::SpriteRenderer>() : nullptr;
    return r && r->enabled() && m->activeInHierarchy();
}

void BoardKeyboard::start() {
    if (engine::GameObject* m = world().instantiate(FocusPref)) {
        m->setName("tile_focus");
        mMarker = engine::ObjectRef(m);
        if (auto* r = m->getComponent<engine::SpriteRenderer>()) {
            r->sortingOrder = FOCUSORDER;
            r->setEnabled(false);
        }
    }
}

bool BoardKeyboard::buttonsIn() const {
    const MahjongScript* b = board();
    const ui::MahjongUI* hud = b ? b->MahjongUI.get() : nullptr;
    if (!hud || b->Blocked || b->CharacterScript || hud->State() != ui::MahjongUI::WindowState::None) return false;
    // The corner buttons are in while the tiles lie still: not during a fly-in, out or skip.
    const ui::ProgressButtonScript* hint = hud->HintButton.get();
    return hint && hint->isVisible();
}

bool BoardKeyboard::playing() const {
    const MahjongScript* b = board();
    const core::GameScript* g = b ? b->GameScript.get() : nullptr;
    const model::Layout* layout = b ? b->currentLayout() : nullptr;
    return g && layout && g->State == GameState::Mahjong && layout->Tiles.size() >= 2 && buttonsIn();
}

bool BoardKeyboard::pointerUsed() {
    const engine::Input& in = input();
    const engine::Vec2 mouse = in.mousePosition();
    const bool moved = mMouseKnown && (mouse.x != mLastMouse.x || mouse.y != mLastMouse.y);
    mLastMouse = mouse;
    mMouseKnown = true;
    return moved || in.touchCount() > 0 || in.mouseButtonDown(0) || in.mouseButtonDown(1);
}

void BoardKeyboard::update() {
    if (pointerUsed()) mShown = false;
    // While the pointer plays, the keyboard takes up from the tile the player picked last.
    if (const MahjongScript* b = board(); b && !mShown)
        if (const model::Tile* t = b->FocusedTile()) mFocusId = t->TileId;
    if (windowKeys()) return;
    // The key that closed a window does nothing more.
    if (time().frameCount() == mWindowClosedFrame) return;
    dialogKeys();
    boardKeys();
}

bool BoardKeyboard::windowKeys() {
    MahjongScript* b = board();
    ui::MahjongUI* hud = b ? b->MahjongUI.get() : nullptr;
    if (!hud || !hud->CurrentWindow()) return false;
    using A = ui::UIWindowHost::KeyAction;
    using S = ui::MahjongUI::WindowState;
    for (const A action : ui::WindowKeyboardScript::actions(input())) {
        std::shared_ptr<ui::UIWindow> top = hud->CurrentWindow();
        while (top && top->Overlap) top = top->Overlap;
        if (!top || top->Closed()) break;
        if (action == A::Escape) {
            // Esc closes what a click beside the window closes; the result windows wait for
            // their buttons.
            if (hud->State() != S::MahjongComplete) hud->handleFaderClicked();
        } else {
            ui::UIWindowHost::keyToWindow(mWindowFocus, *top, action);
        }
        if (!hud->CurrentWindow()) {
            mWindowClosedFrame = time().frameCount();
            break;
        }
    }
    return true;
}

void BoardKeyboard::dialogKeys() {
    MahjongScript* b = board();
    if (!b || !b->CharacterScript || b->Blocked) return;
    // A key goes on in a dialog as a tap does.
    if (ControlKeys::continuePressed(input())) b->onSingleTouchUp();
}

void BoardKeyboard::refreshGraph() {
    MahjongScript* b = board();
    model::Layout* layout = b ? b->currentLayout() : nullptr;
    std::vector<const model::Tile*> free;
    if (layout)
        for (const auto& t : layout->Tiles)
            if (t->Touchable) free.push_back(t.get());
    // The top layer first: a tie between two places goes to the tile drawn on top.
    std::stable_sort(free.begin(), free.end(),
                     [](const model::Tile* x, const model::Tile* y) { return x->Layer > y->Layer; });
    std::vector<std::pair<std::string, engine::Vec2>> points;
    std::string key;
    for (const model::Tile* t : free) {
        const engine::Vec2 p = b->getTileTargetPosition(*t);
        points.emplace_back(model::Tile::uid2name(t->TileId), p);
        char part[64];
        std::snprintf(part, sizeof part, "%d:%.4f,%.4f;", t->TileId, double(p.x), double(p.y));
        key += part;
    }
    // The places a graph keeps are those it was built from: it is built again when they change.
    if (key == mGraphKey) return;
    mGraphKey = std::move(key);
    mGraph.initNodes(points);
}

void BoardKeyboard::keepFocusFree() {
    if (mFocusId) {
        if (const ui::StickMap::Node* n = mGraph.getNode(model::Tile::uid2name(mFocusId))) {
            mFocusPosition = n->Position;
            return;
        }
    }
    // Taken, covered, or never set: the free tile nearest to where the focus stood (the middle
    // of the view at first).
    if (!mFocusId) {
        const MahjongScript* b = board();
        const engine::Camera* cam = b && b->CameraCtrl ? b->CameraCtrl->Camera() : nullptr;
        if (cam) mFocusPosition = {cam->gameObject().position().x, cam->gameObject().position().y};
    }
    const ui::StickMap::Node* n = mGraph.getNearest(mFocusPosition);
    mFocusId = n ? model::Tile::name2uid(n->Name) : 0;
    if (n) mFocusPosition = n->Position;
}

void BoardKeyboard::boardKeys() {
    MahjongScript* b = board();
    ui::MahjongUI* hud = b ? b->MahjongUI.get() : nullptr;
    if (!buttonsIn()) return;
    for (const Control c : ControlKeys::pressed(input())) {
        const bool board = playing();
        if (board) {
            refreshGraph();
            keepFocusFree();
        }
        if (const auto dir = ControlKeys::direction(c); dir && board) {
            if (!mShown) {
                // The first key shows where the keyboard stands before it moves.
                mShown = true;
                continue;
            }
            mGraph.SelectedNode = mGraph.getNode(model::Tile::uid2name(mFocusId));
            if (const ui::StickMap::Node* n = mGraph.stickNoNeighbor(*dir)) {
                mFocusId = model::Tile::name2uid(n->Name);
                mFocusPosition = n->Position;
            }
            continue;
        }
        switch (c) {
        case Control::Confirm:
            if (!board) break;
            if (!mShown) {
                mShown = true;
            } else if (model::Tile* t = b->currentLayout()->getTile(mFocusId); t && t->Touchable) {
                b->tapTile(*t);
            }
            break;
        case Control::Hint:
            if (ui::ProgressButtonScript* button = hud->HintButton.get()) button->click();
            break;
        case Control::Shuffle:
            // In a hidden-object scene that corner holds the instructions.
            if (!board) break;
            if (ui::SimpleButtonScript* button = hud->ShuffleButton.get()) button->click();
            break;
        case Control::Back:
            if (ui::SimpleButtonScript* button = hud->MenuButton.get()) button->click();
            break;
        default: break;
        }
        // A window opened or the board moved on: the other keys of the frame wait for it.
        if (!buttonsIn()) return;
    }
}

void BoardKeyboard::lateUpdate() { placeMarker(); }

void BoardKeyboard::placeMarker() {
    engine::GameObject* m = mMarker.get();
    auto* r = m ? m->getComponent<engine::SpriteRenderer>() : nullptr;
    if (!r) return;
    bool visible = mShown && playing();
    if (visible) {
        refreshGraph();
        keepFocusFree();
        const MahjongScript* b = board();
        const model::Tile* t = mFocusId ? b->currentLayout()->getTile(mFocusId) : nullptr;
        engine::GameObject* o = t ? world().object(t->Visual) : nullptr;
        visible = o && !o->isDying();
        if (visible) {
            // On the tile as it is drawn now (a pulse or a turn changes its scale for a moment).
            m->setPosition(o->position());
            m->setLocalScale(o->localScale());
        }
    }
    r->setEnabled(visible);
}

} // namespace board
