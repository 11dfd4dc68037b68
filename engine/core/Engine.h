#pragma once
// The engine of one run: the world and everything around it (time, input, resources, the
// component registry, the key-value store, the platform services with screen and device) and
// the frame loop. One engine
// exists at a time; components reach it through Engine::current().
//
// A frame, in order:
//   input rolls over, the platform feeds events; time advances
//   start      components that became active since the last frame start
//   interface  the event system hands the pointer to the canvases
//   update     every live component
//   sequences  resumed at their one point of the frame, then delayed calls
//   lateUpdate every live component
//   present    the platform draws
//   end        sequences waiting for the end of the frame
//   flush      delayed destroys that are due, then every destroyed object goes
//   scene      a requested scene load takes effect; the key-value store is saved if changed
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DeviceInfo.h"
#include "engine/core/EnginePlatformInfo.h"
#include "engine/core/InterfaceStage.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Multicast.h"
#include "engine/core/Platform.h"
#include "engine/core/PlatformServices.h"
#include "engine/core/ScreenInfo.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/resources/ResourceTextSource.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

namespace engine {

struct EngineConfig {
    ResourceRoots roots = ResourceRoots::buildDefaults();
    std::string dataDir;      // the private writable folder; empty keeps the store in memory
    float fixedDeltaTime = 0; // 0: real time
    float maxDeltaTime = 0.1f;
    std::string prefsFile = "prefs.xml";
    // Picture folders ("gfx/tile/") packed into one texture each, so that pictures of one folder
    // drawn in turn draw in one batch.
    std::vector<std::string> atlasFolders;
};

class Engine {
public:
    Engine(EngineConfig config, std::unique_ptr<Platform> platform);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine* current();

    World& world() { return *mWorld; }
    Time& time() { return mTime; }
    Input& input() { return mInput; }
    Resources& resources() { return mResources; }
    ComponentRegistry& registry() { return mRegistry; }
    KeyValueStore& prefs() { return mPrefs; }
    // The screen and the device as the platform reports them; they live in the platform
    // services, which this engine makes the active ones while it runs.
    ScreenInfo& screen() { return mServices.screen(); }
    DeviceInfo& device() { return mServices.device(); }
    platform::PlatformServices& services() { return mServices; }
    Platform& platform() { return *mPlatform; }
    // Hands the pointer to the interface each frame, after the starts; null until the
    // engine's assembly (installEngineParts) gives it the interface's event system.
    InterfaceStage* interfaceStage() { return mInterface.get(); }
    void setInterface(std::unique_ptr<InterfaceStage> stage) { mInterface = std::move(stage); }
    const EngineConfig& config() const { return mConfig; }

    // One whole frame.
    void step();
    // Frames until quit is requested; then the quit notification.
    void run();
    void requestQuit() { mQuit = true; }
    bool quitRequested() const { return mQuit; }

    // Platform notifications, passed to every live component. While the window is minimised
    // (paused) or has lost the focus, game time is held.
    void notifyPause(bool paused);
    void notifyFocus(bool focused);
    void notifyQuit();

    // Called after every frame (recorders, the harness).
    Multicast<> onFrameEnd;

    // A frame worth timing from outside (the start-up measurement times the main menu's title):
    // once this frame has been presented, the line "Frame shown: <what> (system clock <s> s)".
    void markShownFrame(std::string what) { mShownMark = std::move(what); }

private:
    EngineConfig mConfig;
    std::unique_ptr<Platform> mPlatform;
    Time mTime;
    Input mInput;
    Resources mResources;
    ResourceTextSource mTextSource;
    ComponentRegistry mRegistry;
    KeyValueStore mPrefs;
    platform::PlatformServices mServices;
    platform::PlatformServices* mPreviousServices = nullptr;
    EnginePlatformInfo mPlatformInfo{mServices.device(), mServices.screen()};
    std::unique_ptr<World> mWorld;
    std::unique_ptr<InterfaceStage> mInterface;
    bool mQuit = false;
    bool mQuitNotified = false;
    bool mMinimised = false;
    bool mUnfocused = false;
    std::string mShownMark;
};

} // namespace engine
