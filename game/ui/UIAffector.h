#pragma once
// Runs the fade-in and fade-out of every window panel of a scene, on the scene object "camera":
// windows are plain objects without a frame hook of their own, so their animations live here.
#include <memory>

#include "engine/core/Multicast.h"
#include "engine/scene/Component.h"
#include "game/proc/AppearLerp.h"
#include "game/proc/Processor.h"

namespace ui {

class UIAffector : public engine::Component {
public:
    using FuncOnFinished = engine::Multicast<>;

    // Runs when the last running panel animation has ended.
    FuncOnFinished OnFinished;

    // A new fade of the panel, replacing one that is running for it.
    std::shared_ptr<proc::AppearLerp> appearWindow(engine::GameObject& currentPanel, bool appear, bool allowDestroy);
    bool isFinished(const engine::GameObject& obj) const { return mShowHideObjects.isFinished(obj); }
    const proc::Processor& ShowHideObjects() const { return mShowHideObjects; }

protected:
    void update() override;

private:
    proc::Processor mShowHideObjects;
};

} // namespace ui
