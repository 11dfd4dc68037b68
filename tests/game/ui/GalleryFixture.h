#pragma once
// The review scene "gallery" headless with its exhibits held still, so a test opens the
// windows itself through the scene's window host: 1920 x 1080 unless asked otherwise, frames
// of a sixtieth of a second, a fresh data folder, the class-wide state the root touches reset.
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
#include "game/ui/GalleryScript.h"
#include "game/ui/SafeAreaScript.h"

namespace gallerytest {

struct GalleryConfig {
    std::string language = "en";
    int width = 1920;
    int height = 1080;
    engine::DeviceKind device = engine::DeviceKind::Desktop;
};

class GalleryTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::Harness> h;
    core::GameScript* game = nullptr;
    ui::GalleryScript* gallery = nullptr;

    void SetUp() override { start({}); }
    void TearDown() override {
        h.reset();
        audio::SoundManager::releaseClips();
        services::Analytics::resetForTesting();
        services::Advertisement::resetForTesting();
        ui::SafeAreaScript::resetForTesting();
    }

    void start(const GalleryConfig& config) {
        h.reset();
        engine::audio::AudioDevice::open();
        services::Analytics::resetForTesting();
        services::Advertisement::resetForTesting();
        ui::SafeAreaScript::resetForTesting();
        engine::HarnessConfig c;
        c.registerComponents = game::registerComponents;
        c.device = config.device;
        c.systemLanguage = config.language;
        c.screenWidth = config.width;
        c.screenHeight = config.height;
        h = std::make_unique<engine::Harness>(c);
        ASSERT_TRUE(h->loadScene("gallery"));
        gallery = get<ui::GalleryScript>("camera");
        ASSERT_NE(gallery, nullptr);
        gallery->Paused = true;
        h->runFrames(2);
        game = core::GameScript::find();
        ASSERT_NE(game, nullptr);
    }

    ui::UIWindowHost& host() { return gallery->Host; }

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
    // A click on a window's button group, as a player makes it.
    void clickButton(std::string_view path) {
        ASSERT_NE(h->find(std::string(path) + "/button"), nullptr) << path;
        h->click(centreOf(std::string(path) + "/button"));
        h->runFrames(2);
    }
    void press(engine::Key key) {
        h->keyDown(key);
        h->runFrames(1);
        h->keyUp(key);
        h->runFrames(1);
    }
};

} // namespace gallerytest
