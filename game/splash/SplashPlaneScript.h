#pragma once
// One splash picture: fades in over half a second, stays five seconds (less after a tap) and
// fades out over two, through the alpha of a white tint over the picture.
#include <memory>
#include <string>

#include "engine/platform/Picture.h"
#include "engine/scene/Component.h"

namespace core {

class SplashPlaneScript : public engine::Component {
public:
    enum class SplashPlaneState { Appear = 0, Stay = 1, Disappear = 2, Disappeared = 3 };

    struct SplashPicture {
        // The file in the content folder (also the key it is drawn under), or the picture
        // resource's path.
        std::string Source;
        std::shared_ptr<const engine::platform::Picture> Pixels; // decoded file; null for a resource
        float PixelsPerUnit = 0;                                 // 0: the resource's own size
    };

    static constexpr float APPEARSPEED = 2.0f;
    static constexpr float STAYSPEED = 0.2f;
    static constexpr float DISAPPEARSPEED = 0.5f;

    SplashPicture Picture;

    // In Stay: the fade-out starts on the next frame.
    void skip();
    SplashPlaneState State() const { return mState; }
    float Progress() const { return mProgress; }
    // The tint's alpha as last drawn.
    float Alpha() const { return mAlpha; }

protected:
    void start() override;
    void update() override;

private:
    void setAlpha(float alpha);

    SplashPlaneState mState = SplashPlaneState::Appear;
    float mProgress = 0;
    float mAlpha = 0;
};

} // namespace core
