#include "game/core/GameScript.h"

#include "common/Log.h"
#include "engine/core/Engine.h"
#include "game/core/GenericFileSystem.h"
#include "game/core/NoneFileSystem.h"

namespace core {

GameScript* GameScript::find() {
    engine::Engine* e = engine::Engine::current();
    if (!e) return nullptr;
    engine::GameObject* o = e->world().findRoot("game");
    return o ? o->getComponent<GameScript>() : nullptr;
}

void GameScript::awake() {
    // Removed while the scene wakes, so no controller of the scene ever finds this copy.
    if (sInitialized) {
        common::Log::line("GameScript: the game root already runs; this scene's copy removes itself");
        world().destroy(gameObject());
    }
}

void GameScript::start() {
    if (sInitialized) return;
    const engine::EngineConfig& config = engine().config();
    std::unique_ptr<FileSystem> storage;
    if (config.dataDir.empty()) {
        storage = std::make_unique<NoneFileSystem>(); // nothing is kept: every start is a first start
    } else {
        storage = std::make_unique<GenericFileSystem>(config.dataDir, config.roots.contentDir);
    }
    startUp(std::move(storage), engine().device().systemLanguage, [this] {
        world().keepAlive(gameObject());
        sInitialized = true;
        mPrimary = true;
    });
    updateSoundVolume();
}

void GameScript::onDestroy() {
    // The run's root is gone (the engine shuts down): a later engine in the same process starts
    // up from scratch. The storage stays active, so that whatever saves while the rest of the
    // tree goes down still reaches the data folder.
    if (mPrimary) sInitialized = false;
}

void GameScript::setEffectsVolumeSetter(std::function<void(float volume)> setter) {
    sEffectsVolumeSetter = std::move(setter);
}

void GameScript::updateSoundVolume() {
    if (sEffectsVolumeSetter) sEffectsVolumeSetter(static_cast<float>(ProfileMgr.getInt("sound")) / 100.0f);
}

} // namespace core
