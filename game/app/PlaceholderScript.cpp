/*
 * Runs a scene that mostly waits to be left. Starting it logs the text, makes a first profile if
 * one is named, picks the music and may begin a timed wait. The timer and a tap seen in the late
 * update both end in the same hand-over, which takes effect once.
 */
#include "game/app/PlaceholderScript.h"

#include "common/Log.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Waits.h"
#include "engine/scene/World.h"
#include "game/audio/MusicScript.h"
#include "game/core/GameScript.h"
#include "game/ui/CursorScript.h"

namespace core {

void PlaceholderScript::describe(engine::ComponentFields<PlaceholderScript>& f) {
    f.field("Text", &PlaceholderScript::Text)
        .field("NextScene", &PlaceholderScript::NextScene)
        .field("NextAfter", &PlaceholderScript::NextAfter)
        .field("Music", &PlaceholderScript::Music)
        .field("ProfileName", &PlaceholderScript::ProfileName);
}

void PlaceholderScript::start() {
    common::logf("%s: %s", world().activeSceneName().c_str(), Text.c_str());
    // The screens this stands for show the profile's cursor when they start.
    GameScript* game = GameScript::find();
    ui::CursorScript::checkCursorVisible(game);
    // Only an empty profile list gets the new profile, so a player's existing ones are left alone.
    if (game && !ProfileName.empty() && game->ProfileMgr.getProfileCount() == 0) {
        if (game->ProfileMgr.createProfile(ProfileName)) {
            common::logf("%s: made the profile \"%s\"", world().activeSceneName().c_str(), ProfileName.c_str());
            game->onProfileSelected();
        }
    }
    if (!Music.empty()) {
        engine::GameObject* music = world().findRoot("music");
        if (auto* player = music ? music->getComponent<audio::MusicScript>() : nullptr) player->selectGroup(Music);
    }
    // A delay of 0 still goes through the sequence; the default of -1 leaves the tap as the only
    // way on.
    if (!NextScene.empty() && NextAfter >= 0) startSequence(handOverCoroutine());
}

engine::Sequence PlaceholderScript::handOverCoroutine() {
    co_await engine::waitSeconds(NextAfter);
    handOver();
}

void PlaceholderScript::lateUpdate() {
    mInput.update([this](board::InputHandler::InputState state, board::InputHandler::InputState last) {
        // The tap counts on release, when the input state falls back to None, so holding does not
        // hand over.
        if (state == board::InputHandler::InputState::None && last != board::InputHandler::InputState::None) handOver();
    });
}

void PlaceholderScript::handOver() {
    // The flag is never cleared: a tap during the wait loads the next scene, and the timer running
    // out afterwards does nothing.
    if (NextScene.empty() || mLeaving) return;
    mLeaving = true;
    if (engine::GameObject* music = world().findRoot("music"))
        if (auto* player = music->getComponent<audio::MusicScript>()) player->muffleDown();
    common::logf("%s: going on to %s", world().activeSceneName().c_str(), NextScene.c_str());
    world().loadScene(NextScene);
}

} // namespace core
