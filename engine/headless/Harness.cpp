/*
 * Steps an Engine over a HeadlessPlatform by hand. The input methods only queue closures on the
 * platform, so a test queues, runs frames and then looks at the result. Screen, device and dpi are
 * written straight into the engine instead. The engine owns the platform; the harness keeps a
 * plain pointer to it for queueing.
 */
#include "engine/headless/Harness.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "common/Log.h"
#include "engine/app/EngineComponents.h"

namespace engine {
namespace {
// mkdtemp writes the chosen name over the X's in place, so pattern holds the real path on return.
// Empty on failure.
std::string makeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "engine-harness-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}
} // namespace

Harness::Harness(HarnessConfig config) : mConfig(std::move(config)) {
    if (mConfig.captureLog) common::Log::startCapture();
    mDataDir = mConfig.dataDir;
    if (mDataDir.empty()) {
        mDataDir = makeTempFolder();
        // Only a folder made here is removed later; after a failed mkdtemp the path is empty and
        // nothing is owned.
        mOwnsDataDir = !mDataDir.empty();
    }
    auto platform = std::make_unique<HeadlessPlatform>(mConfig.frameSeconds);
    // Taken before the unique_ptr moves into the engine; good only while mEngine lives.
    mPlatform = platform.get();
    EngineConfig ec;
    ec.roots = mConfig.roots;
    ec.dataDir = mDataDir;
    ec.fixedDeltaTime = mConfig.frameSeconds;
    ec.atlasFolders = mConfig.atlasFolders;
    mEngine = std::make_unique<Engine>(std::move(ec), std::move(platform));
    installEngineParts(*mEngine);
    // Exactly as configured, so that a test can play a platform that reports no dpi.
    mEngine->screen().dpi = mConfig.dpi;
    setScreen(mConfig.screenWidth, mConfig.screenHeight, mConfig.safeArea, mConfig.orientation);
    DeviceInfo& d = mEngine->device();
    d.kind = mConfig.device;
    d.id = mConfig.deviceId;
    d.systemLanguage = mConfig.systemLanguage;
    if (mConfig.registerComponents) mConfig.registerComponents(mEngine->registry());
}

Harness::~Harness() {
    // The engine goes first, so that its teardown still finds the data folder and, with
    // captureLog, the running capture.
    mEngine.reset();
    if (mOwnsDataDir) {
        std::error_code ec;
        std::filesystem::remove_all(mDataDir, ec);
    }
    if (mConfig.captureLog) common::Log::stopCapture();
}

bool Harness::loadScene(std::string_view name) { return world().loadSceneNow(name); }

void Harness::runFrames(int frames) {
    for (int i = 0; i < frames; ++i) mEngine->step();
}

// The predicate is tested before the first step, so one that already holds costs no frame. The
// limit counts unscaled time; with maxSeconds 0 the predicate is tested once and no frame runs.
bool Harness::runUntil(const std::function<bool()>& predicate, float maxSeconds) {
    const double end = time().unscaledTime() + double(maxSeconds);
    while (!predicate()) {
        if (time().unscaledTime() >= end - 1e-6) return false;
        mEngine->step();
    }
    return true;
}

void Harness::runFor(float seconds) {
    // Rounds up to whole frames. The small subtraction absorbs float error: 0.3 s at 0.1 s a frame
    // divides to about 3.00000007, which would otherwise become 4 frames instead of 3.
    const int frames = int(std::ceil(double(seconds) / double(mConfig.frameSeconds) - 1e-6));
    runFrames(frames);
}

void Harness::touchDown(int id, Vec2 p) {
    mPlatform->queue([id, p](Engine& e) { e.input().touchBegan(id, p); });
}
void Harness::touchMove(int id, Vec2 p) {
    mPlatform->queue([id, p](Engine& e) { e.input().touchMoved(id, p); });
}
void Harness::touchUp(int id) {
    mPlatform->queue([id](Engine& e) { e.input().touchEnded(id); });
}
void Harness::touchCancel(int id) {
    mPlatform->queue([id](Engine& e) { e.input().touchCancelled(id); });
}

void Harness::tap(Vec2 p, int id) {
    touchDown(id, p);
    runFrames(1);
    touchUp(id);
    runFrames(1);
}

void Harness::mouseMove(Vec2 p) {
    mPlatform->queue([p](Engine& e) { e.input().mouseMoved(p); });
}
void Harness::mouseDown(int b) {
    mPlatform->queue([b](Engine& e) { e.input().mousePressed(b); });
}
void Harness::mouseUp(int b) {
    mPlatform->queue([b](Engine& e) { e.input().mouseReleased(b); });
}

void Harness::click(Vec2 p, int b) {
    // Queued ahead of the press, so the press already finds the pointer at p.
    mouseMove(p);
    mouseDown(b);
    runFrames(1);
    mouseUp(b);
    runFrames(1);
}

void Harness::wheel(float d) {
    mPlatform->queue([d](Engine& e) { e.input().wheel(d); });
}
void Harness::keyDown(Key k) {
    mPlatform->queue([k](Engine& e) { e.input().keyPressed(k); });
}
void Harness::keyUp(Key k) {
    mPlatform->queue([k](Engine& e) { e.input().keyReleased(k); });
}
void Harness::text(std::string utf8) {
    mPlatform->queue([t = std::move(utf8)](Engine& e) { e.input().textEntered(t); });
}

void Harness::gamepadButton(Gamepad::Button button, bool pressed) {
    // The shared_ptr copy keeps the pad alive with the closure; its state changes when the event
    // runs, not when it is queued.
    mPlatform->queue([pad = mGamepad, button, pressed](Engine& e) { pad->button(e.input(), button, pressed); });
}
void Harness::gamepadStick(Vec2 deflection) {
    mPlatform->queue([pad = mGamepad, deflection](Engine& e) {
        pad->axis(e.input(), Gamepad::Axis::LeftX, deflection.x);
        pad->axis(e.input(), Gamepad::Axis::LeftY, deflection.y);
    });
}

void Harness::setScreen(int width, int height, Rect safeArea, Orientation orientation) {
    ScreenInfo& s = mEngine->screen();
    s.width = width;
    s.height = height;
    s.safeArea = safeArea.empty() ? Rect{0, 0, float(width), float(height)} : safeArea;
    // A square screen counts as landscape; 1080 by 1920 gives Portrait.
    if (orientation == Orientation::Unknown)
        orientation = width >= height ? Orientation::LandscapeLeft : Orientation::Portrait;
    s.orientation = orientation;
}

} // namespace engine
