#pragma once
// The map and the main menu headless through their scene files, on a data folder prepared as a
// player would have left it: 1920 x 1080, frames of a sixtieth of a second, a device kind, and
// the phone build or (mobile false) the build whose settings turn the mobile flag off.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/Log.h"
#include "engine/audio/AudioDevice.h"
#include "engine/headless/Harness.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameComponents.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameScript.h"
#include "game/core/PlatformHelper.h"
#include "game/services/Advertisement.h"
#include "game/services/Analytics.h"

namespace screentest {

struct ScreenConfig {
    std::string scene = "map";
    engine::DeviceKind device = engine::DeviceKind::Handheld;
    bool mobile = true;
    // The one profile's values ("<param .../>" and "<bestresult .../>" lines); none: a fresh
    // installation without a profile list.
    std::string language = "en";
    std::optional<std::string> profile = std::nullopt;
    // The level the game stands at (a campaign index), or -1 for the profile's own game.
    int currentLevel = -1;
};

class ScreenTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::Harness> h;
    core::GameScript* game = nullptr;

    void TearDown() override {
        h.reset();
        audio::SoundManager::releaseClips();
        services::Analytics::resetForTesting();
        services::Advertisement::resetForTesting();
    }

    void start(const ScreenConfig& config) {
        h.reset();
        engine::audio::AudioDevice::open();
        services::Analytics::resetForTesting();
        services::Advertisement::resetForTesting();
        engine::HarnessConfig c;
        c.registerComponents = game::registerComponents;
        c.device = config.device;
        c.systemLanguage = config.language;
        h = std::make_unique<engine::Harness>(c);
        if (config.profile) {
            write("data", "<?xml version=\"1.0\"?>\n<data language=\"\" counter=\"102\" current=\"0000102\">\n"
                          "<profile name=\"Ann\" filename=\"0000102\">\n" +
                              *config.profile + "\n</profile>\n</data>\n");
        }
        // The root starts first, alone, as the first scene's does; its build settings then say
        // which build this is.
        game = &h->world().createObject("game").addComponent<core::GameScript>();
        h->runFrames(1);
        game->BuildSettings.MobileBuild = config.mobile;
        if (config.currentLevel >= 0) {
            ASSERT_TRUE(game->selectLevel(config.currentLevel));
        }
        ASSERT_EQ(core::PlatformHelper::isMobile(), config.mobile);
        ASSERT_TRUE(h->loadScene(config.scene));
        h->runFrames(1);
    }

    void write(const std::string& name, const std::string& text) const {
        std::ofstream(h->dataDir() + "/" + name) << text;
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
    std::string scene() { return h->world().activeSceneName(); }
    // The scene load asked for, whether or not that scene's file exists yet.
    bool wentOnTo(const std::string& name) {
        if (scene() == name) return true;
        for (const std::string& line : common::Log::captured())
            if (line.find("World: scene '" + name + "' not found") != std::string::npos) return true;
        return false;
    }
};

} // namespace screentest
