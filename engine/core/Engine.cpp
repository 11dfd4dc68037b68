/*
 * Builds one run's engine, drives its frames and takes it down. The constructor makes the engine's
 * text source, platform info and services the active ones before the store loads and the world is
 * built; the destructor drops the world first, then withdraws them. Each step gathers input and
 * time, runs the world's stages, presents and saves changed values.
 */
#include "engine/core/Engine.h"

#include <cassert>
#include <chrono>

#include "common/Log.h"

namespace engine {
namespace {
Engine* gEngine = nullptr;
}

Engine* Engine::current() { return gEngine; }

// The initialisers read mConfig, not the moved-from parameter, so mConfig must stay declared
// before the members built from it.
Engine::Engine(EngineConfig config, std::unique_ptr<Platform> platform)
    : mConfig(std::move(config)), mPlatform(std::move(platform)), mResources(mConfig.roots), mTextSource(mResources),
      mPrefs(mConfig.dataDir.empty() ? std::string() : mConfig.dataDir + "/" + mConfig.prefsFile) {
    assert(!gEngine && "one engine at a time");
    gEngine = this;
    mTime.setFixedDeltaTime(mConfig.fixedDeltaTime);
    mTime.setMaxDeltaTime(mConfig.maxDeltaTime);
    common::TextResources::setActive(&mTextSource);
    common::PlatformInfo::setActive(&mPlatformInfo);
    // Remembered so the destructor can put the earlier services back.
    mPreviousServices = platform::PlatformServices::active();
    platform::PlatformServices::setActive(&mServices);
    mPrefs.load();
    mWorld = std::make_unique<World>(mRegistry, mResources, mTime);
}

Engine::~Engine() {
    mWorld.reset(); // onDestroy hooks still see the engine
    // Comes after the world is gone, so values its onDestroy hooks store are still written.
    mPrefs.saveIfChanged();
    // Withdrawn only if still this engine's own; a source someone else made active since then
    // stays.
    if (common::TextResources::active() == &mTextSource) common::TextResources::setActive(nullptr);
    if (&common::PlatformInfo::active() == &mPlatformInfo) common::PlatformInfo::setActive(nullptr);
    if (platform::PlatformServices::active() == &mServices) platform::PlatformServices::setActive(mPreviousServices);
    gEngine = nullptr;
}

void Engine::step() {
    mInput.newFrame();
    mPlatform->pollEvents(*this);
    const double real = mPlatform->frameSeconds();
    mTime.advance(real, mPlatform->plannedSeconds());
    World& w = *mWorld;
    w.runStarts();
    if (mInterface) mInterface->process(mInput);
    w.runUpdates();
    w.runSequences();
    w.runLateUpdates();
    mPlatform->present(*this);
    if (!mShownMark.empty()) {
        const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
        common::logf("Frame shown: %s (system clock %.4f s)", mShownMark.c_str(), now);
        mShownMark.clear();
    }
    w.runEndOfFrame();
    w.endFrame();
    mPrefs.saveIfChanged();
    // Runs after the save, so a value a handler stores here is written by a later save.
    onFrameEnd();
}

void Engine::run() {
    while (!mQuit) step();
    notifyQuit();
}

// A minimised window or one in the background holds game time: timers, cool-downs and the
// step timer wait for the player to come back.
void Engine::notifyPause(bool paused) {
    mMinimised = paused;
    // Either reason holds time: a window restored but still without focus stays held until
    // notifyFocus(true).
    mTime.setHeld(mMinimised || mUnfocused);
    mWorld->notifyPause(paused);
}

void Engine::notifyFocus(bool focused) {
    if (!focused) mInput.releaseAll();
    mUnfocused = !focused;
    mTime.setHeld(mMinimised || mUnfocused);
    mWorld->notifyFocus(focused);
}

void Engine::notifyQuit() {
    if (mQuitNotified) return;
    // Set before the world is told, so a nested or second call returns at once.
    mQuitNotified = true;
    mWorld->notifyQuit();
    mPrefs.saveIfChanged();
}

} // namespace engine
