// Ctrl+Q and the window's close button quit through the quit hook, and the board saves the game
// there, as the desktop player expects of a game closed mid-board.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "BoardFixture.h"
#include "engine/app/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/present/WindowPlatform.h"

namespace {

class QuitFromTheWindow : public boardtest::BoardFixture {};

TEST_F(QuitFromTheWindow, CtrlQAndTheCloseButtonSaveTheBoard) {
    for (const bool closeButton : {false, true}) {
        SCOPED_TRACE(closeButton ? "close button" : "Ctrl+Q");
        writeBoard(boardtest::layoutXml(boardtest::freeGrid(8)));
        engine::WindowConfig wc;
        wc.width = 960;
        wc.height = 540;
        wc.renderer = engine::render::Renderer::Kind::Software;
        wc.maxFramesPerSecond = 240;
        auto window = engine::WindowPlatform::create(wc);
        ASSERT_NE(window, nullptr);
        engine::WindowPlatform* w = window.get();
        engine::EngineConfig config;
        config.dataDir = dataDir.string();
        engine::Engine e(config, std::move(window));
        engine::installEngineParts(e);
        game::registerComponents(e.registry());
        w->describeScreen(e.screen());
        common::Log::startCapture();
        ASSERT_TRUE(e.world().loadSceneNow("mahjong"));
        for (int i = 0; i < 5; ++i) e.step();
        ASSERT_NE(layout(), nullptr);
        // The start read the saved game; what is there after the quit, the quit wrote.
        std::filesystem::remove(dataDir / "0000102");
        common::Log::clearCapture();
        SDL_Event quit{};
        if (closeButton) {
            quit.type = SDL_WINDOWEVENT;
            quit.window.event = SDL_WINDOWEVENT_CLOSE;
        } else {
            quit.type = SDL_KEYDOWN;
            quit.key.keysym.sym = SDLK_q;
            quit.key.keysym.mod = KMOD_RCTRL;
        }
        ASSERT_EQ(SDL_PushEvent(&quit), 1);
        e.run();
        common::Log::stopCapture();
        EXPECT_TRUE(common::Log::contains("SAVING GAME..."));
        EXPECT_EQ(savedTiles(), 8);
    }
}

} // namespace
