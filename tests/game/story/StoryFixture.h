#pragma once
// The story pieces headless: the bare stage "dialog_stage" (camera, canvas, tap prompt) or the
// intro scene, at a chosen screen and language, frames of a sixtieth of a second. The test is
// the launcher: it makes the character from the real template, as the board and the intro do.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/headless/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/app/GameComponents.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameScript.h"
#include "game/services/Analytics.h"
#include "game/story/CharacterScript.h"
#include "game/story/ClickToContinueScript.h"

namespace storytest {

struct StageConfig {
    std::string scene = "dialog_stage";
    std::string language = "en";
    int width = 1920;
    int height = 1080;
};

class StoryTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::Harness> h;

    void SetUp() override { services::Analytics::resetForTesting(); }
    void TearDown() override {
        h.reset();
        audio::SoundManager::releaseClips();
        services::Analytics::resetForTesting();
    }

    void start(const StageConfig& config = {}) {
        h.reset();
        engine::HarnessConfig c;
        c.registerComponents = game::registerComponents;
        c.systemLanguage = config.language;
        c.screenWidth = config.width;
        c.screenHeight = config.height;
        c.roots.overrideDir = TEST_FIXTURE_DIR "/game/story";
        h = std::make_unique<engine::Harness>(c);
        ASSERT_TRUE(h->loadScene(config.scene));
        h->runFrames(1);
    }

    template <class T>
    T* get(std::string_view path) {
        engine::GameObject* o = h->find(path);
        return o ? o->getComponent<T>() : nullptr;
    }

    core::GameScript* game() { return core::GameScript::find(); }

    // A dialog of the game's table, or one made here.
    model::DialogMgr::Dialog dialog(const std::string& name) {
        const auto& all = game()->DialogMgr.Dialogs;
        const auto it = all.find(name);
        return it == all.end() ? model::DialogMgr::Dialog{} : it->second;
    }

    // Made as the launchers make it; started on the next frame.
    story::CharacterScript* launch(const model::DialogMgr::Dialog& d, bool withPrompt = true) {
        engine::GameObject* o = h->world().instantiate("prefabs/scene/character_pref");
        if (!o) return nullptr;
        auto* c = o->getComponent<story::CharacterScript>();
        if (!c) return nullptr;
        c->Dialog = d;
        if (withPrompt) c->ClickToContinue = get<story::ClickToContinueScript>("Canvas/click_to_continue");
        h->runFrames(1);
        return c;
    }
};

} // namespace storytest
