/*
 * Plays the current board without the player. start deals new faces together with a recorded order
 * of pairs, and solverCoroutine walks that order: it moves the hand, selects the first tile, then
 * takes both tiles straight out of the layout. The board can change during a wait, so the
 * coroutine fetches script, layout and tiles again after waiting instead of keeping pointers.
 * While it plays, the board's Blocked flag keeps taps and undo out.
 */
#include "game/board/EasySolver.h"

#include <algorithm>

#include "common/Log.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/present/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "game/audio/SoundManager.h"
#include "game/board/MahjongScript.h"
#include "game/proc/PointLerp.h"
#include "game/ui/MahjongUI.h"

namespace board {

namespace {

// A hand, child or animator that is not there just leaves out the click; the solver plays on
// without it.
void clickHand(engine::GameObject* promoHand) {
    engine::GameObject* hand = promoHand ? promoHand->findChild("hand") : nullptr;
    if (auto* animator = hand ? hand->getComponent<engine::Animator>() : nullptr) animator->setTrigger("click");
}

} // namespace

void EasySolver::start() {
    engine::GameObject* camera = world().findRoot("camera");
    MahjongScript = camera ? camera->getComponent<board::MahjongScript>() : nullptr;
    board::MahjongScript* board = MahjongScript.get();
    model::Layout* layout = board ? board->currentLayout() : nullptr;
    // Its button shows again while a solver finishes its board: a second solver would find no
    // tiles then, and finish whatever board had come up meanwhile, unplayed.
    if (!layout || layout->Tiles.empty() || board->Blocked) {
        common::Log::line(layout && board->Blocked ? "EasySolver: the board is being played already"
                                                   : "EasySolver: there is no board to play");
        world().destroy(gameObject());
        return;
    }
    // The deal leaves the hidden mark of a pair's first tile as it was; the solver shows every face.
    for (const auto& tile : layout->Tiles) tile->Unknown = false;
    // The redraw below runs whatever this returns, so the objects show the model's faces even when
    // no walkthrough follows.
    const bool dealt = layout->calcFaceIds(false);
    // New faces: the matches made before cannot be taken back onto this deal.
    board->clearHistory();
    board->updateTiles();
    board->updateTouchableTiles();
    if (engine::GameObject* hand = world().instantiate(PromoHandPref)) {
        hand->setPosition({HandHidePos.x, HandHidePos.y, 0});
        PromoHand = hand;
    }
    if (dealt && layout->Walkthrough) {
        startSequence(solverCoroutine());
    } else {
        // The board stays the player's.
        common::Log::line("EasySolver: the board cannot be dealt for a walkthrough");
    }
}

engine::Sequence EasySolver::solverCoroutine() {
    board::MahjongScript* board = MahjongScript.get();
    if (!board) co_return;
    // Set before the first wait: otherwise a tap or an undo in the three seconds before the first
    // pair could take a tile that the walkthrough still counts on.
    board->Blocked = true;
    if (engine::GameObject* button = SolverButton.get()) button->setActive(false);
    if (engine::GameObject* cursor = HandCursor.get())
        if (engine::GameObject* hand = cursor->findChild("hand"))
            if (auto* sprite = hand->getComponent<engine::SpriteRenderer>()) sprite->setEnabled(false);
    if (ui::MahjongUI* hud = board->MahjongUI.get()) hud->showButtons(false);
    co_await engine::waitSeconds(3);

    model::Layout* layout = board->currentLayout();
    // A copy, so that the loop does not depend on the layout staying the same across its many
    // waits.
    const std::vector<model::Layout::WalkthroughTile> order =
        layout && layout->Walkthrough ? *layout->Walkthrough : std::vector<model::Layout::WalkthroughTile>{};
    for (const model::Layout::WalkthroughTile& step : order) {
        board = MahjongScript.get();
        layout = board ? board->currentLayout() : nullptr;
        if (!layout) co_return;
        board->unhighlightTiles();
        model::Tile* tile1 = layout->getTile(step.TileId1);
        model::Tile* tile2 = layout->getTile(step.TileId2);
        engine::GameObject* object1 = tile1 ? world().object(tile1->Visual) : nullptr;
        engine::GameObject* object2 = tile2 ? world().object(tile2->Visual) : nullptr;
        if (!object1 || !object2) {
            common::logf("EasySolver: the pair %d, %d is not on the board; the walkthrough stops", step.TileId1,
                         step.TileId2);
            break;
        }
        // References taken now, because the fly-apart needs the objects after their tiles, and
        // with them the Visual ids, have left the layout.
        const engine::ObjectRef ref1(object1);
        const engine::ObjectRef ref2(object2);
        co_await moveHandCoroutine({object1->position().x, object1->position().y});
        clickHand(PromoHand.get());
        co_await engine::waitSeconds(0.1f);

        board = MahjongScript.get();
        layout = board ? board->currentLayout() : nullptr;
        tile1 = layout ? layout->getTile(step.TileId1) : nullptr;
        if (!tile1) co_return;
        audio::SoundManager::playSound("mahjongclick");
        board->selectTile(*tile1);
        // Comes after selectTile, which sets the focus: only then does this paint the tile in the
        // selection colour.
        board->updateTouchableTiles();
        co_await engine::waitSeconds(0.25f);

        if (engine::GameObject* o = ref2.get()) co_await moveHandCoroutine({o->position().x, o->position().y});
        clickHand(PromoHand.get());
        co_await engine::waitSeconds(0.1f);

        board = MahjongScript.get();
        layout = board ? board->currentLayout() : nullptr;
        tile1 = layout ? layout->getTile(step.TileId1) : nullptr;
        tile2 = layout ? layout->getTile(step.TileId2) : nullptr;
        if (!tile1 || !tile2) co_return;
        common::logf("EasySolver: pair %d, %d removed", step.TileId1, step.TileId2);
        // Taken out directly and not through matchTiles, so the pair enters no history and
        // afterMatch starts neither a save nor the finish; the finish is awaited once after the
        // loop.
        layout->removeTile(*tile1);
        layout->removeTile(*tile2);
        audio::SoundManager::playSound("mahjongdouble");
        board->updateTouchableTiles();
        board->unselectTile();
        board->setFocusedTile(nullptr);
        // Started on the board and not on this component, so that the last pair's flight does not
        // depend on the solver's object, which is destroyed at the end.
        board->startSequence(
            board::MahjongScript::flyApartCoroutine(ref1, ref2, board::MahjongScript::FLYINGORDER + 1));
    }

    board = MahjongScript.get();
    if (!board) co_return;
    board->updateZoom(true);
    co_await moveHandCoroutine(HandHidePos);
    if (engine::GameObject* button = SolverButton.get()) button->setActive(true);
    co_await board->finishMajhongCoroutine();
    world().destroy(gameObject());
    if (board::MahjongScript* b = MahjongScript.get()) b->Blocked = false;
}

engine::Sequence EasySolver::moveHandCoroutine(engine::Vec2 to) {
    engine::GameObject* hand = PromoHand.get();
    if (!hand) co_return;
    const engine::Vec2 from{hand->position().x, hand->position().y};
    float progress = 0;
    for (;;) {
        progress += 2 * time().deltaTime();
        // Progress grows by 2 a second, so a move takes half a second. The last step can
        // overshoot, say 0.98 + 0.04 = 1.02; the clamp keeps the share within 0 to 1, and the loop
        // ends after that frame.
        const float t = std::clamp(proc::PointLerp::smoothLerp(progress), 0.0f, 1.0f);
        if (engine::GameObject* h = PromoHand.get())
            h->setPosition({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, 0});
        co_await engine::nextFrame();
        if (progress >= 1) break;
    }
}

} // namespace board
