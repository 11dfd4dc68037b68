/*
 * Collects the splash pictures, shows them one after another and then loads the main menu.
 * initSprites() fills the list from the content folder or, failing that, from the picture
 * resources. The sequence makes one plane per picture and waits until that plane reports
 * Disappeared. CurrentSplash links the two sides: lateUpdate() turns a released touch into a skip
 * of the plane it points to.
 */
#include "game/splash/SplashScript.h"

#include "common/Log.h"
#include "engine/core/Engine.h"
#include "engine/platform/PictureCodec.h"
#include "engine/present/Sprite.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Waits.h"
#include "game/core/FileSystem.h"

namespace core {
namespace {
// Every picture stands this many pixels high on a 1080-pixel screen, whatever its size.
constexpr float ScreenHeightUnits = 1080.0f / 93.0f;
// More would be a folder the splash can never finish showing.
constexpr int MaxPictures = 99;
} // namespace

void SplashScript::start() {
    if (engine::Camera* camera = gameObject().getComponent<engine::Camera>())
        mCamera = std::make_unique<board::CameraCtrl>(*camera, false);
    initSprites();
    startSequence(splashCoroutine());
}

void SplashScript::initSprites() {
    Sprites.clear();
    FileSystem& storage = FileSystem::Impl();
    if (storage.exists(true, "splash")) {
        for (int n = 1; n <= MaxPictures; ++n) {
            bool found = false;
            // PNG wins over JPEG for the same number. A file that does not decode is logged and
            // the other extension is still tried.
            for (const char* ext : {".png", ".jpg"}) {
                const std::string name = "splash/splash" + std::to_string(n) + ext;
                if (!storage.exists(true, name)) continue;
                const auto path = storage.resolve(true, name);
                if (!path) continue;
                auto decoded = engine::platform::PictureCodec::decodeFile(*path);
                if (!decoded.picture) {
                    common::logf("SplashScript: %s is not a picture: %s", name.c_str(), decoded.error.c_str());
                    continue;
                }
                // 1080 / 93 is about 11.61 units, so a picture 1080 pixels high gets 93 pixels per
                // unit and one of 2160 gets 186: both stand equally high.
                const float ppu = static_cast<float>(decoded.picture->height) / ScreenHeightUnits;
                // Drawn from this very file under its own name: a picture resource of the same
                // path (the build's splash) must not stand in for it.
                engine().resources().addPictureFile(name, *path);
                Sprites.push_back(
                    {name, std::make_shared<const engine::platform::Picture>(std::move(*decoded.picture)), ppu});
                found = true;
                break;
            }
            if (!found) break;
        }
    }
    // One usable file is enough to leave the resources out; the two sources are not mixed.
    if (!Sprites.empty()) return;
    engine::Resources& resources = engine().resources();
    for (int n = 1; n <= MaxPictures; ++n) {
        const std::string path = "splash/splash" + std::to_string(n);
        if (!resources.exists(engine::ResourceKind::Picture, path)) break;
        const float height = engine::Sprite::pictureSize(path).y;
        Sprites.push_back({path, nullptr, height > 0 ? height / ScreenHeightUnits : 0.0f});
    }
}

engine::Sequence SplashScript::splashCoroutine() {
    // The loop stays inside Sprites across its waits, so initSprites() must not run again before
    // it ends. An empty list goes straight to the main menu.
    for (const SplashPlaneScript::SplashPicture& picture : Sprites) {
        engine::GameObject* plane = world().instantiate(SplashPref);
        SplashPlaneScript* script = plane ? plane->getComponent<SplashPlaneScript>() : nullptr;
        if (!script) {
            common::logf("SplashScript: %s has no SplashPlaneScript; the splash ends", SplashPref.c_str());
            if (plane) world().destroy(*plane);
            break;
        }
        const engine::ObjectRef planeRef(*plane);
        // Has to be set before the plane's start() reads it.
        script->Picture = picture;
        CurrentSplash = engine::Ref<SplashPlaneScript>(script);
        while (CurrentSplash && CurrentSplash->State() != SplashPlaneScript::SplashPlaneState::Disappeared)
            co_await engine::nextFrame();
        // Asked through the reference, as the plane may have been destroyed during the wait.
        if (engine::GameObject* o = planeRef.get()) world().destroy(*o);
        CurrentSplash.reset();
    }
    world().loadScene("mainmenu");
}

void SplashScript::onSingleTouchUp() {
    if (SplashPlaneScript* s = CurrentSplash.get()) s->skip();
}

void SplashScript::lateUpdate() {
    mInput.update([this](board::InputHandler::InputState state, board::InputHandler::InputState last) {
        // Fires when the input falls back to None from any other state, so on release and not on
        // press.
        if (state == board::InputHandler::InputState::None && last != board::InputHandler::InputState::None)
            onSingleTouchUp();
    });
}

} // namespace core
