#pragma once
// The splash scene: a series of full-screen pictures, each faded in and out in turn (a tap
// shortens the one on show), then the main menu. Entered only by a build that starts in it.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sequence.h"
#include "game/input/CameraCtrl.h"
#include "game/input/InputHandler.h"
#include "game/splash/SplashPlaneScript.h"

namespace core {

class SplashScript : public engine::Component {
public:
    std::vector<SplashPlaneScript::SplashPicture> Sprites;
    std::string SplashPref = "prefabs/scene/splash_plane_pref";
    engine::Ref<SplashPlaneScript> CurrentSplash;

    // Pictures "splash/splash<n>.png" or ".jpg" of the content folder for n = 1, 2, ... up to
    // the first number without one; when there are none, the picture resources
    // "splash/splash<n>".
    void initSprites();
    void onSingleTouchUp();

protected:
    void start() override;
    void lateUpdate() override;

private:
    engine::Sequence splashCoroutine();

    board::InputHandler mInput;
    std::unique_ptr<board::CameraCtrl> mCamera;
};

} // namespace core
