#pragma once
// The desktop platform: one SDL window with its renderer. It turns SDL's events into the
// engine's input and notifications (Ctrl+Q and the close button ask to quit), keeps the screen
// values up to date (size in drawable pixels, so high-DPI screens get their full resolution),
// toggles full screen (F11 or the game's setting), remembers its size, position and maximised
// state in the key-value store, and paces the loop: a frame is drawn only when something
// visible changed; between frames the loop sleeps until the next frame is due or an event
// arrives, and on a still screen until an event or the next wait that is really due.
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Platform.h"
#include "engine/core/ScreenInfo.h"
#include "engine/input/Gamepad.h"
#include "engine/present/WindowPlacement.h"
#include "engine/present/WorldPainter.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererChoice.h"

struct SDL_Window;
struct _SDL_GameController;
union SDL_Event;

namespace engine {

class KeyValueStore;

struct WindowConfig {
    std::string title = "Mossbrook";
    std::string iconFile; // a picture file for the window's icon; "" for none
    // The desktop entry's name without ".desktop": the desktop matches the window to its entry
    // (its icon and name in the task switcher) by the window's class.
    std::string appId;
    int width = 1280; // window size in screen points when not full screen
    int height = 720;
    bool fullScreen = false;
    render::Renderer::Kind renderer = render::Renderer::Kind::Accelerated;
    bool vsync = true;
    int maxFramesPerSecond = 60;
    // Take the size, position and maximised state kept from the last run, when there is one.
    bool usePlacement = true;
    // What the renderer is chosen by; nothing: this machine's (RendererChoice::gather).
    std::optional<render::RendererChoice::Facts> rendererFacts;
};

class WindowPlatform : public Platform {
public:
    // After this long without a drawn frame or an event the screen counts as still: the loop
    // sleeps until an event, the next timed wait or delayed destroy that is due, or at most
    // IDLE_MAX_SECONDS (components that count time in their updates see the whole gap then);
    // while some sequence waits frame by frame it ticks at IDLE_BUSY_HZ.
    static constexpr double IDLE_AFTER_SECONDS = 0.5;
    static constexpr double IDLE_MAX_SECONDS = 1.0;
    static constexpr int IDLE_BUSY_HZ = 4;
    // A move or resize counts as ended when no further one came for this long; then the
    // placement is written to the store.
    static constexpr double PLACEMENT_SETTLE_SECONDS = 0.4;

    // Null (with a log line) when there is no video device or no window can be opened. kept is
    // the key-value store of the last run (read only, for the placement and the renderer answer;
    // null for none); what the window learns goes to the engine's store once it runs.
    static std::unique_ptr<WindowPlatform> create(const WindowConfig& config, const KeyValueStore* kept = nullptr);
    ~WindowPlatform() override;
    WindowPlatform(const WindowPlatform&) = delete;
    WindowPlatform& operator=(const WindowPlatform&) = delete;

    void pollEvents(Engine& engine) override;
    double frameSeconds() override;
    double plannedSeconds() override { return mPlanned; }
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
    void waitForNextFrame(Engine& engine);
    void notePlacement();
    void keepPlacement(Engine& engine);
    void quit(Engine& engine);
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
    double mPlanned = 0;          // of the gap before this frame, seconds slept on a still screen
    bool mReturnedMemory = false; // freed memory handed back since the screen went still
    WindowPlacement mPlacement;   // the window when last neither maximised nor full screen
    bool mPlacementDirty = false;
    Clock::time_point mPlacementChanged;
    std::string mRendererAnswer; // for the store, once the engine runs
    // Game controllers, opened as SDL reports them (those plugged in at the start included) and
    // closed when they go; all of them feed the one Gamepad.
    bool mControllersOpen = false;
    std::map<int, _SDL_GameController*> mControllers; // by joystick instance id, owned
    Gamepad mGamepad;
};

} // namespace engine
