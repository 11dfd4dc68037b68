/*
 * Runs the game in an SDL window: it opens the window with a fitting renderer, turns SDL's events
 * into the engine's input and notices, paces the frames and shows what the painter drew.
 * pollEvents() waits for the frame's time, drains the event queue and then brings the screen's
 * data up to date; frameSeconds() stamps the frame that the next wait counts from, and present()
 * shows a picture only if one was painted. Events and painted frames both count as activity, and
 * without activity the wait grows longer. Changes of placement and screen are only flagged while
 * events are handled and are dealt with once the queue is empty.
 */
#include "engine/present/WindowPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "common/Log.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/PlatformServices.h"
#include "engine/platform/PictureCodec.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

// Buttons without a counterpart, such as the shoulder buttons, give nothing and handle() drops
// them.
std::optional<Gamepad::Button> gamepadButtonOf(Uint8 b) {
    using B = Gamepad::Button;
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return B::A;
    case SDL_CONTROLLER_BUTTON_B: return B::B;
    case SDL_CONTROLLER_BUTTON_X: return B::X;
    case SDL_CONTROLLER_BUTTON_Y: return B::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return B::Back;
    case SDL_CONTROLLER_BUTTON_START: return B::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return B::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return B::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return B::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return B::DpadRight;
    default: return std::nullopt;
    }
}

// The three ranges are mapped by offset, so Key must list A to Z, Num0 to Num9 and F1 to F12
// without gaps and in order: SDLK_c gives A + 2. Keycodes follow the keyboard layout, not the
// place of the key.
Key keyOf(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return Key(int(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return Key(int(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return Key(int(Key::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_SPACE: return Key::Space;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftCtrl;
    case SDLK_RCTRL: return Key::RightCtrl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    default: return Key::Unknown;
    }
}

// SDL counts the middle button as 2 and the right one as 3; here right is 1 and middle is 2. For
// the other buttons -1 tells handle() to ignore the event.
int buttonOf(uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

} // namespace

// The desktop shows it in the task switcher and the title bar (where it does not take the one
// of the desktop entry).
static void setIcon(SDL_Window* window, const std::string& file) {
    // An icon is optional: a missing, unreadable or refused picture leaves the window without one
    // and does not stop the start.
    if (file.empty()) return;
    auto decoded = platform::PictureCodec::decodeFile(file);
    if (!decoded.picture) {
        common::logf("Window: no icon (%s)", decoded.error.c_str());
        return;
    }
    platform::Picture& pic = *decoded.picture;
    // The surface borrows the decoded pixels instead of copying them, so the picture must live
    // until the surface is freed. A row is width * 4 bytes, four channels of one byte each.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pic.rgba.data(), pic.width, pic.height, 32, pic.width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface); // SDL keeps its own copy
    SDL_FreeSurface(surface);
}

// Lists the displays' areas without task bars and docks. A display that cannot be asked or has no
// area is left out, so the list may be empty; a kept position is then not used. The video
// subsystem must be running.
static std::vector<WindowPlacement::Area> displayAreas() {
    std::vector<WindowPlacement::Area> areas;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) areas.push_back({r.x, r.y, r.w, r.h});
    }
    return areas;
}

// Gives null when there is no video device, window or renderer. The order matters: the environment
// is set before the window is made, the renderer's kind is chosen before the window's flags, and
// the kept placement is read once SDL knows the displays.
std::unique_ptr<WindowPlatform> WindowPlatform::create(const WindowConfig& config, const KeyValueStore* kept) {
    if (!config.appId.empty()) {
        // SDL reads the class from the environment when it makes the window; a player's own
        // setting stays.
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", config.appId.c_str(), 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", config.appId.c_str(), 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        common::logf("Window: no video device (%s)", SDL_GetError());
        return nullptr;
    }
    // The renderer is chosen first, so the window is made once, with the flag its renderer
    // needs (SDL would otherwise make it again for OpenGL, and the first one would be shown
    // and die).
    using render::RendererChoice;
    const RendererChoice::Facts facts = config.rendererFacts ? *config.rendererFacts : RendererChoice::gather(kept);
    // A configuration that asks for software drawing settles the matter; otherwise the facts
    // decide, and the answer may be Probe, which is settled only after a renderer exists.
    RendererChoice::Decision decision = config.renderer == render::Renderer::Kind::Software
                                            ? RendererChoice::Decision::Software
                                            : RendererChoice::before(facts);
    if (facts.driverHint.empty() && facts.devices.empty() && decision == RendererChoice::Decision::Software &&
        config.renderer == render::Renderer::Kind::Accelerated)
        common::Log::line("Renderer: no GPU device; drawing with the software renderer");

    WindowPlacement placement;
    placement.width = config.width;
    placement.height = config.height;
    bool placed = false;
    if (config.usePlacement && kept) {
        if (const auto p = WindowPlacement::load(*kept)) {
            const auto areas = displayAreas();
            // The size is fitted first, even if the position is then refused: a window from a
            // display that is gone keeps its fitted size and is centred.
            placement = p->fittedSize(areas);
            placed = placement.positionFits(areas);
        }
    }
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (decision == RendererChoice::Decision::Software ? 0 : SDL_WINDOW_OPENGL) |
                         (placement.maximised ? SDL_WINDOW_MAXIMIZED : 0) |
                         (config.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* window =
        SDL_CreateWindow(config.title.c_str(), placed ? placement.x : int(SDL_WINDOWPOS_CENTERED),
                         placed ? placement.y : int(SDL_WINDOWPOS_CENTERED), placement.width, placement.height, flags);
    if (!window) {
        common::logf("Window: cannot open a window (%s)", SDL_GetError());
        // No WindowPlatform exists yet whose destructor could do this, so the video subsystem is
        // closed by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // From here on the object owns the window and the video subsystem, and an early return cleans
    // up through its destructor.
    std::unique_ptr<WindowPlatform> p(new WindowPlatform());
    p->mWindow = window;
    // Without the controller subsystem the game is played with mouse and keyboard alone.
    p->mControllersOpen = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!p->mControllersOpen) common::logf("Window: no game controllers (%s)", SDL_GetError());
    p->mConfig = config;
    p->mPlacement = placement;
    // SDL chose the centred position, so it is asked for the real one; otherwise a later save
    // could store coordinates the window never had.
    if (!placed) SDL_GetWindowPosition(window, &p->mPlacement.x, &p->mPlacement.y);
    p->mPlacement.maximised = placement.maximised;
    setIcon(window, config.iconFile);

    using Kind = render::Renderer::Kind;
    p->mRenderer = render::Renderer::createForWindow(
        window, decision == RendererChoice::Decision::Software ? Kind::Software : Kind::Accelerated, config.vsync);
    if (p->mRenderer && decision == RendererChoice::Decision::Probe) {
        // Only a live OpenGL renderer can name what it runs on. A software rasteriser behind
        // OpenGL is replaced by the software renderer on the same window.
        const std::string gl = p->mRenderer->glRendererName();
        const bool software = p->mRenderer->kind() == Kind::Software || RendererChoice::isSoftwareRasteriser(gl);
        if (software && p->mRenderer->kind() == Kind::Accelerated) {
            common::logf("Renderer: OpenGL runs on %s, a software rasteriser; drawing with the software renderer",
                         gl.c_str());
            // The old renderer has to be gone before another one is made for the same window.
            p->mRenderer.reset();
            p->mRenderer = render::Renderer::createForWindow(window, Kind::Software, config.vsync);
        }
        // The store is read-only here, so the answer waits in mRendererAnswer until the first
        // pollEvents() writes it to the prefs.
        p->mRendererAnswer = RendererChoice::keptValue(facts.devices, software);
    }
    if (!p->mRenderer) return nullptr; // the destructor closes the window
    if (p->mRendererAnswer.empty() || p->mRendererAnswer == RendererChoice::keptValue(facts.devices, false))
        common::logf("Renderer: %s (%s)", p->mRenderer->driverName().c_str(),
                     p->mRenderer->kind() == Kind::Accelerated ? "accelerated" : "software");
    p->mPainter = std::make_unique<WorldPainter>(*p->mRenderer);
    return p;
}

// Tears down in reverse order of use: controllers are closed before their subsystem, the painter
// goes before the renderer it refers to, and the video subsystem is left last.
WindowPlatform::~WindowPlatform() {
    for (const auto& [id, controller] : mControllers) SDL_GameControllerClose(controller);
    mControllers.clear();
    if (mControllersOpen) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    mPainter.reset();
    mRenderer.reset(); // before its window
    if (mWindow) {
        SDL_DestroyWindow(mWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// Output pixels per window point, by which mouse positions are scaled: a window 1280 points wide
// with an output of 2560 pixels gives 2. A width of zero on either side gives 1, which avoids a
// division by zero.
float WindowPlatform::pixelScale() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(mWindow, &w, &h);
    const int pw = mRenderer->outputWidth();
    return w > 0 && pw > 0 ? float(pw) / float(w) : 1.0f;
}

// Fills in the screen's data from the renderer's output, in pixels rather than window points. The
// whole output counts as safe area, and a square one counts as landscape.
void WindowPlatform::describeScreen(ScreenInfo& screen) const {
    screen.width = mRenderer->outputWidth();
    screen.height = mRenderer->outputHeight();
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(mWindow);
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) dpi = 0;
    // Some drivers report nothing or nonsense; the game sizes its interface by the dpi.
    screen.dpi = dpi >= 50 && dpi <= 1000 ? dpi : platform::PlatformServices::FALLBACK_DPI;
    screen.safeArea = {0, 0, float(screen.width), float(screen.height)};
    screen.orientation = screen.width >= screen.height ? Orientation::LandscapeLeft : Orientation::Portrait;
    screen.fullScreen = fullScreen();
}

// SDL's desktop flag includes the plain full screen bit, so this holds for either kind of full
// screen.
bool WindowPlatform::fullScreen() const { return (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void WindowPlatform::setFullScreen(bool fullScreen) {
    if (fullScreen == this->fullScreen()) return;
    if (SDL_SetWindowFullscreen(mWindow, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        common::logf("Window: cannot switch full screen %s (%s)", fullScreen ? "on" : "off", SDL_GetError());
        return;
    }
    // Makes the next pollEvents() refresh the screen's data even if the output size stays the
    // same, since the fullScreen value in it has changed.
    mScreenChanged = true;
}

// Copies the window's present state to the engine and, where there are any, to the platform
// services. The forced paint is needed because present() would otherwise skip a world that has not
// changed.
void WindowPlatform::refreshScreen(Engine& engine) {
    describeScreen(engine.screen());
    if (auto* services = platform::PlatformServices::active())
        services->setScreen(engine.screen().width, engine.screen().height, engine.screen().dpi);
    mScreenChanged = false;
    mForcePaint = true;
}

void WindowPlatform::waitForNextFrame(Engine& engine) {
    mPlanned = 0;
    // Before the first frameSeconds() there is no last frame to count from, so the first frame
    // starts without a wait.
    if (!mStarted) return;
    using Seconds = std::chrono::duration<double>;
    const auto now = Clock::now();
    // A placement still to be saved keeps the screen from counting as idle; a long sleep would put
    // off the save.
    const bool idle = Seconds(now - mLastActivity).count() > IDLE_AFTER_SECONDS && !mPlacementDirty;
    // The shortest time between two frames: 50 frames per second give 20 ms. The lower limit of 1
    // prevents a division by zero.
    double wait = 1.0 / std::max(1, mConfig.maxFramesPerSecond);
    if (idle && !mReturnedMemory) {
        // Loading a scene's pictures leaves freed memory (decoded files, the steps of their
        // smaller copies) that the allocator keeps; a still screen hands it back to the system.
#ifdef __GLIBC__
        malloc_trim(0);
#endif
        // Done once per idle spell; the flag is cleared as soon as there is activity again.
        mReturnedMemory = true;
    }
    if (!idle) mReturnedMemory = false;
    if (idle) {
        // Game time runs at the time scale, and not at all while held.
        const Time& t = engine.time();
        const double due = engine.world().secondsUntilDue();
        const double real = t.held() || t.timeScale() <= 0 ? IDLE_MAX_SECONDS : due / double(t.timeScale());
        // Something due now is served at IDLE_BUSY_HZ, anything later when it is due, but after
        // IDLE_MAX_SECONDS at the latest. Due in 3 game seconds at time scale 2 means 1.5 real
        // seconds. The outer max keeps the frame limit in force.
        wait = std::max(wait, due == 0 ? 1.0 / IDLE_BUSY_HZ : std::min(real, IDLE_MAX_SECONDS));
    }
    // Counted from the last frame and not from now, so the time spent on that frame is part of the
    // wait.
    const auto until = mLastFrame + std::chrono::duration_cast<Clock::duration>(Seconds(wait));
    if (now >= until) return;
    if (idle) {
        // A still screen: any event wakes us at once, and game time takes the whole gap.
        const int ms = int(std::chrono::ceil<std::chrono::milliseconds>(until - now).count());
        if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
        mPlanned = Seconds(Clock::now() - mLastFrame).count();
    } else {
        // Events wait in SDL's queue; waking early for them would only draw frames faster.
        std::this_thread::sleep_until(until);
    }
}

// Notes the window's place after a move or a change of size. While it is minimised or full screen
// nothing is taken over, and while it is maximised only that flag is, so the position and size to
// return to are kept. Each note restarts the settling time before the save.
void WindowPlatform::notePlacement() {
    const Uint32 flags = SDL_GetWindowFlags(mWindow);
    if (flags & SDL_WINDOW_MINIMIZED) return;
    if (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) return; // the game's setting, kept apart
    mPlacement.maximised = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    if (!mPlacement.maximised) {
        SDL_GetWindowPosition(mWindow, &mPlacement.x, &mPlacement.y);
        SDL_GetWindowSize(mWindow, &mPlacement.width, &mPlacement.height);
    }
    mPlacementDirty = true;
    mPlacementChanged = Clock::now();
}

// Writes the placement only if it has changed since the last save, so repeated calls cost nothing.
void WindowPlatform::keepPlacement(Engine& engine) {
    if (!mPlacementDirty) return;
    mPlacementDirty = false;
    mPlacement.save(engine.prefs());
}

// Saves at once, because the settling time may not be over yet. Closing the last window makes SDL
// send both a close and a quit event; the second call finds nothing left to save.
void WindowPlatform::quit(Engine& engine) {
    keepPlacement(engine);
    engine.requestQuit();
}

// Does one frame's intake, starting with the wait so that the input read is as fresh as possible.
// Events are drained before the placement, the text input and the screen's data are looked at, so
// these see the state after the last event.
void WindowPlatform::pollEvents(Engine& engine) {
    waitForNextFrame(engine);
    if (!mRendererAnswer.empty()) {
        engine.prefs().setString(render::RendererChoice::KEY, mRendererAnswer);
        mRendererAnswer.clear();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        mLastActivity = Clock::now();
        handle(e, engine);
    }
    // A move or a resize is written once it has ended, not for every step of a drag.
    if (mPlacementDirty &&
        std::chrono::duration<double>(Clock::now() - mPlacementChanged).count() >= PLACEMENT_SETTLE_SECONDS)
        keepPlacement(engine);
    audio::AudioDevice::poll();
    // The system's text input (with an on-screen keyboard where there is one) is open while an
    // input field has the keyboard.
    const EventSystem* events = EventSystem::current();
    const bool typing = events && events->wantsTextInput();
    // The system is called only when the wish and the state differ, not in every frame.
    if (typing != (SDL_IsTextInputActive() == SDL_TRUE)) typing ? SDL_StartTextInput() : SDL_StopTextInput();
    // The sizes are compared as well, which catches an output that changed without a window event.
    if (mScreenChanged || engine.screen().width != mRenderer->outputWidth() ||
        engine.screen().height != mRenderer->outputHeight())
        refreshScreen(engine);
}

void WindowPlatform::handle(const SDL_Event& e, Engine& engine) {
    Input& in = engine.input();
    const float scale = pixelScale();
    const float height = float(mRenderer->outputHeight());
    // From window points with y down to output pixels with y up: at scale 2 and an output height
    // of 1440, y 100 becomes 1240.
    auto toScreen = [&](int x, int y) { return Vec2{float(x) * scale, height - float(y) * scale}; };
    switch (e.type) {
    case SDL_QUIT: quit(engine); break; // the close button, or the desktop's own quit
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            // Only flagged: a drag sends many sizes, and pollEvents() refreshes once for all those
            // in the queue.
            mScreenChanged = true;
            notePlacement();
            break;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_MAXIMIZED: notePlacement(); break;
        case SDL_WINDOWEVENT_EXPOSED: mForcePaint = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine.notifyFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Input lets go of every key; the controllers' ups are not sent to a window without
            // the focus, so they are let go here too.
            mGamepad.releaseAll(in);
            engine.notifyFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED: engine.notifyPause(true); break;
        case SDL_WINDOWEVENT_RESTORED:
            notePlacement();
            engine.notifyPause(false);
            break;
        case SDL_WINDOWEVENT_CLOSE: quit(engine); break;
        default: break;
        }
        break;
    case SDL_KEYDOWN:
        // Ctrl+Q ends here and does not reach the game as a key press, while F11 below is passed
        // on as well.
        if (e.key.keysym.sym == SDLK_q && (e.key.keysym.mod & KMOD_CTRL) != 0) {
            quit(engine);
            break;
        }
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) setFullScreen(!fullScreen());
        // The repeats of a held key are not new presses; repeated letters for an input field
        // arrive as SDL_TEXTINPUT.
        if (!e.key.repeat) in.keyPressed(keyOf(e.key.keysym.sym));
        break;
    case SDL_KEYUP: in.keyReleased(keyOf(e.key.keysym.sym)); break;
    case SDL_TEXTINPUT: in.textEntered(e.text.text); break;
    case SDL_CONTROLLERDEVICEADDED:
        // For an added device `which` is an index, for a removed one it is the instance id. The
        // map is therefore keyed by the instance id, under which the removal finds its controller.
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
            const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            if (mControllers.count(id)) {
                // Opening a controller again only raises SDL's count for it, so this close gives
                // back the extra reference and leaves the first one open.
                SDL_GameControllerClose(c); // reported twice (plugged in while SDL started)
            } else {
                mControllers[id] = c;
                common::logf("Window: game controller \"%s\"",
                             SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "");
            }
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (const auto it = mControllers.find(e.cdevice.which); it != mControllers.end()) {
            SDL_GameControllerClose(it->second);
            mControllers.erase(it);
            // What the controller held must not stay held.
            if (mControllers.empty()) mGamepad.releaseAll(in);
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // All controllers feed the same mGamepad; the game does not tell them apart.
        if (const auto b = gamepadButtonOf(e.cbutton.button))
            mGamepad.button(in, *b, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION: {
        // The axis runs from -32768 to 32767, so the lowest value would give slightly less than -1
        // and is cut off there.
        const float v = std::max(-1.0f, float(e.caxis.value) / 32767.0f);
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) mGamepad.axis(in, Gamepad::Axis::LeftX, v);
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) mGamepad.axis(in, Gamepad::Axis::LeftY, -v); // SDL's y is down
        break;
    }
    case SDL_MOUSEMOTION:
        // SDL also makes mouse events out of touches; taking those too would report each touch
        // twice.
        if (e.motion.which != SDL_TOUCH_MOUSEID) in.mouseMoved(toScreen(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break; // the finger events carry it
        const int b = buttonOf(e.button.button);
        if (b < 0) break;
        // The pointer is moved first, so that the press counts at the place of the click even if
        // no motion event came before it.
        in.mouseMoved(toScreen(e.button.x, e.button.y));
        if (e.type == SDL_MOUSEBUTTONDOWN)
            in.mousePressed(b);
        else
            in.mouseReleased(b);
        break;
    }
    case SDL_MOUSEWHEEL: in.wheel(e.wheel.preciseY); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are fractions of the window, so the output size scales them without
        // pixelScale(). On an output of 1920 by 1080, (0.25, 0.25) becomes (480, 810).
        const Vec2 p{e.tfinger.x * float(mRenderer->outputWidth()), height * (1.0f - e.tfinger.y)};
        const int id = int(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN)
            in.touchBegan(id, p);
        else if (e.type == SDL_FINGERMOTION)
            in.touchMoved(id, p);
        else
            in.touchEnded(id, p);
        break;
    }
    default: break;
    }
}

// Gives the time since the previous call and makes now the start of the next wait. The first call
// has nothing to measure, so it returns one frame at the highest rate and switches the pacing on.
double WindowPlatform::frameSeconds() {
    const auto now = Clock::now();
    const double seconds = mStarted ? std::chrono::duration<double>(now - mLastFrame).count()
                                    : 1.0 / std::max(1, mConfig.maxFramesPerSecond);
    mLastFrame = now;
    mStarted = true;
    return seconds;
}

void WindowPlatform::present(Engine& engine) {
    // Pictures being remade at a new size need a few more frames drawn, still screen or not.
    if (!mPainter->paintIfChanged(mForcePaint || mRenderer->textures().wantsRepaint())) return;
    mForcePaint = false;
    mLastActivity = Clock::now();
    mRenderer->present();
    const std::string& scene = engine.world().activeSceneName();
    if (scene != mLastShownScene) {
        // The start-up measurement reads this line: the system clock against its own, taken at exec.
        if (!mLastShownScene.empty()) mRenderer->textures().sceneChanged();
        mLastShownScene = scene;
        const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
        common::logf("Window: first frame of the scene \"%s\" shown (system clock %.4f s)", scene.c_str(), now);
    }
}

} // namespace engine
