/*
 * Applies the profile's fullscreen choice at once, then waits out the frame before it starts the
 * advertising facade and loads the next scene. Without a game script the resolution stays as it
 * is, advertising gets a null game and the main menu follows.
 */
#include "game/core/InitScript.h"

#include "common/Log.h"
#include "engine/core/Engine.h"
#include "engine/scene/Waits.h"
#include "game/core/GameScript.h"
#include "game/core/RenderHelper.h"
#include "game/services/Advertisement.h"

namespace core {

void InitScript::start() {
    if (const GameScript* game = GameScript::find())
        RenderHelper::refreshResolution(game->ProfileMgr.getBool("fullscreen"));
    startSequence(initCoroutine());
}

engine::Sequence InitScript::initCoroutine() {
    co_await engine::endOfFrame(); // by then the root has finished its start-up
    const GameScript* game = GameScript::find();
    services::Advertisement::init(game);
    const bool started = game && (game->IsStarted() || game->IsCompleted());
    const char* next = started ? "map" : "mainmenu";
    common::logf("InitScript: loading %s", next);
    world().loadScene(next);
}

} // namespace core
