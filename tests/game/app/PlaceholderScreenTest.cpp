// The placeholder screens say on screen what they stand for.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/headless/Harness.h"
#include "engine/present/TextMesh.h"
#include "engine/present/WorldPainter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "game/app/GameComponents.h"
#include "game/audio/SoundManager.h"
#include "game/board/MahjongScript.h"
#include "game/core/GameScript.h"
#include "game/services/Analytics.h"

TEST(PlaceholderScreenTest, MainMenuAndMapShowWhatTheyStandFor) {
    for (const char* scene : {"mainmenu", "map"}) {
        SCOPED_TRACE(scene);
        services::Analytics::resetForTesting();
        {
            engine::HarnessConfig c;
            c.registerComponents = game::registerComponents;
            engine::Harness h(c);
            ASSERT_TRUE(h.loadScene(scene));
            h.runFrames(1);
            const auto* title = h.find("placeholder_title")->getComponent<engine::TextMesh>();
            ASSERT_NE(title, nullptr);
            EXPECT_FALSE(title->text.empty());
            auto renderer = engine::render::Renderer::createOffscreen(1920, 1080);
            ASSERT_NE(renderer, nullptr);
            engine::WorldPainter painter(*renderer);
            painter.paint();
            const engine::platform::Picture shot = renderer->readPixels();
            std::filesystem::create_directories("screenshots");
            renderer->writeScreenshot(std::string("screenshots/placeholder_") + scene + ".png");
            // Text pixels in the middle band of the screen differ from the background.
            const engine::Color bg = engine::Camera::main()->background;
            const auto channel = [](float v) { return static_cast<uint32_t>(v * 255.0f + 0.5f); };
            const uint32_t bgPixel = (channel(bg.r) << 24) | (channel(bg.g) << 16) | (channel(bg.b) << 8) | 0xff;
            int differing = 0;
            for (int y = 400; y < 680; ++y)
                for (int x = 0; x < shot.width; ++x)
                    if (shot.pixel(x, y) != bgPixel) ++differing;
            EXPECT_GT(differing, 2000);
            EXPECT_EQ(shot.pixel(5, 5), bgPixel); // the corners show the background
        }
        audio::SoundManager::releaseClips();
    }
    services::Analytics::resetForTesting();
}

// Until the real menu and map exist, the walk from the menu reaches a board and the progress
// made there is saved: the menu makes the profile, a tap on the map plays the current level.
TEST(PlaceholderScreenTest, TheMenuMakesAProfileAndATapOnTheMapPlaysTheCurrentLevel) {
    services::Analytics::resetForTesting();
    {
        engine::HarnessConfig c;
        c.registerComponents = game::registerComponents;
        engine::Harness h(c);
        ASSERT_TRUE(h.loadScene("mainmenu"));
        h.runFrames(1);
        const core::GameScript* game = core::GameScript::find();
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->ProfileMgr.getProfileCount(), 1);
        EXPECT_EQ(game->ProfileMgr.CurrentProfileName(), "Player");
        EXPECT_TRUE(
            std::filesystem::exists(std::filesystem::path(h.dataDir()) / game->ProfileMgr.CurrentProfileFileName()))
            << "the new game is saved";
        ASSERT_TRUE(h.runUntil([&] { return h.world().activeSceneName() == "map"; }, 5));
        h.runFrames(2);
        h.tap({960, 540});
        ASSERT_TRUE(h.runUntil([&] { return h.world().activeSceneName() == "mahjong"; }, 2));
        h.runFrames(2);
        const board::MahjongScript* board = board::MahjongScript::find();
        ASSERT_NE(board, nullptr);
        ASSERT_NE(board->currentLayout(), nullptr);
        EXPECT_EQ(game->Level.LevelName, "01");
        EXPECT_FALSE(board->currentLayout()->Tiles.empty());
        // A second start of the menu finds the profile and makes none.
        ASSERT_TRUE(h.loadScene("mainmenu"));
        h.runFrames(1);
        EXPECT_EQ(core::GameScript::find()->ProfileMgr.getProfileCount(), 1);
    }
    audio::SoundManager::releaseClips();
    services::Analytics::resetForTesting();
}
