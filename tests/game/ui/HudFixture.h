#pragma once
// The board scene "mahjong" headless with a player's profile, for the HUD and its windows:
// 1920 x 1080, frames of a sixtieth of a second, the class-wide state the game root touches
// reset around each test. Whatever the board does when the scene starts has settled (and any
// window it opened is closed) before a test begins.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioDevice.h"
#include "engine/headless/Harness.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameComponents.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameScript.h"
#include "game/services/Advertisement.h"
#include "game/services/Analytics.h"
#include "game/ui/MahjongUI.h"

namespace hudtest {

struct HudConfig {
    engine::DeviceKind device = engine::DeviceKind::Handheld;
    std::string language = "en";
    int width = 1920;
    int height = 1080;
};

class HudTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::Harness> h;
    ui::MahjongUI* hud = nullptr;
    core::GameScript* game = nullptr;

    void SetUp() override { start({}); }
    void TearDown() override {
        h.reset();
        audio::SoundManager::releaseClips();
        services::Analytics::resetForTesting();
        services::Advertisement::resetForTesting();
    }

    void start(const HudConfig& config) {
        h.reset();
        // The window's sounds are heard on the dummy device.
        engine::audio::AudioDevice::open();
        services::Analytics::resetForTesting();
        services::Advertisement::resetForTesting();
        engine::HarnessConfig c;
        c.registerComponents = game::registerComponents;
        c.device = config.device;
        c.systemLanguage = config.language;
        c.screenWidth = config.width;
        c.screenHeight = config.height;
        h = std::make_unique<engine::Harness>(c);
        ASSERT_TRUE(h->loadScene("mahjong"));
        h->runFrames(2);
        game = core::GameScript::find();
        ASSERT_NE(game, nullptr);
        if (game->ProfileMgr.CurrentProfile.empty()) {
            ASSERT_NE(game->ProfileMgr.createProfile("Player"), nullptr);
            game->ProfileMgr.save();
        }
        hud = get<ui::MahjongUI>("camera");
        ASSERT_NE(hud, nullptr);
        // The board's own start: its fly-in, and the instructions of a first board.
        h->runFor(4);
        if (hud->CurrentWindow()) hud->CurrentWindow()->hide(false);
        h->runFor(0.5f);
        ASSERT_EQ(hud->State(), ui::MahjongUI::WindowState::None);
    }

    template <class T>
    T* get(std::string_view path) {
        engine::GameObject* o = h->find(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    engine::Vec2 centreOf(std::string_view path) {
        const auto* rt = get<engine::RectTransform>(path);
        if (!rt) return {-1, -1};
        const engine::Rect r = rt->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // A click on a window's button, as a player makes it.
    void clickButton(std::string_view path) {
        ASSERT_NE(h->find(path), nullptr) << path;
        h->click(centreOf(std::string(path) + "/button"));
        h->runFrames(2);
    }
};

} // namespace hudtest
