// The game's executable: reads the command line, sets up the engine on the chosen platform and
// runs the start scene ("init" unless the build settings or --scene say otherwise).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "common/DeviceKind.h"
#include "common/FileWriter.h"
#include "common/Log.h"
#include "common/Random.h"
#include "engine/app/EngineComponents.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/PlatformServices.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/headless/ReplayPlatform.h"
#include "engine/headless/WindowlessPlatform.h"
#include "engine/input/InputRecording.h"
#include "engine/input/RecordingPlatform.h"
#include "engine/platform/DeviceId.h"
#include "engine/present/WindowPlatform.h"
#include "engine/present/WorldPainter.h"
#include "engine/scene/Camera.h"
#include "game/app/AutoplayScript.h"
#include "game/app/CommandLine.h"
#include "game/app/ContentVersion.h"
#include "game/app/GameComponents.h"
#include "game/app/GamePaths.h"
#include "game/app/KeyAutoplayScript.h"
#include "game/audio/SoundManager.h"
#include "game/core/BuildSettings.h"
#include "game/core/GameScript.h"
#include "game/core/RenderHelper.h"

namespace {

// The screen of a headless run unless --size or a replay says otherwise.
constexpr core::CommandLine::Size kHeadlessScreen{1920, 1080};
// A replay whose recording was cut off (the game crashed) runs on this long after its last line.
constexpr uint64_t kReplayTailFrames = 600;

// The frame as the world painter draws it, on the software renderer at the screen's size.
bool writeScreenshot(const std::string& file) {
    const engine::ScreenInfo& screen = engine::Engine::current()->screen();
    return engine::WorldPainter::writeScreenshot(file, screen.width, screen.height);
}

std::string persistentRoots(engine::World& world) {
    std::string names;
    for (engine::GameObject* o : world.roots()) {
        if (!o->isPersistent()) continue;
        if (!names.empty()) names += ", ";
        names += o->name();
    }
    return names.empty() ? "none" : names;
}

// Set by SIGINT and SIGTERM. Without a window nothing reads SDL's own quit events, and once the
// sound device has started SDL's handlers would swallow the signals: the run could not be
// stopped from the terminal. Ours come first, so SDL leaves them in place.
volatile std::sig_atomic_t gStopSignal = 0;

extern "C" void askToStop(int signal) { gStopSignal = signal; }

// What the command line asks that the recording to replay was not made with; "" when they agree.
std::string replayClash(const core::CommandLine& cl, const engine::InputRecording::Header& h) {
    if (!common::parseDeviceKind(h.device)) return "the unknown device \"" + h.device + "\"";
    if (cl.Seed && *cl.Seed != h.seed) return "the seed " + std::to_string(h.seed);
    if (cl.Device && *cl.Device != h.device) return "the device " + h.device;
    if (cl.ScreenSize && (cl.ScreenSize->Width != h.width || cl.ScreenSize->Height != h.height))
        return "the size " + std::to_string(h.width) + "x" + std::to_string(h.height);
    if (cl.Language && *cl.Language != h.language) return "the language " + h.language;
    if (cl.Scene && *cl.Scene != h.scene) return "the start scene " + h.scene;
    return {};
}

} // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Pictures, their decoded files and the software renderer's full-screen scratch are megabytes
    // each. Once one such block has been freed, glibc's moving threshold lets the next ones into
    // the heap, where the holes they leave stay resident; with a fixed one each gets a mapping
    // of its own, handed back to the system when it is freed.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
#endif
    // The usage names the program as a player types it (and as the manual page shows it).
    const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : GAME_ID;
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const core::CommandLine cl = core::CommandLine::parse(args);
    if (!cl.Error.empty()) {
        std::fprintf(stderr, "%s: %s\n%s", GAME_ID, cl.Error.c_str(), core::CommandLine::usage(program).c_str());
        return 2;
    }
    if (cl.Help) {
        std::printf("%s %s\n%s", GAME_TITLE, GAME_VERSION, core::CommandLine::usage(program).c_str());
        return 0;
    }
    if (cl.Version) {
        std::printf("%s %s\n", GAME_TITLE, GAME_VERSION);
        return 0;
    }
    common::logf("%s %s", GAME_TITLE, GAME_VERSION);
    std::signal(SIGINT, askToStop);
    std::signal(SIGTERM, askToStop);
    // A replay runs with what its recording was made with; the command line may only agree.
    std::optional<engine::InputRecording> replay;
    engine::InputRecording::Header replayed;
    if (cl.Replay) {
        std::string error;
        replay = engine::InputRecording::read(*cl.Replay, error);
        if (!replay) {
            common::logf("Replay: %s %s", cl.Replay->c_str(), error.c_str());
            return 1;
        }
        replayed = replay->header;
        if (const std::string clash = replayClash(cl, replayed); !clash.empty()) {
            common::logf("Replay: %s was recorded with %s", cl.Replay->c_str(), clash.c_str());
            return 1;
        }
    }
    const bool headless = cl.Headless || replay || cl.Autoplay || cl.AutoplayKeys;
    const core::CommandLine::Size size = cl.ScreenSize ? *cl.ScreenSize
                                         : replay      ? core::CommandLine::Size{replayed.width, replayed.height}
                                                       : kHeadlessScreen;
    // Every start deals afresh unless the command line fixes the seed; the seed is logged so
    // that any run can be replayed with --seed.
    std::random_device entropy;
    const uint64_t seed = cl.Seed ? *cl.Seed : replay ? replayed.seed : (uint64_t{entropy()} << 32 | entropy());
    common::Random::global().seed(seed);
    common::logf("Random seed %llu", static_cast<unsigned long long>(seed));

    // An installed game finds its content and bake beside its executable; one run from its
    // build tree takes the source and build folders it was built with.
    if (auto installed = engine::ResourceRoots::besideExecutable(engine::ResourceRoots::runningExecutable(), GAME_ID))
        engine::ResourceRoots::setDefaults(*installed);
    engine::EngineConfig config;
    const core::GamePaths paths = core::GamePaths::resolve(args, config.roots.contentDir);
    config.roots.contentDir = paths.ContentFolder;
    config.dataDir = paths.DataFolder;
    common::logf("Content folder %s, baked pictures and sounds in %s", paths.ContentFolder.c_str(),
                 config.roots.bakedDir.c_str());
    // The board's tiles each show another face in drawing order; from one atlas they draw in one
    // batch, which is what keeps a full board cheap on the accelerated renderer.
    config.atlasFolders = {"gfx/tile/", "gfx/tile_contrast/"};
    // Without it every scene and table is missing; one line names the cause before the many.
    if (std::error_code ec; !std::filesystem::is_directory(paths.ContentFolder, ec))
        common::logf("The content folder %s cannot be found", paths.ContentFolder.c_str());

    std::unique_ptr<engine::Platform> platform;
    engine::WindowPlatform* window = nullptr;         // owned by the engine, through platform
    engine::ReplayPlatform* replayPlatform = nullptr; // likewise
    engine::HeadlessPlatform* headlessPlatform = nullptr;
    if (headless) {
        // Scenes with sound sources open the audio device on their own; a headless run must
        // reach no real device, so it only ever gets the dummy one.
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (replay) {
            auto p = std::make_unique<engine::ReplayPlatform>(std::move(*replay));
            common::logf("Replay: %zu lines of %s, recorded with seed %llu on a %s screen of %dx%d",
                         p->recording().lines.size(), cl.Replay->c_str(), static_cast<unsigned long long>(seed),
                         replayed.device.c_str(), size.Width, size.Height);
            replayPlatform = p.get();
            headlessPlatform = p.get();
            platform = std::move(p);
        } else {
            config.fixedDeltaTime = 1.0f / 60.0f;
            auto p = std::make_unique<engine::HeadlessPlatform>(config.fixedDeltaTime);
            headlessPlatform = p.get();
            platform = std::move(p);
        }
    } else {
        engine::WindowConfig wc;
        wc.title = GAME_TITLE;
        wc.appId = GAME_APP_ID;
        wc.iconFile = config.roots.bakedDir + "/icon/" GAME_ID ".png";
        wc.fullScreen = cl.FullScreen.value_or(false);
        if (cl.ScreenSize) {
            // A size asked for on the command line wins over the one kept from the last run.
            wc.width = cl.ScreenSize->Width;
            wc.height = cl.ScreenSize->Height;
            wc.usePlacement = false;
        }
        // The window is made before the engine, from what the last run kept: where it stood and
        // which renderer this machine wants.
        engine::KeyValueStore kept(config.dataDir.empty() ? std::string() : config.dataDir + "/" + config.prefsFile);
        kept.load();
        if (auto w = engine::WindowPlatform::create(wc, &kept)) {
            window = w.get();
            platform = std::move(w);
        } else {
            common::Log::line("No window: the game runs without one, in real time");
            platform = std::make_unique<engine::WindowlessPlatform>();
        }
    }
    // The recording takes its time steps from the platform's clock, so the run must not fix its own.
    engine::RecordingPlatform* recorder = nullptr; // owned by the engine, through platform
    if (cl.Record) {
        std::string error;
        auto r = engine::RecordingPlatform::create(std::move(platform), *cl.Record, error);
        if (!r) {
            common::logf("Recording: %s cannot be written (%s)", cl.Record->c_str(), error.c_str());
            return 1;
        }
        recorder = r.get();
        platform = std::move(r);
        config.fixedDeltaTime = 0;
    }
    // Opening the sound device waits on the system (where there is no sound card, about 100 ms
    // for ALSA's device watch): it opens beside the first frames, and sounds asked for meanwhile
    // start once it is open. After the window, so SDL's video is up before another thread
    // initialises a part of SDL.
    if (!headless) engine::audio::AudioDevice::openInBackground();

    // Saves are written on the file writer's thread from here on, so a save point costs a frame
    // nothing; leaving waits for the last of them (after the engine, which saves on its way out).
    common::FileWriter::shared().start();
    int exitCode = 0;
    {
        engine::Engine engine(std::move(config), std::move(platform));
        engine::installEngineParts(engine);
        // The display-mode handler below reaches into the window, which the engine owns: it is
        // taken away before the engine and the window go, whichever way this scope is left.
        struct DisplayModeHandlerReset {
            ~DisplayModeHandlerReset() { core::RenderHelper::setDisplayModeHandler(nullptr); }
        } displayModeHandlerReset;
        engine::ScreenInfo& screen = engine.screen();
        engine.services().setScreen(size.Width, size.Height, replay ? replayed.dpi : screen.dpi);
        if (cl.FullScreen) screen.fullScreen = *cl.FullScreen;
        if (window) {
            window->describeScreen(screen);
            // The player's setting switches the window, unless the command line chose for this run.
            if (!cl.FullScreen)
                core::RenderHelper::setDisplayModeHandler([window](bool fs) { window->setFullScreen(fs); });
        }
        engine::DeviceInfo& device = engine.device();
        device.kind = engine::DeviceKind::Desktop;
        if (cl.Device) device.kind = *common::parseDeviceKind(*cl.Device);
        if (replay) device.kind = *common::parseDeviceKind(replayed.device);
        device.systemLanguage = cl.Language ? *cl.Language
                                : replay    ? replayed.language
                                            : engine::platform::PlatformServices::languageFromEnvironment();
        if (device.systemLanguage.empty()) device.systemLanguage = "en";
        device.operatingSystem = engine::platform::PlatformServices::operatingSystemFamily();
        // The id has a source of its own: it must differ between devices whatever the seed, and
        // making it on a first start must not shift the game's random sequence.
        common::Random idSource(uint64_t{entropy()} << 32 | entropy());
        device.id = engine::platform::DeviceId::loadOrCreate(engine.config().dataDir, idSource);
        common::logf("Device: %s, system language %s", common::deviceKindName(device.kind),
                     device.systemLanguage.c_str());

        game::registerComponents(engine.registry());
        if (cl.Autoplay && headlessPlatform) {
            // A developer's tool: the shipped game has no such component.
            engine.registry().add<core::AutoplayScript>("AutoplayScript");
            engine::GameObject& driver = engine.world().createObject("autoplay");
            engine.world().keepAlive(driver);
            driver.addComponent<core::AutoplayScript>().Inject = [headlessPlatform](const engine::InputEvent& e) {
                headlessPlatform->queue([e](engine::Engine& en) { en.input().feed(e); });
            };
            common::Log::line("Autoplay: the campaign plays itself");
        }
        if (cl.AutoplayKeys && headlessPlatform) {
            engine.registry().add<core::KeyAutoplayScript>("KeyAutoplayScript");
            engine::GameObject& driver = engine.world().createObject("autoplay");
            engine.world().keepAlive(driver);
            driver.addComponent<core::KeyAutoplayScript>().Inject = [headlessPlatform](const engine::InputEvent& e) {
                headlessPlatform->queue([e](engine::Engine& en) { en.input().feed(e); });
            };
            common::Log::line("Autoplay: the campaign plays itself on the keyboard");
        }

        // The start scene is a setting of the build; the command line overrides it.
        core::BuildSettings settings;
        settings.load();
        const std::string scene = cl.Scene ? *cl.Scene : replay ? replayed.scene : settings.StartScene;
        const std::string content = cl.Replay || cl.Record ? core::ContentVersion::current() : std::string();
        if (replay && content != replayed.content) {
            common::logf("Replay: %s was recorded on the content %s; this game's is %s", cl.Replay->c_str(),
                         replayed.content.c_str(), content.c_str());
            exitCode = 1;
        } else if (!engine.world().loadSceneNow(scene)) {
            common::logf("The start scene \"%s\" cannot be loaded", scene.c_str());
            exitCode = 1;
        } else {
            if (recorder) {
                engine::InputRecording::Header h;
                h.seed = seed;
                h.device = common::deviceKindName(device.kind);
                h.width = screen.width;
                h.height = screen.height;
                h.dpi = screen.dpi;
                h.language = device.systemLanguage;
                h.scene = scene;
                h.content = content;
                recorder->begin(engine, h);
            }
            bool ispySwitched = false;
            engine.onFrameEnd.add([&] {
                const int64_t frame = static_cast<int64_t>(engine.time().frameCount());
                // The start-up switches the hidden-object steps off; --ispy turns them on again
                // once it is done, for this run only.
                if (cl.Ispy && !ispySwitched && core::GameScript::sInitialized) {
                    if (core::GameScript* g = core::GameScript::find()) {
                        g->IspyEnabled = true;
                        ispySwitched = true;
                        common::Log::line("Hidden-object steps are played in this run (--ispy)");
                    }
                }
                for (const core::CommandLine::Screenshot& shot : cl.Screenshots) {
                    if (frame != shot.Frame) continue;
                    if (writeScreenshot(shot.File)) {
                        common::logf("Screenshot of frame %lld written to %s", static_cast<long long>(frame),
                                     shot.File.c_str());
                    } else {
                        common::logf("Screenshot of frame %lld could not be written", static_cast<long long>(frame));
                    }
                }
                if (cl.Frames && frame >= *cl.Frames) engine.requestQuit();
                if (replayPlatform && !cl.Frames && replayPlatform->done() && !replayPlatform->endsWithQuit() &&
                    uint64_t(frame) >= replayPlatform->lastFrame() + kReplayTailFrames && !engine.quitRequested()) {
                    common::logf("Replay: the recording ends at frame %llu without a quit; stopping %llu frames later",
                                 static_cast<unsigned long long>(replayPlatform->lastFrame()),
                                 static_cast<unsigned long long>(kReplayTailFrames));
                    engine.requestQuit();
                }
                if (gStopSignal != 0) {
                    common::logf("Stopping on signal %d", static_cast<int>(gStopSignal));
                    gStopSignal = 0;
                    engine.requestQuit();
                }
            });
            engine.run();
            const uint64_t frames = engine.time().frameCount();
            if (recorder) {
                recorder->finish();
                if (recorder->good())
                    common::logf("Recording of %llu frames written to %s", static_cast<unsigned long long>(frames),
                                 cl.Record->c_str());
            }
            for (const core::CommandLine::Screenshot& shot : cl.Screenshots)
                if (uint64_t(shot.Frame) > frames)
                    common::logf("Screenshot of frame %lld not taken: the run ended before it",
                                 static_cast<long long>(shot.Frame));
            common::logf("Quit after %llu frames in the scene %s; kept alive: %s",
                         static_cast<unsigned long long>(frames), engine.world().activeSceneName().c_str(),
                         persistentRoots(engine.world()).c_str());
        }
    }
    common::FileWriter::shared().stop();
    audio::SoundManager::releaseClips();
    engine::audio::AudioDevice::close();
    return exitCode;
}
