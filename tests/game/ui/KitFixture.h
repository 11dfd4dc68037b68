#pragma once
// A headless run over the game's content with the interface fixtures of tests/fixtures/game/ui
// laid over it, a 1920 x 1080 screen, frames of a sixtieth of a second, and the class-wide state
// the game root touches reset around each test.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "engine/headless/Harness.h"
#include "engine/scene/World.h"
#include "game/app/GameComponents.h"
#include "game/audio/SoundManager.h"
#include "game/services/Analytics.h"
#include "game/ui/UIWindow.h"

namespace kittest {

// A window as every concrete one is made: its panel, a caption, a confirming and a cancelling
// button.
class TestWindow : public ui::UIWindow {
public:
    void show() {
        if (!createPanel("prefabs/ui/dialog_kit_test_pref")) return;
        setPanelText("caption", "options");
        wireButton("no_button", "no", [this] { hide(false); });
        wireButton("yes_button", "yes", [this] { hide(true); });
        applyAppear(true, false);
    }
};

class KitTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::Harness> h;

    void SetUp() override {
        services::Analytics::resetForTesting();
        engine::HarnessConfig c;
        c.roots.overrideDir = TEST_FIXTURE_DIR "/game/ui";
        c.registerComponents = game::registerComponents;
        h = std::make_unique<engine::Harness>(c);
    }
    void TearDown() override {
        h.reset();
        audio::SoundManager::releaseClips();
        services::Analytics::resetForTesting();
    }

    template <class T>
    T* get(std::string_view path) {
        engine::GameObject* o = h->find(path);
        return o ? o->getComponent<T>() : nullptr;
    }
};

} // namespace kittest
