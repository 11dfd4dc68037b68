#pragma once
// Runs the engine headless for tests: a configurable screen and device, frames of a fixed
// length, injected touches, mouse, wheel, keys, text and game controllers, and the log captured.
//
//     engine::Harness h({.registerComponents = game::registerComponents});
//     ASSERT_TRUE(h.loadScene("mainmenu"));
//     h.runFrames(2);
//     h.tap({960, 540});
//     EXPECT_TRUE(h.runUntil([&] { return h.world().activeSceneName() == "map"; }, 5));
//     EXPECT_TRUE(common::Log::contains("SAVING GAME..."));
//
// Injected input reaches the game in the next frame that runs.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DeviceInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/ScreenInfo.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/input/Gamepad.h"

namespace engine {

struct HarnessConfig {
    int screenWidth = 1920;
    int screenHeight = 1080;
    float dpi = 96;
    Rect safeArea{}; // empty: the whole screen
    Orientation orientation = Orientation::LandscapeLeft;
    DeviceKind device = DeviceKind::Handheld;
    std::string deviceId = "headless-device";
    std::string systemLanguage = "en";
    float frameSeconds = 1.0f / 60.0f;
    ResourceRoots roots = ResourceRoots::buildDefaults();
    std::string dataDir;                   // empty: a fresh folder, removed afterwards
    std::vector<std::string> atlasFolders; // as EngineConfig::atlasFolders (the game's: "gfx/tile/")
    std::function<void(ComponentRegistry&)> registerComponents;
    bool captureLog = true;
};

class Harness {
public:
    explicit Harness(HarnessConfig config = {});
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;
    ~Harness();

    Engine& engine() { return *mEngine; }
    World& world() { return mEngine->world(); }
    Input& input() { return mEngine->input(); }
    Time& time() { return mEngine->time(); }
    const std::string& dataDir() const { return mDataDir; }
    HeadlessPlatform& platform() { return *mPlatform; }

    // Loads a scene at once (outside a frame); false when it is missing or unreadable.
    bool loadScene(std::string_view name);
    GameObject* find(std::string_view path) { return world().find(path); }

    void runFrames(int frames);
    // Frames until the predicate holds (checked after each frame) or maxSeconds of game time
    // have passed; answers whether it held.
    bool runUntil(const std::function<bool()>& predicate, float maxSeconds);
    void runFor(float seconds);

    // Input for the next frame. Positions are screen pixels, origin at the bottom left.
    void touchDown(int fingerId, Vec2 position);
    void touchMove(int fingerId, Vec2 position);
    void touchUp(int fingerId);
    void touchCancel(int fingerId);
    // One finger down for a frame, then up in the next.
    void tap(Vec2 position, int fingerId = 0);
    void mouseMove(Vec2 position);
    void mouseDown(int button = 0);
    void mouseUp(int button = 0);
    // The pointer moves there and the button goes down for one frame, then up in the next.
    void click(Vec2 position, int button = 0);
    void wheel(float delta);
    void keyDown(Key key);
    void keyUp(Key key);
    void text(std::string utf8);
    // A game controller, through the same Gamepad a window's controllers feed.
    void gamepadButton(Gamepad::Button button, bool pressed);
    // The left stick: x right, y up, each in -1 .. 1.
    void gamepadStick(Vec2 deflection);

    // Screen changes take effect at once (as a rotation or resize would). An empty safe area is
    // the whole screen; an unknown orientation follows from the size.
    void setScreen(int width, int height, Rect safeArea = {}, Orientation orientation = Orientation::Unknown);

private:
    HarnessConfig mConfig;
    std::string mDataDir;
    bool mOwnsDataDir = false;
    HeadlessPlatform* mPlatform = nullptr;
    std::unique_ptr<Engine> mEngine;
    std::shared_ptr<Gamepad> mGamepad = std::make_shared<Gamepad>();
};

} // namespace engine
