#pragma once
// The desktop platform: one SDL window with its renderer. It turns SDL's events into the
// engine's input and notifications, keeps the screen values up to date (size in drawable
// pixels, so high-DPI screens get their full resolution), toggles full screen (F11 or the
// game's setting), and paces the loop: a frame is drawn only when something visible changed,
// and between frames the loop sleeps until the next frame is due or an event arrives.
#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Platform.h"
#include "engine/core/ScreenInfo.h"
#include "engine/present/WorldPainter.h"
#include "engine/render/Renderer.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowConfig {
    std::string title = "Mossbrook";
    int width = 1280; // window size in screen points when not full screen
    int height = 720;
    bool fullScreen = false;
    render::Renderer::Kind renderer = render::Renderer::Kind::Accelerated;
    bool vsync = true;
    int maxFramesPerSecond = 60;
};

class WindowPlatform : public Platform {
public:
    // After this long without a drawn frame or an event the loop ticks only at IDLE_HZ, and an
    // event wakes it at once.
    static constexpr double IDLE_AFTER_SECONDS = 0.5;
    static constexpr int IDLE_HZ = 20;

    // Null (with a log line) when there is no video device or no window can be opened.
    static std::unique_ptr<WindowPlatform> create(const WindowConfig& config);
    ~WindowPlatform() override;
    WindowPlatform(const WindowPlatform&) = delete;
    WindowPlatform& operator=(const WindowPlatform&) = delete;

    void pollEvents(Engine& engine) override;
    double frameSeconds() override;
    void present(Engine& engine) override;

    // The screen as the window shows it now.
    void describeScreen(ScreenInfo& screen) const;
    void setFullScreen(bool fullScreen);
    bool fullScreen() const;

    SDL_Window* sdlWindow() const { return mWindow; }
    render::Renderer& renderer() { return *mRenderer; }
    WorldPainter& painter() { return *mPainter; }
    int drawnFrames() const { return mPainter->paintedFrames(); }

private:
    using Clock = std::chrono::steady_clock;
    WindowPlatform() = default;
    void handle(const SDL_Event& e, Engine& engine);
    void waitForNextFrame();
    void refreshScreen(Engine& engine);
    float pixelScale() const; // drawable pixels per window point

    SDL_Window* mWindow = nullptr; // owned
    std::unique_ptr<render::Renderer> mRenderer;
    std::unique_ptr<WorldPainter> mPainter;
    WindowConfig mConfig;
    Clock::time_point mLastFrame = Clock::now();
    Clock::time_point mLastActivity = Clock::now();
    bool mStarted = false;
    bool mForcePaint = true;
    bool mScreenChanged = false;
    std::string mLastShownScene;
};

} // namespace engine
