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
