// The window platform on SDL's offscreen video driver (the test environment sets it): events
// become input and notifications, and only frames that change something are drawn.
#include "engine/present/WindowPlatform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "../Probe.h"
#include "../TempFolder.h"
#include "common/Log.h"
#include "engine/app/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/present/SpriteRenderer.h"
#include "engine/scene/Camera.h"

using namespace engine;

namespace {

class WindowPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowConfig wc;
        wc.width = 320;
        wc.height = 180;
        wc.renderer = render::Renderer::Kind::Software;
        wc.maxFramesPerSecond = 240; // short test frames
        auto w = WindowPlatform::create(wc);
        ASSERT_NE(w, nullptr);
        window = w.get();
        // These tests count redraws: smaller copies made once a drawing needs them would add the
        // frames that show them (TextureCache has their own test).
        window->renderer().textures().setLevelsOnDemand(false);
        engine = std::make_unique<Engine>(EngineConfig{}, std::move(w));
        installEngineParts(*engine);
        window->describeScreen(engine->screen());
        GameObject& cam = engine->world().createObject("camera");
        cam.addComponent<Camera>().orthographicSize = 1;
        GameObject& s = engine->world().createObject("square");
        sprite = &s.addComponent<SpriteRenderer>();
        sprite->sprite = Sprite::load("gfx/sandbox/square");
    }
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    SDL_Event key(Uint32 type, SDL_Keycode k) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        return e;
    }
    std::unique_ptr<Engine> engine;
    WindowPlatform* window = nullptr;
    SpriteRenderer* sprite = nullptr;
};

TEST_F(WindowPlatformTest, AStillSceneIsDrawnOnceAndAgainOnlyWhenSomethingMoves) {
    EXPECT_EQ(engine->screen().width, 320);
    EXPECT_EQ(engine->screen().height, 180);
    EXPECT_GT(engine->screen().dpi, 0.0f);
    for (int i = 0; i < 5; ++i) engine->step();
    EXPECT_EQ(window->drawnFrames(), 1);
    sprite->gameObject().setPosition({0.25f, 0, 0});
    for (int i = 0; i < 5; ++i) engine->step();
    EXPECT_EQ(window->drawnFrames(), 2);
    sprite->color = {1, 0, 0, 1};
    engine->step();
    EXPECT_EQ(window->drawnFrames(), 3);
}

TEST_F(WindowPlatformTest, KeysMouseAndQuitReachTheEngine) {
    engine->step();
    push(key(SDL_KEYDOWN, SDLK_a));
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 10;
    down.button.y = 20;
    push(down);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    push(wheel);
    engine->step();
    EXPECT_TRUE(engine->input().keyDown(Key::A));
    EXPECT_TRUE(engine->input().mouseButtonDown(0));
    // Screen pixels count from the bottom left.
    EXPECT_EQ(engine->input().mousePosition(), (Vec2{10, 180 - 20}));
    EXPECT_EQ(engine->input().axis(Input::kScrollWheel), 1.5f);
    EXPECT_FALSE(engine->quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    engine->step();
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(WindowPlatformTest, AResizeUpdatesTheScreenAndRedraws) {
    engine->step();
    const int drawn = window->drawnFrames();
    window->setFullScreen(false); // already windowed: nothing happens
    engine->step();
    EXPECT_EQ(window->drawnFrames(), drawn);
    SDL_Window* w = window->sdlWindow();
    ASSERT_NE(w, nullptr);
    SDL_SetWindowSize(w, 400, 300);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    push(e);
    engine->step();
    EXPECT_EQ(engine->screen().width, 400);
    EXPECT_EQ(engine->screen().height, 300);
    EXPECT_EQ(window->drawnFrames(), drawn + 1);
    // F11 switches full screen on and off again.
    push(key(SDL_KEYDOWN, SDLK_F11));
    engine->step();
    EXPECT_TRUE(window->fullScreen());
    EXPECT_TRUE(engine->screen().fullScreen);
    push(key(SDL_KEYUP, SDLK_F11));
    push(key(SDL_KEYDOWN, SDLK_F11));
    engine->step();
    EXPECT_FALSE(engine->screen().fullScreen);
}

// Ctrl+Q and the window's close button end the run through the quit hook every component
// hears (the game saves there).
TEST_F(WindowPlatformTest, CtrlQAndTheCloseButtonQuitThroughTheQuitHook) {
    for (const bool closeButton : {false, true}) {
        SCOPED_TRACE(closeButton ? "close button" : "Ctrl+Q");
        if (!engine) SetUp();
        enginetest::Probe& probe = engine->world().createObject("listener").addComponent<enginetest::Probe>();
        probe.tag = "p";
        engine->step();
        enginetest::journal().clear();
        if (closeButton) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_CLOSE;
            push(e);
        } else {
            SDL_Event e = key(SDL_KEYDOWN, SDLK_q);
            e.key.keysym.mod = KMOD_LCTRL;
            push(e);
        }
        engine->run(); // returns once the quit has been asked for and heard
        EXPECT_EQ(enginetest::linesOf("p"), (std::vector<std::string>{"update", "late", "quit"}));
        engine.reset();
    }
}

} // namespace

// The window opens where and as large as it was last time, and a move or resize is kept in
// the key-value store once it has ended (at the latest when the game quits).
TEST(WindowPlacementRun, TheWindowOpensAsKeptAndKeepsWhereItWasMoved) {
    enginetest::TempFolder folder("windowplacement");
    engine::KeyValueStore kept(folder.file("prefs.xml"));
    engine::WindowPlacement{0, 0, 800, 600, false}.save(kept);
    WindowConfig wc;
    wc.renderer = render::Renderer::Kind::Software;
    wc.maxFramesPerSecond = 240;
    auto w = WindowPlatform::create(wc, &kept);
    ASSERT_NE(w, nullptr);
    WindowPlatform* window = w.get();
    int width = 0, height = 0;
    SDL_GetWindowSize(window->sdlWindow(), &width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);

    EngineConfig config;
    config.dataDir = folder.path().string();
    Engine engine(config, std::move(w));
    installEngineParts(engine);
    engine.step();
    SDL_SetWindowSize(window->sdlWindow(), 900, 640);
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    ASSERT_EQ(SDL_PushEvent(&resized), 1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    engine.run();
    const auto now = engine::WindowPlacement::load(engine.prefs());
    ASSERT_TRUE(now);
    EXPECT_EQ(now->width, 900);
    EXPECT_EQ(now->height, 640);
    EXPECT_FALSE(now->maximised);
}

// Where OpenGL runs on a software rasteriser the window draws with SDL's software renderer, says
// so in one line and keeps the answer, so the next start decides before any GL context is made.
TEST(RendererProbe, ASoftwareRasteriserReportedByOpenGlGivesTheSoftwareRenderer) {
#ifdef __SANITIZE_ADDRESS__
    __lsan::ScopedDisabler mesaKeepsItsOwn; // the GL driver's own allocations
#endif
    WindowConfig wc;
    wc.width = 320;
    wc.height = 180;
    wc.rendererFacts = render::RendererChoice::Facts{"", "renderD128:test", ""}; // a GPU never asked about
    common::Log::startCapture();
    auto w = WindowPlatform::create(wc);
    common::Log::stopCapture();
    ASSERT_NE(w, nullptr);
    if (!common::Log::containsPrefix("Renderer: OpenGL runs on ")) GTEST_SKIP() << "no OpenGL here, or OpenGL on a GPU";
    EXPECT_EQ(w->renderer().kind(), render::Renderer::Kind::Software);
    int said = 0;
    for (const std::string& line : common::Log::captured()) said += line.rfind("Renderer: ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(said, 1);
    EngineConfig config;
    Engine engine(config, std::move(w));
    installEngineParts(engine);
    engine.step();
    EXPECT_EQ(engine.prefs().getString(render::RendererChoice::KEY), "renderD128:test=software");
}
